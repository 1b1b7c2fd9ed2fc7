/*
 * Reads the design size once, at construction, while className() asks the first child on each
 * call.
 */
#include "engine/core/scene.h"

#include "engine/core/content_services.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setContentSize(boundDesignSize());
}

const char* Scene::className() const { return children().empty() ? "Scene" : children().front()->className(); }

}  // namespace engine
