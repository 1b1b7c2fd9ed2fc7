// The busiest frames of the hospital and the dentist against a frame of the stomach room (goal: at most
// 1.5 times), wall time on the generated pack, drawn by the SDL renderer over OpenGL (Mesa, through SDL's
// offscreen video driver), each frame ending with a pixel read back. In one process and interleaved: each
// round builds every room in turn (the order turning from round to round), brings it to its busiest moment
// (busiest_moments.h) and times frames with the renderer's draw savings on and off, in turn. Printed: each
// room's median frame both ways, what a frame draws (draws sent and left out, screens of pixels), and the
// two ratios against the goal with the savings and without them (as every picture was drawn before).
// Not a timed test: the figures depend on the machine and its load.
//
//   pavrelo_bench_busiest_frames [ROUNDS] [FRAMES]
//   pavrelo_bench_busiest_frames ROUNDS FRAMES ROOM [off]   ROOM's busiest frame alone, ROUNDS x FRAMES times
//                                                           (savings off with `off`), for a profiler

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "busiest_moments.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace bench_room;

constexpr double kGoal = 1.5;
constexpr int kWarmFrames = 5;

struct Room_Case {
    const char* scene;
    bool (*reach)(Game_Room&);
    void (*input)(Game_Room&, int);
};

bool Reach_Hospital(Game_Room& room) {
    if (!Reach_Busiest_Hospital(room)) return false;
    room.seconds(1.0, true);
    return true;
}
bool Reach_Dentist(Game_Room& room) {
    Reach_Busiest_Dentist(room);
    return true;
}
bool Reach_Stomach(Game_Room& room) {
    room.seconds(3.0, false);
    Begin_Drag(room);
    return true;
}

constexpr Room_Case kRooms[] = {
    {"Stomuch_View", &Reach_Stomach, &Drag_Input},
    {"Hospital_View", &Reach_Hospital, &Hospital_Busiest_Input},
    {"Dentist_View", &Reach_Dentist, &Dentist_Busiest_Input},
};
constexpr int kRoomCount = static_cast<int>(std::size(kRooms));

double Median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One room's figures with the savings on ([1]) or off ([0]).
struct Figures {
    std::vector<double> frameMs[2];                  // the median frame of each round
    engine::sdl::SdlRenderer::Counts counts[2];      // what the last frame timed drew
};

// Times `frames` frames of the room as it stands, after a few to settle; the median frame in ms.
double Time_Frames(Game_Room& room, const Room_Case& c, int& k, int frames) {
    for (int i = 0; i < kWarmFrames; ++i) {
        c.input(room, k++);
        room.step();
    }
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        c.input(room, k++);
        room.step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(ms);
}

// Times one room's busiest frame `rounds` x `frames` times with the savings on (or off) and prints the
// median of each round: a profile then holds that frame alone.
int Repeat_Room(const char* scene, int rounds, int frames, bool savings) {
    const auto c = std::find_if(std::begin(kRooms), std::end(kRooms),
                                [scene](const Room_Case& r) { return std::string_view(r.scene) == scene; });
    if (c == std::end(kRooms)) {
        std::fprintf(stderr, "unknown room %s (Stomuch_View, Hospital_View or Dentist_View)\n", scene);
        return 2;
    }
    Game_Room room(c->scene);
    if (!room.ok()) {
        std::fprintf(stderr, "no OpenGL renderer\n");
        return 1;
    }
    if (!c->reach(room)) {
        std::fprintf(stderr, "%s: the busiest moment was not reached\n", c->scene);
        return 1;
    }
    room.renderer->setSavings(savings);
    int k = 0;
    std::vector<double> medians;
    for (int round = 0; round < rounds; ++round) medians.push_back(Time_Frames(room, *c, k, frames));
    std::printf("%s, savings %s: median frame %.2f ms over %d rounds of %d frames\n", c->scene, savings ? "on" : "off",
                Median(medians), rounds, frames);
    return 0;
}

const char* Verdict(double ratio) { return ratio < 0 ? "not run" : ratio <= kGoal ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    if (argc > 3) return Repeat_Room(argv[3], rounds, frames, !(argc > 4 && std::string_view(argv[4]) == "off"));
    Figures figures[kRoomCount];
    std::vector<double> ratios[kRoomCount][2];
    for (int round = 0; round < rounds; ++round) {
        double median[kRoomCount][2] = {};
        for (int n = 0; n < kRoomCount; ++n) {
            const int r = (n + round) % kRoomCount;
            const Room_Case& c = kRooms[r];
            Game_Room room(c.scene);
            if (!room.ok()) {
                std::fprintf(stderr, "no OpenGL renderer\n");
                return 1;
            }
            if (!c.reach(room)) {
                std::fprintf(stderr, "%s: the busiest moment was not reached\n", c.scene);
                return 1;
            }
            int k = 0;
            for (int turn = 0; turn < 2; ++turn) {
                const int on = (turn + round) % 2;
                room.renderer->setSavings(on == 1);
                median[r][on] = Time_Frames(room, c, k, frames);
                figures[r].frameMs[on].push_back(median[r][on]);
                figures[r].counts[on] = room.renderer->counts();
            }
        }
        for (int r = 1; r < kRoomCount; ++r)
            for (int on = 0; on < 2; ++on) ratios[r][on].push_back(median[r][on] / median[0][on]);
    }

    std::printf("Busiest frames on the SDL renderer over OpenGL (Mesa), %d rounds of %d frames a room and a way,\n"
                "interleaved; medians. The machine is shared: wall times move with its load.\n\n",
                rounds, frames);
    std::printf("%-14s %12s %12s   %-22s %-22s\n", "room", "savings on", "savings off", "draws sent/left out",
                "screens of pixels");
    const double screen = static_cast<double>(kWidth) * kHeight;
    for (int r = 0; r < kRoomCount; ++r) {
        const Figures& f = figures[r];
        char draws[64], screens[64];
        std::snprintf(draws, sizeof draws, "%ld/%ld (off %ld)", f.counts[1].drawn, f.counts[1].leftOut,
                      f.counts[0].drawn);
        std::snprintf(screens, sizeof screens, "%.2f (off %.2f)", f.counts[1].pixels / screen, f.counts[0].pixels / screen);
        std::printf("%-14s %9.2f ms %9.2f ms   %-22s %-22s\n", kRooms[r].scene, Median(f.frameMs[1]),
                    Median(f.frameMs[0]), draws, screens);
    }
    std::printf("\n");
    for (int r = 1; r < kRoomCount; ++r) {
        const double on = Median(ratios[r][1]), off = Median(ratios[r][0]);
        std::printf("%-14s / stomach: %.2f with the savings (goal <= %.1f: %s), %.2f without (%s)\n", kRooms[r].scene, on,
                    kGoal, Verdict(on), off, Verdict(off));
    }
    return 0;
}
