#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Engine::exists() ? Engine::current().director().winSize() : Size{768, 1024});
}

const char* Scene::className() const { return children().empty() ? "Scene" : children().front()->className(); }

}  // namespace engine
