// The program's icon for desktop menus: a happy patient with a plaster on the cheek and a thermometer, in
// front of the menus' winter night. Drawn on a square of kAppIconSide units and scaled to each size.

#include "app_icon.h"

#include <array>
#include "common.h"
#include "tools.h"

namespace art {

void drawAppIcon(Canvas& c) {
    constexpr double S = kAppIconSide;
    c.setInk(S / 40);
    const Shape tile = roundRect(S * 0.03, S * 0.03, S * 0.94, S * 0.94, S * 0.2);
    c.linearFill(tile, {0, S}, pal::nightDeep, {0, 0}, pal::dusk);
    c.clip(tile);
    for (const auto& [x, y, r] : {std::array{0.16, 0.82, 0.055}, {0.84, 0.86, 0.045}, {0.1, 0.5, 0.035},
                                  {0.9, 0.56, 0.04}})
        snowflake(c, {S * x, S * y}, S * r, pal::snow, S / 110);
    c.fill(smooth({{-S * 0.1, S * 0.18}, {S * 0.3, S * 0.27}, {S * 0.7, S * 0.22}, {S * 1.1, S * 0.3},
                   {S * 1.1, -S * 0.1}, {-S * 0.1, -S * 0.1}}),
           pal::snow);
    c.popClip();
    c.stroke(tile, Canvas::inkColor(), S / 40);

    const Patient& boy = patient(1);
    const P head{S * 0.5, S * 0.5};
    const double r = S * 0.27;
    drawHead(c, boy, childHead(boy, head, r, Face::Happy));
    tool::plasterStrip(c, head + P{r * 0.56, -r * 0.26}, r * 0.5, r * 0.2, rgb(250, 200, 160), 35);
    c.push();
    c.translate(head + P{-r * 0.55, -r * 0.72});
    c.rotate(-40);
    tool::thermometer(c, {0, 0}, r * 0.75);
    c.pop();
}

}  // namespace art
