// Room entry, on the generated pack, drawn by the SDL renderer over OpenGL: for each room, the time from
// replacing the scene to its first frame drawn (the pixel read back)
//   - cold, not prefetched: the first visit of a fresh renderer, every picture decoded at entry (the files
//     in the OS cache);
//   - cold, prefetched: the same after room selection's hint, given up to the card's 3 s to decode ahead;
//   - warm: the room entered again in its own place, its pictures still uploaded.
// Each figure is the median of a few fresh games, printed against its goal. Not a timed test: the figures
// depend on the machine and its load.
//
//   pavrelo_bench_room_entry [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

double Enter_Ms(Game_Room& room, const Room_Case& c) {
    const auto start = Clock::now();
    room.engine.director().replaceScene(c.make());
    room.step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
}

void Print(const char* scene, const char* what, double ms, double goal) {
    std::printf("%-14s %-26s %8.2f ms   goal <= %4.1f ms   %s\n", scene, what, ms, goal, ms <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("Room entry with its first frame, median of %d fresh games a figure.\n"
                "The machine is shared and heavily loaded: the figures are noisy and high.\n\n",
                runs);
    for (const Room_Case& c : kRooms) {
        std::vector<double> cold, prefetched, warm, waited;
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
                warm.push_back(Enter_Ms(room, c));
            }
            {
                Game_Room room("HelloWorld");
                Patient_Selection_Global = 1;
                const auto start = Clock::now();
                Prefetch_List::Prefetch_Room(c.scene, 1);
                while (!room.renderer->prefetcher().idle() &&
                       Clock::now() - start < std::chrono::duration<double>(kCardSeconds))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                waited.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                prefetched.push_back(Enter_Ms(room, c));
                untaken = room.renderer->prefetcher().ready();
            }
        }
        Print(c.scene, "cold, not prefetched", Median(cold), kColdGoalMs);
        Print(c.scene, "cold, prefetched", Median(prefetched), kColdGoalMs);
        Print(c.scene, "warm", Median(warm), kWarmGoalMs);
        std::printf("%-14s %-26s %8.2f ms   (of the card's %.0f s; %zu decoded pictures not drawn in the first frame)\n\n",
                    c.scene, "prefetch decoding took", Median(waited), kCardSeconds, untaken);
    }
    return 0;
}
