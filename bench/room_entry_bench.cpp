// Room entry, on the generated pack, drawn by the SDL renderer over OpenGL: for each room, the time from
// replacing the scene to its first frame drawn (the pixel read back)
//   - cold, not prefetched: the first visit of a fresh renderer, every picture decoded at entry (the files
//     in the OS cache);
//   - cold, prefetched: the same after room selection's hint, given up to the card's 3 s to decode ahead;
//   - warm: the room entered again in its own place, its pictures still uploaded; beside it the part spent
//     building the scene and, for comparison, the room's next frame.
// Each figure is the median of a few fresh games, printed against its goal. Not a timed test: the figures
// depend on the machine and its load.
//
//   pavrelo_bench_room_entry [RUNS]        every room, RUNS fresh games a figure
//   pavrelo_bench_room_entry RUNS ROOM     ROOM entered again RUNS times in one game (for a profiler)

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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
}

void Print(const char* scene, const char* what, double ms, double goal) {
    std::printf("%-14s %-26s %8.2f ms   goal <= %4.1f ms   %s\n", scene, what, ms, goal, ms <= goal ? "met" : "MISSED");
}

// Enters one room again and again in one game, for a profiler: `pavrelo_bench_room_entry RUNS ROOM`.
int Repeat_Warm(const char* scene, int runs) {
    const auto c = std::find_if(std::begin(kRooms), std::end(kRooms),
                                [scene](const Room_Case& r) { return std::string_view(r.scene) == scene; });
    if (c == std::end(kRooms)) {
        std::fprintf(stderr, "no room %s\n", scene);
        return 2;
    }
    Game_Room room("HelloWorld");
    if (!room.ok()) return 1;
    Patient_Selection_Global = 1;
    std::vector<double> warm, build, next;
    Enter_Ms(room, *c);
    room.step();
    for (int run = 0; run < runs; ++run) {
        double b = 0.0;
        warm.push_back(Enter_Ms(room, *c, &b));
        build.push_back(b);
        const auto start = Clock::now();
        room.step();
        next.push_back(Ms_Since(start));
    }
    Print(c->scene, "warm, entered again", Median(warm), kWarmGoalMs);
    std::printf("%-14s %-26s %8.2f ms\n", c->scene, "warm: building the scene", Median(build));
    std::printf("%-14s %-26s %8.2f ms\n", c->scene, "the frame after the first", Median(next));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2) return Repeat_Warm(argv[2], runs);
    std::printf("Room entry with its first frame, median of %d fresh games a figure.\n"
                "The machine is shared and heavily loaded: the figures are noisy and high.\n\n",
                runs);
    for (const Room_Case& c : kRooms) {
        std::vector<double> cold, prefetched, warm, warmBuild, next, waited;
        std::size_t untaken = 0;
        for (int run = 0; run < runs; ++run) {
            {
                Game_Room room("HelloWorld");
                if (!room.ok()) {
                    std::fprintf(stderr, "no OpenGL renderer\n");
                    return 1;
                }
                Patient_Selection_Global = 1;
                cold.push_back(Enter_Ms(room, c));
                room.step();
                // The room again in its own place: the pictures both draw stay uploaded (a scene change
                // lets go of only what the new scene does not draw).
                double build = 0.0;
                warm.push_back(Enter_Ms(room, c, &build));
                warmBuild.push_back(build);
                const auto start = Clock::now();
                room.step();
                next.push_back(Ms_Since(start));
            }
            {
                Game_Room room("HelloWorld");
                Patient_Selection_Global = 1;
                const auto start = Clock::now();
                Prefetch_List::Prefetch_Room(c.scene, 1);
                while (!room.renderer->prefetcher().idle() &&
                       Clock::now() - start < std::chrono::duration<double>(kCardSeconds))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                waited.push_back(Ms_Since(start));
                prefetched.push_back(Enter_Ms(room, c));
                untaken = room.renderer->prefetcher().ready();
            }
        }
        Print(c.scene, "cold, not prefetched", Median(cold), kColdGoalMs);
        Print(c.scene, "cold, prefetched", Median(prefetched), kColdGoalMs);
        Print(c.scene, "warm", Median(warm), kWarmGoalMs);
        std::printf("%-14s %-26s %8.2f ms   (the rest is its first frame)\n", c.scene, "warm: building the scene",
                    Median(warmBuild));
        std::printf("%-14s %-26s %8.2f ms   (a frame of the room, for comparison)\n", c.scene, "warm: the frame after",
                    Median(next));
        std::printf("%-14s %-26s %8.2f ms   (of the card's %.0f s; %zu decoded pictures not drawn in the first frame)\n\n",
                    c.scene, "prefetch decoding took", Median(waited), kCardSeconds, untaken);
    }
    return 0;
}
