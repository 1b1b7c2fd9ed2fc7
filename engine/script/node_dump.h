#pragma once
// The node tree of a scene as JSON, for the trace's `dump` event: an array of objects in draw order (the
// children with z below 0 before their parent, then the parent, then the rest), the root first. Each
// object has:
//   id        index in the array
//   parent    id of the parent, null for the root
//   kind      Node::kind() ("Scene", "Layer", "Sprite", "Label", "Menu", "MenuItem", "Particles", ...)
//   class     Node::className(), when it differs from the kind (a game layer's class)
//   image     Sprite: its image; MenuItemImage: the image it shows now
//   text      Label: its text
//   file      Particles: the plist it came from, when it has one
//   pos       [x, y] in the parent's space
//   box       [x, y, w, h], the bounding box in the space of the running layer (the root's first child),
//             or of the root when it has no child
//   z, tag, visible, opacity, scale [sx, sy], rotation (degrees clockwise), color [r, g, b]
//   enabled   menu items and menus

#include "engine/script/json_writer.h"

namespace engine {

class Node;

// Writes the array (just the value: the caller writes the key).
void writeNodeTree(JsonWriter& out, const Node& root);

}  // namespace engine
