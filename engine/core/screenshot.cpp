#include "engine/core/screenshot.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    Screenshotter* shooter = Engine::current().screenshotter();
    if (shooter == nullptr) {
        logWarning("Screenshot", "cannot save %s: this backend has no off-screen rendering", file.c_str());
        return false;
    }
    if (width <= 0 || height <= 0) {
        logWarning("Screenshot", "cannot save %s: picture size %dx%d must be positive", file.c_str(), width, height);
        return false;
    }
    return shooter->saveNodePng(root, width, height, file);
}

bool saveScenePng(const std::filesystem::path& file) {
    Director& director = Engine::current().director();
    const Scene* scene = director.runningScene();
    if (scene == nullptr) {
        logWarning("Screenshot", "cannot save %s: no scene is running yet", file.c_str());
        return false;
    }
    const Size view = director.frameSize();
    return saveNodePng(*scene, static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height)),
                       file);
}

}  // namespace engine
