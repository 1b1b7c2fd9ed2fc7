#pragma once
// The program's icon (the desktop menu entry and the package's icons), not a picture of the pack.

#include "canvas.h"

namespace art {

// The side of the square the icon is drawn on; callers scale the canvas to the size they write.
inline constexpr double kAppIconSide = 512;

void drawAppIcon(Canvas& c);

}  // namespace art
