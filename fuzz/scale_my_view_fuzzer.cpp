// The host's ScaleMyView value: any text is refused or applied, and the running scene keeps a scale in
// (0, 1] whatever came before.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/shell/demoClass.h"

namespace {

struct World {
    World() {
        // Warnings for refused values are expected by the thousand; they are not what is looked at.
        engine::addLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
        engine.director().setFrameSize({768, 1024});
        engine.director().runWithScene(engine::Scene::create());
        loop.step(1.0 / 60.0, nullptr);
    }
    engine::Engine engine;
    engine::FrameLoop loop{engine};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World();  // one engine for the whole run, as on a device
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    // The first byte picks where the banner is, the rest is the host's text.
    if (size > 0) world->engine.defaults().setBool("Ad_Gravity_Bottom", (data[0] & 1) != 0);
    demoClass::ScaleMyView(size > 0 ? value.substr(1) : value);
    world->loop.step(1.0 / 60.0, nullptr);  // the rescale is an action: it moves on by one frame
    const engine::Scene* scene = world->engine.director().runningScene();
    const float sy = scene->scaleY();
    if (!(sy > 0.0f && sy <= 1.0f + 1e-5f)) __builtin_trap();
    return 0;
}
