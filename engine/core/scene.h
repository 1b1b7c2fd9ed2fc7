#pragma once
// The root of a tree shown by the director. Its size is the design size.

#include <memory>

#include "engine/core/node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "Scene"; }
    // The class name of its first child (the scene's layer), or "Scene" when empty.
    const char* className() const override;
};

}  // namespace engine
