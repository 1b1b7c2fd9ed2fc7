#pragma once
// The size text is rasterised at: as many pixels a design unit as it covers where it is drawn (the output's
// density times the node's own scale), so that a label is sharp at twice the pixels and when enlarged.

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::media {

// Pixels a unit of node space covers under `nodeToPixels` (its longer axis), rounded up to a quarter, so a
// label that an action scales is rasterised a few times, not once a frame.
inline float rasterScale(const Affine& nodeToPixels) {
    const float s = std::max(std::hypot(nodeToPixels.a, nodeToPixels.b), std::hypot(nodeToPixels.c, nodeToPixels.d));
    return std::ceil(s * 4.0f - 1e-3f) / 4.0f;
}

}  // namespace engine::media
