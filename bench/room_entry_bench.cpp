// Room entry, on the generated pack, drawn by the SDL renderer over OpenGL: for each room, the time from
// replacing the scene to its first frame drawn (the pixel read back)
//   - cold, not prefetched: the first visit of a fresh renderer, nothing decoded ahead (the files in the OS
//     cache), as the player's --scene start reaches a room;
//   - cold, prefetched: the same after room selection's hint, with the card's frames drawn at 60 a second
//     until what was named is decoded and uploaded (at most the card's 3 s); beside it the card's longest
//     frame, which must show no hitch;
//   - warm: the room entered again in its own place, its pictures still uploaded; beside it the part spent
//     building the scene and, for comparison, the room's next frame.
// The rooms take turns run by run, so a change of the machine's load reaches each alike. Each figure is the
// median of the runs, with the run at four fifths of the way up beside it, printed against its goal: on a
// shared machine a figure is met reliably when four runs in five meet it. Not a timed test: the figures
// depend on the machine and its load.
//
//   pavrelo_bench_room_entry [RUNS]                every room, RUNS fresh games a figure (default 9)
//   pavrelo_bench_room_entry RUNS ROOM [KIND]      ROOM entered RUNS times, for a profiler: KIND warm (again
//                                                  in one game, the default), cold or prefetched (fresh games)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

#include "game/Scenes.h"
#include "game/shell/Globals.h"
#include "game/shell/Prefetch_List.h"
#include "game_room.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_room::Game_Room;

struct Room_Case {
    const char* scene;
    std::unique_ptr<engine::Scene> (*make)();
};
constexpr Room_Case kRooms[] = {
    {"Stomuch_View", &Scenes::Stomuch_View},
    {"Hospital_View", &Scenes::Hospital_View},
    {"Dentist_View", &Scenes::Dentist_View},
};
constexpr double kColdGoalMs = 20.0, kWarmGoalMs = 5.0;
constexpr double kCardSeconds = 3.0;  // how long room selection's card animates
constexpr int kDefaultRuns = 9;

double Ms_Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The entry's time; `build` (when given) gets the part spent making the scene, before its first frame.
double Enter_Ms(Game_Room& room, const Room_Case& c, double* build = nullptr) {
    const auto start = Clock::now();
    auto scene = c.make();
    if (build) *build = Ms_Since(start);
    room.engine.director().replaceScene(std::move(scene));
    room.step();
    return Ms_Since(start);
}

double Frame_Ms(Game_Room& room) {
    const auto start = Clock::now();
    room.step();
    return Ms_Since(start);
}

// Room selection's hint for `c`, then its card's frames at 60 a second until the renderer has decoded and
// uploaded what was named, at most the card's time. Returns the time taken; `longest` gets the card's
// longest frame.
double Card_Ms(Game_Room& room, const Room_Case& c, double& longest) {
    const auto start = Clock::now();
    Prefetch_List::Prefetch_Room(c.scene, 1);
    longest = 0.0;
    for (int frame = 1; !room.renderer->aheadDone() && Ms_Since(start) < kCardSeconds * 1000.0; ++frame) {
        longest = std::max(longest, Frame_Ms(room));
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>(frame * 1e6 / 60.0)));
    }
    return Ms_Since(start);
}

// A figure's runs: the median and the run four fifths of the way up.
struct Runs {
    std::vector<double> ms;
    double at(double fraction) const {
        if (ms.empty()) return -1.0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(v.size())))];
    }
    double median() const { return at(0.5); }
    double fourFifths() const { return at(0.8); }
};

void Print(const char* scene, const char* what, const Runs& r, double goal) {
    const char* verdict = r.fourFifths() <= goal ? "met" : r.median() <= goal ? "met at the median only" : "MISSED";
    std::printf("%-14s %-26s %7.2f ms  (4/5: %6.2f)   goal <= %4.1f ms   %s\n", scene, what, r.median(), r.fourFifths(),
                goal, verdict);
}

void Print_Note(const char* scene, const char* what, const Runs& r, const char* note) {
    std::printf("%-14s %-26s %7.2f ms  (4/5: %6.2f)   %s\n", scene, what, r.median(), r.fourFifths(), note);
}

const Room_Case* Find_Room(std::string_view scene) {
    const auto c = std::find_if(std::begin(kRooms), std::end(kRooms),
                                [scene](const Room_Case& r) { return std::string_view(r.scene) == scene; });
    return c == std::end(kRooms) ? nullptr : c;
}

// Enters one room again and again, for a profiler: `pavrelo_bench_room_entry RUNS ROOM [warm|cold|prefetched]`.
int Repeat(const Room_Case& c, std::string_view kind, int runs) {
    Runs entry, build, next;
    if (kind == "warm") {
        Game_Room room("HelloWorld");
        if (!room.ok()) return 1;
        Patient_Selection_Global = 1;
        Enter_Ms(room, c);
        room.step();
        for (int run = 0; run < runs; ++run) {
            double b = 0.0;
            entry.ms.push_back(Enter_Ms(room, c, &b));
            build.ms.push_back(b);
            next.ms.push_back(Frame_Ms(room));
        }
        Print(c.scene, "warm, entered again", entry, kWarmGoalMs);
        Print_Note(c.scene, "warm: building the scene", build, "");
        Print_Note(c.scene, "the frame after the first", next, "");
        return 0;
    }
    if (kind != "cold" && kind != "prefetched") {
        std::fprintf(stderr, "no kind of entry %.*s (warm, cold or prefetched)\n", static_cast<int>(kind.size()), kind.data());
        return 2;
    }
    for (int run = 0; run < runs; ++run) {
        Game_Room room("HelloWorld");
        if (!room.ok()) return 1;
        Patient_Selection_Global = 1;
        double longest = 0.0;
        if (kind == "prefetched") Card_Ms(room, c, longest);
        entry.ms.push_back(Enter_Ms(room, c));
        next.ms.push_back(Frame_Ms(room));
    }
    Print(c.scene, kind == "cold" ? "cold, not prefetched" : "cold, prefetched", entry, kColdGoalMs);
    Print_Note(c.scene, "the frame after the first", next, "");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    if (argc > 2) {
        const Room_Case* c = Find_Room(argv[2]);
        if (c == nullptr) {
            std::fprintf(stderr, "no room %s\n", argv[2]);
            return 2;
        }
        return Repeat(*c, argc > 3 ? argv[3] : "warm", runs);
    }
    std::printf("Room entry with its first frame, %d fresh games a figure, the rooms taking turns: the median and\n"
                "(4/5) the run four fifths of the way up. The machine is shared: the figures are noisy.\n\n",
                runs);
    struct Figures {
        Runs cold, coldNext, prefetched, prefetchedNext, card, cardLongest, warm, warmBuild, warmNext;
    };
    Figures figures[std::size(kRooms)];
    for (int run = 0; run < runs; ++run) {
        for (std::size_t k = 0; k < std::size(kRooms); ++k) {
            const Room_Case& c = kRooms[k];
            Figures& f = figures[k];
            {
                Game_Room room("HelloWorld");
                if (!room.ok()) {
                    std::fprintf(stderr, "no OpenGL renderer\n");
                    return 1;
                }
                Patient_Selection_Global = 1;
                f.cold.ms.push_back(Enter_Ms(room, c));
                f.coldNext.ms.push_back(Frame_Ms(room));
                // The room again in its own place: the pictures both draw stay uploaded (a scene change
                // lets go of only what the new scene does not draw).
                double build = 0.0;
                f.warm.ms.push_back(Enter_Ms(room, c, &build));
                f.warmBuild.ms.push_back(build);
                f.warmNext.ms.push_back(Frame_Ms(room));
            }
            {
                Game_Room room("HelloWorld");
                Patient_Selection_Global = 1;
                double longest = 0.0;
                f.card.ms.push_back(Card_Ms(room, c, longest));
                f.cardLongest.ms.push_back(longest);
                f.prefetched.ms.push_back(Enter_Ms(room, c));
                f.prefetchedNext.ms.push_back(Frame_Ms(room));
            }
        }
    }
    for (std::size_t k = 0; k < std::size(kRooms); ++k) {
        const char* scene = kRooms[k].scene;
        const Figures& f = figures[k];
        Print(scene, "cold, not prefetched", f.cold, kColdGoalMs);
        Print_Note(scene, "  the frame after", f.coldNext, "");
        Print(scene, "cold, prefetched", f.prefetched, kColdGoalMs);
        Print_Note(scene, "  the frame after", f.prefetchedNext, "");
        Print_Note(scene, "  decoded and uploaded in", f.card, "(of the card's 3 s)");
        Print_Note(scene, "  the card's longest frame", f.cardLongest, "");
        Print(scene, "warm", f.warm, kWarmGoalMs);
        Print_Note(scene, "  of it building the scene", f.warmBuild, "(the rest is its first frame)");
        Print_Note(scene, "  the frame after", f.warmNext, "(a frame of the room, for comparison)");
        std::printf("\n");
    }
    return 0;
}
