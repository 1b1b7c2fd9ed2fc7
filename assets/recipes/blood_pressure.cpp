// The blood-pressure check: meter, pump button, tube and the hint card (the patients are in patients.cpp).

#include "common.h"

namespace art {

void addBloodPressureRecipes(Pack& pack) {
    // At (600, 355): the reading (600, 425) and the verdict (600, 325) show on its screen.
    pack.image("Blood_Pressure_Meter.png", {240, 240}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 228, 228, 36), pal::steel);
        c.blob(roundRect(20, 52, 200, 168, 16), rgb(180, 220, 170), {true, false, false});
        c.line({{30, 136}, {210, 136}}, 3, rgb(120, 160, 110));
        c.fill(circle({200, 30}, 8), pal::red);
    }).bounds({220, 200}, {300, 300}, "the reading and verdict labels 70 above and 30 below its centre sit on the screen");
    pack.image("Blood_Pressure_Meter_Play.png", {130, 130}, [](Canvas& c) {
        // The pump bulb: the scene's only touch target.
        c.blob(ellipse({65, 58}, 52, 50), pal::red);
        c.blob(roundRect(52, 100, 26, 26, 6), pal::dark, {true, false, false});
        c.blob(polygon({{50, 38}, {88, 58}, {50, 78}}), pal::white, {true, false, false});
    }).bounds({100, 100}, {180, 180}, "the pump at (600, 235) under the meter: easy to hold");
    pack.image("Blood_Pressure_Meter_Tube.png", {40, 260}, [](Canvas& c) {
        // Anchored at its top: hangs from the cuff and from the meter.
        c.tube({{20, 258}, {20, 150}, {26, 60}, {20, 4}}, 12, rgb(60, 60, 80));
    });
    // At (530, 100), bobbing; the countdown is drawn in red at (520, 60), in the white circle.
    pack.image("Bp_Notify.png", {240, 130}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 228, 118, 30), pal::white.alpha(0.95));
        c.blob(polygon({{150, 60}, {170, 110}, {190, 60}}), pal::orange, {true, false, false});
        c.blob(rect(162, 24, 16, 40), pal::orange, {true, false, false});
        // A finger pressing.
        c.blob(capsule({60, 50}, {60, 100}, 14), rgb(255, 214, 178));
        c.blob(ellipse({60, 40}, 30, 22), rgb(255, 214, 178));
        c.stroke(circle({110, 30}, 22), pal::red, 4);
    });
}

}  // namespace art
