/*
 * Checks made before a backend's Screenshotter is called: each refusal here logs one warning and
 * returns false. saveScenePng() supplies the running scene and its pixel size, then goes through
 * saveNodePng() for the remaining checks.
 */
#include "engine/core/screenshot.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/core/log.h"

namespace engine {

bool saveNodePng(Screenshotter* shooter, const Node& root, int width, int height, const std::filesystem::path& file) {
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

bool saveScenePng(Screenshotter* shooter, const Director& director, const std::filesystem::path& file) {
    const Scene* scene = director.runningScene();
    if (scene == nullptr) {
        logWarning("Screenshot", "cannot save %s: no scene is running yet", file.c_str());
        return false;
    }
    const Size view = director.frameSize();
    // Rounds to the nearest pixel, so 767.6 gives 768; a side below 0.5 becomes 0 and is refused
    // by saveNodePng().
    return saveNodePng(shooter, *scene, static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height)),
                       file);
}

}  // namespace engine
