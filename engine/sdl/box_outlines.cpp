/*
 * Walks the tree depth first, handing each node's accumulated transform to its children, and draws
 * the boxes as it goes.
 */
#include "engine/sdl/box_outlines.h"

#include <string_view>

namespace engine::sdl {

namespace {

Color4B colourOf(const Node& node) {
    const std::string_view kind = node.kind();
    if (kind == "MenuItem") return {255, 64, 64, 255};
    if (kind == "Label") return {64, 160, 255, 255};
    if (kind == "Particles") return {255, 200, 0, 255};
    return {0, 255, 96, 255};
}

void outline(const Node& node, const Affine& parentToWorld, Renderer& renderer) {
    // Returning here skips the children too, so a hidden node hides its whole subtree's boxes.
    if (!node.isVisible()) return;
    // The box takes only the parent's transform, as boundingBox already includes the node's own;
    // the children need both.
    renderer.drawBox(parentToWorld.apply(node.boundingBox()), colourOf(node));
    const Affine toWorld = node.nodeToParent().then(parentToWorld);
    for (const auto& child : node.children()) outline(*child, toWorld, renderer);
}

}  // namespace

void drawBoundingBoxes(const Node& root, Renderer& renderer) {
    const Affine toWorld = root.nodeToParent();
    for (const auto& child : root.children()) outline(*child, toWorld, renderer);
}

}  // namespace engine::sdl
