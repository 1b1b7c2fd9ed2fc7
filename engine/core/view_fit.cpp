#include "engine/core/view_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect designViewport(Size view, Size design, ViewFit fit) {
    if (fit == ViewFit::Stretch || design.width <= 0.0f || design.height <= 0.0f) return {{0.0f, 0.0f}, view};
    const float scale = std::min(view.width / design.width, view.height / design.height);
    // The shorter side fills the view exactly; the other is rounded to whole pixels, bars split evenly.
    const float w = std::min(view.width, std::round(design.width * scale));
    const float h = std::min(view.height, std::round(design.height * scale));
    return {{std::floor((view.width - w) / 2.0f), std::floor((view.height - h) / 2.0f)}, {w, h}};
}

}  // namespace engine
