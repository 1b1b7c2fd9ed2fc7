/*
 * Flattens a node tree into a list in draw order, numbers the nodes by their place in it, and
 * writes one JSON object for each. The numbering is finished before any writing starts, because a
 * node can come before its parent in the list and still has to name the parent's id. Boxes are
 * given in the space of the root's first child, so each node's transform is carried there before
 * its content rectangle is mapped. The tree is only read, and must not change between the
 * collecting and the writing, which work on plain pointers.
 */
#include "engine/script/node_dump.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/menu.h"
#include "engine/core/menu_item.h"
#include "engine/core/node.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"

namespace engine {

namespace {

// The order Node::visit draws in: children below z 0, the node, the other children.
void collectInDrawOrder(const Node& node, std::vector<const Node*>& out) {
    // Relies on the children being sorted by z: the first loop stops at the first child with z 0
    // or more, and the second takes everything from there on.
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) collectInDrawOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) collectInDrawOrder(*children[i], out);
}

// Node space -> the space of `layer`, an ancestor or a node of the same tree. Nodes inside the layer
// multiply their way up to it, exactly; the others (the root, its other children) go through world space.
Affine toLayerSpace(const Node& node, const Node* layer) {
    // The walk below starts at the parent, so it would never meet the layer for the layer itself.
    if (&node == layer) return Affine::identity();
    Affine t = node.nodeToParent();
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (p == layer) return t;
        t = t.then(p->nodeToParent());
    }
    // Reached when the walk ran out of parents without meeting the layer: out to world space, then
    // back in through the inverse of the layer's own transform.
    return node.nodeToWorld().then(layer->nodeToWorld().inverted());
}

void writePair(JsonWriter& out, float a, float b) {
    out.beginArray();
    out.number(a);
    out.number(b);
    out.endArray();
}

void writeNode(JsonWriter& out, const Node& node, std::size_t id, const Node& root, const Node* layer,
               const std::unordered_map<const Node*, std::size_t>& ids) {
    out.beginObject();
    out.key("id").number(static_cast<std::uint64_t>(id));
    out.key("parent");
    // The root may have a parent outside the dumped tree; that parent has no id, and ids.at()
    // would throw for it.
    if (&node == &root || !node.parent()) {
        out.null();
    } else {
        out.number(static_cast<std::uint64_t>(ids.at(node.parent())));
    }
    out.key("kind").string(node.kind());
    // Both are C strings, so their characters are compared, not their pointers.
    if (std::strcmp(node.kind(), node.className()) != 0) out.key("class").string(node.className());

    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) out.key("image").string(sprite->image());
    if (const auto* item = dynamic_cast<const MenuItemImage*>(&node)) out.key("image").string(item->currentImage());
    if (const auto* label = dynamic_cast<const Label*>(&node)) out.key("text").string(label->text());
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node))
        if (!particles->sourceFile().empty()) out.key("file").string(particles->sourceFile());

    out.key("pos");
    writePair(out, node.position().x, node.position().y);

    // The layer is null only when the root has no children; the root is then the only node, and
    // its transform to itself is the identity.
    const Rect box = toLayerSpace(node, layer ? layer : &root).apply(Rect{{0, 0}, node.contentSize()});
    out.key("box");
    out.beginArray();
    out.number(box.origin.x);
    out.number(box.origin.y);
    out.number(box.size.width);
    out.number(box.size.height);
    out.endArray();

    out.key("z").number(node.zOrder());
    out.key("tag").number(node.tag());
    out.key("visible").boolean(node.isVisible());
    out.key("opacity").number(static_cast<int>(node.opacity()));
    out.key("scale");
    writePair(out, node.scaleX(), node.scaleY());
    out.key("rotation").number(node.rotation());
    const Color3B c = node.color();
    out.key("color");
    out.beginArray();
    out.number(static_cast<int>(c.r));
    out.number(static_cast<int>(c.g));
    out.number(static_cast<int>(c.b));
    out.endArray();
    if (const auto* item = dynamic_cast<const MenuItem*>(&node)) out.key("enabled").boolean(item->isEnabled());
    if (const auto* menu = dynamic_cast<const Menu*>(&node)) out.key("enabled").boolean(menu->isEnabled());
    out.endObject();
}

}  // namespace

void writeNodeTree(JsonWriter& out, const Node& root) {
    std::vector<const Node*> order;
    order.push_back(&root);  // the root first, even when it has children below z 0 (it draws nothing itself)
    std::vector<const Node*> rest;
    collectInDrawOrder(root, rest);
    // The root sits somewhere in the middle of its own draw order when it has children below z 0;
    // it is already in front, so it is left out here to appear once.
    for (const Node* n : rest)
        if (n != &root) order.push_back(n);

    // For a root R with child L at z 0, whose children are A at z -1 and B at z 0, the ids are R
    // 0, A 1, L 2, B 3: A is written before L but names 2 as its parent.
    std::unordered_map<const Node*, std::size_t> ids;
    for (std::size_t i = 0; i < order.size(); ++i) ids.emplace(order[i], i);

    const Node* layer = root.children().empty() ? nullptr : root.children().front().get();
    out.beginArray();
    for (std::size_t i = 0; i < order.size(); ++i) writeNode(out, *order[i], i, root, layer, ids);
    out.endArray();
}

}  // namespace engine
