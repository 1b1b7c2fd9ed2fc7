// The hospital room's costs, on the generated pack:
//   - its busiest frame: every ailment still on the patient, the drip stand in and its drink picker open
//     while the finger that inserted the needle goes on moving, against a frame of the stomach room with
//     its finder dragged; input, schedules and actions, then drawing on the SDL renderer over OpenGL;
//   - its creation with a warm texture cache (target: under 5 ms);
//   - a scripted minute of treatments (every tool pressed and dragged onto its target, page by page)
//     without drawing, as the headless player runs it (target: at least 1,000 times real time).
// After the runs a summary prints the two frames' ratio and the minute's speed.

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/Scenes.h"
#include "busiest_moments.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/shell/Globals.h"
#include "single_runs.h"

namespace {

using namespace bench_room;
namespace L = Hospital_Layout;

std::size_t Count_Nodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.children()) n += Count_Nodes(*child);
    return n;
}

void BusiestHospitalFrame(benchmark::State& state) {
    Game_Room room("Hospital_View");
    if (!room.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    if (!Reach_Busiest_Hospital(room)) {
        state.SkipWithError("the drip did not go in");
        return;
    }
    room.seconds(1.0, true);
    int k = 0;
    for (auto _ : state) {
        Hospital_Busiest_Input(room, k++);
        room.step();
    }
}

void HospitalCreationWarm(benchmark::State& state) {
    Game_Room room("Hospital_View");
    if (!room.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    room.seconds(3.0, true);  // every picture the room shows at its start has been drawn: the cache is warm
    Patient_Selection_Global = 1;
    std::size_t nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = Scenes::Hospital_View();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        nodes = Count_Nodes(*scene);
        scene.reset();
        room.host.clear();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);  // the whole room was built each time
}

// One minute of frames: every tool of every page pressed and dragged onto its target, then lifted. The room
// is made before the clock starts; the one iteration is the minute.
void HospitalScriptedMinute(benchmark::State& state) {
    double seconds = 0;
    Game_Room room("Hospital_View");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        const auto frame = [&] {
            room.step(false);
            ++frames;
        };
        const auto wait = [&](double s) {
            for (int k = 0; k < static_cast<int>(s * 60 + 0.5); ++k) frame();
        };
        const auto& targets = L::Hint_Targets[0];
        const std::map<int, L::Point> aims = {
            {L::Stethoscope, targets[L::HeartBeat_Target]}, {L::BloodPressor, {600, 900}},
            {L::Shock, {(targets[L::Shock_Circle_0].x + targets[L::Shock_Circle_1].x) / 2, targets[L::Shock_Circle_0].y}},
            {L::EnergyBottle, {600, 900}},  // a drip left out keeps its picker shut, so the minute goes on
            {L::Thermometer, targets[L::Mouth_Circle]}, {L::TakeBlood, targets[L::TakeBlood_Circle]},
            {L::Injection, {600, 900}},
        };
        wait(3);
        for (int page = 1; page <= L::Page_Count && frames < 3600; ++page) {
            if (page > 1) {
                room.touch(Type::TouchesBegan, L::Next_Page_Button.x, L::Next_Page_Button.y);
                room.touch(Type::TouchesEnded, L::Next_Page_Button.x, L::Next_Page_Button.y);
                wait(3);
            }
            for (int tool = 0; tool < L::Hospital_Tool_Count; ++tool) {
                if (L::Tools[static_cast<std::size_t>(tool)].page != page) continue;
                const L::Point from = L::Tools[static_cast<std::size_t>(tool)].shelf;
                const auto aim = aims.find(tool);
                const L::Point to = aim != aims.end() ? aim->second : L::Point{384, 560};
                room.touch(Type::TouchesBegan, from.x, from.y);
                frame();
                for (int k = 1; k <= 30; ++k) {
                    const float t = static_cast<float>(k) / 30.0f;
                    room.touch(Type::TouchesMoved, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
                    frame();
                }
                wait(1.5);
                room.touch(Type::TouchesEnded, to.x, to.y);
                wait(1.0);
            }
        }
        while (frames < 3600) {
            room.touch(Type::TouchesMoved, 300.0f + static_cast<float>(frames % 100), 700);
            frame();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_real_time"] = seconds > 0 ? 60.0 / seconds : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("HospitalFrame/busiest", BusiestHospitalFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("StomachFrame/drag", Drag_Frame, "Stomuch_View", 3.0)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("HospitalCreation/warm_cache", HospitalCreationWarm)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("HospitalMinute/no_drawing", HospitalScriptedMinute)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    bench::SingleRunsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Medians of the single runs; a figure whose benchmark did not run shows as "not run".
    const auto figure = [](double v, const char* format) {
        char text[64];
        if (v < 0) return std::string("not run");
        std::snprintf(text, sizeof text, format, v);
        return std::string(text);
    };
    const double hospital = reporter.medianTime("HospitalFrame/busiest");
    const double stomach = reporter.medianTime("StomachFrame/drag");
    std::printf("\nhospital's busiest frame %s ms, stomach frame %s ms, ratio %s (goal at most 1.5)\n",
                figure(hospital, "%.2f").c_str(), figure(stomach, "%.2f").c_str(),
                figure(hospital >= 0 && stomach > 0 ? hospital / stomach : -1.0, "%.2f").c_str());
    std::printf("hospital creation, warm cache: %s ms (target under 5 ms)\n",
                figure(reporter.medianTime("HospitalCreation/warm_cache"), "%.2f").c_str());
    std::printf("hospital minute without drawing: %s times real time (target at least 1000)\n",
                figure(reporter.medianCounter("HospitalMinute/no_drawing", "times_real_time"), "%.0f").c_str());
    benchmark::Shutdown();
    return 0;
}
