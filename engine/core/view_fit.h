#pragma once
// How the design area is laid over a view (a window or a surface) of any shape.

#include "engine/core/math.h"

namespace engine {

enum class ViewFit {
    Stretch,    // the design area fills the view, each axis with its own factor (a device's surface)
    Letterbox,  // the design area keeps its shape, as large as fits and centred; bars fill the rest
};

// The part of a `view` of pixels (origin top left) that shows the design area: whole pixels, centred; the
// whole view when stretching.
Rect designViewport(Size view, Size design, ViewFit fit);

}  // namespace engine
