// The rooms at their busiest, one frame at a time: input, schedules and actions, then drawing on the SDL
// renderer over OpenGL (Mesa, through SDL's offscreen video driver), with the generated pack's pictures.
// Each frame ends by reading one pixel back, so the renderer has really finished it.
//   - Dentist_View: the mouth full of water and the shower spraying while it moves across the teeth.
//   - Hospital_View and Stomuch_View: a finger dragging across the room.
// Also the dentist room's creation with a warm texture cache (every picture it shows already loaded
// once): the target is under 5 ms.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "busiest_moments.h"
#include "game/Scenes.h"
#include "game/shell/Globals.h"

namespace {

using namespace bench_room;

void BusiestDentistFrame(benchmark::State& state) {
    Game_Room room("Dentist_View");
    if (!room.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    Reach_Busiest_Dentist(room);
    int k = 0;
    for (auto _ : state) {
        Dentist_Busiest_Input(room, k++);
        room.step();
    }
}

void DentistCreationWarm(benchmark::State& state) {
    Game_Room room("Dentist_View");
    if (!room.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    room.seconds(1.0, true);  // every picture of the room has been drawn once: the cache is warm
    Patient_Selection_Global = 1;
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = Scenes::Dentist_View();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        room.host.clear();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("RoomFrame/Dentist_View/water_and_shower", BusiestDentistFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const char* scene : {"Hospital_View", "Stomuch_View"})
        benchmark::RegisterBenchmark((std::string("RoomFrame/") + scene + "/drag").c_str(), Drag_Frame, scene, 5.0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("RoomCreation/Dentist_View/warm_cache", DentistCreationWarm)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
