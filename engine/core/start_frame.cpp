#include "engine/core/start_frame.h"

#include "engine/core/engine.h"

namespace engine {

bool StartFrame::counts(std::uint64_t frame, bool onStage) {
    if (offStage_ && onStage) {
        offStage_ = false;
        // Frame numbers rather than scene identities: a freed scene's address may come back for a new one.
        if (Engine::exists() && after_ < Engine::current().director().sceneStartFrame() && after_ < frame)
            after_ = frame;
    }
    return after_ < frame;
}

}  // namespace engine
