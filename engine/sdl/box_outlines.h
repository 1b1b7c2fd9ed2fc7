#pragma once
// --show-boxes: the bounding box of every visible node of a tree, outlined in design space.

#include "engine/core/node.h"
#include "engine/core/renderer.h"

namespace engine::sdl {

// Outlines the box of each node below `root` (not the root itself), in the colour of its kind.
void drawBoundingBoxes(const Node& root, Renderer& renderer);

}  // namespace engine::sdl
