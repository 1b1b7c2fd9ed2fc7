// The blood-pressure check: meter, pump button, tube and the hint card (the patients are in patients.cpp).

#include <cmath>

#include "common.h"
#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"

namespace art {
namespace {

namespace layout = Blood_Pressure_Layout;

// The meter (layout::Meter). Its light top screen holds the black reading (layout::Reading, 60 high) and its
// lower screen the verdict (layout::Verdict, 50 high, black before the first pump, then yellow, green or
// red). The verdict screen is a mid blue-grey, light enough for the black text and dark enough for yellow
// and green. "NORMAL" in the verdict font is about 230 wide: the screens are 288 wide, so it has room to
// spare, and the meter ends 12 short of the screen's right edge.
constexpr Size kMeter{312, 250};
constexpr Color kVerdictScreen = rgb(100, 108, 118);
static_assert(layout::Meter.x + kMeter.w / 2.0 <= 768 - 8, "the meter stays on screen");

// A rubber squeeze bulb centred on m, about 100 * s across: an egg of red rubber, narrow end up into a steel
// collar, with a shine, and the steel valve at its lower right where the tube leaves.
void squeezeBulb(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - 10 * s, m.y + 38 * s, 20 * s, 24 * s, 5 * s), pal::steel, {true, false, false});
    c.blob(roundRect(m.x + 26 * s, m.y - 46 * s, 26 * s, 18 * s, 5 * s), pal::steel, {true, false, false});
    c.blob(circle(m + P{52 * s, -37 * s}, 7 * s), pal::grey, {true, false, false});
    Shape bulb = smooth({m + P{0, 44 * s}, m + P{24 * s, 36 * s}, m + P{44 * s, 8 * s}, m + P{42 * s, -26 * s},
                         m + P{20 * s, -46 * s}, m + P{-20 * s, -46 * s}, m + P{-42 * s, -26 * s},
                         m + P{-44 * s, 8 * s}, m + P{-24 * s, 36 * s}});
    c.blob(bulb, rgb(214, 48, 52));
    c.fill(ellipse(m + P{-18 * s, 8 * s}, 11 * s, 20 * s), pal::white.alpha(0.5));
    c.fill(circle(m + P{-10 * s, 28 * s}, 4 * s), pal::white.alpha(0.6));
}

// The tube hangs by its top centre from the cuff (at the patient's layout::Belt) and, the same picture, from
// the pump's bottom (layout::Pump_Tube). From the cuff it bends right and runs down under the meter, the pump
// and the hint card, so for all four cuff positions it reaches into the meter and its end stays hidden; from
// the pump it leaves toward the right edge of the screen.
constexpr double kTubeRight = 215, kTubeDrop = 298, kTubeWidth = 13;
constexpr Size kTube{2 * int(kTubeRight + 16), int(kTubeDrop + 16)};

std::vector<P> tubePath() {
    P top{kTube.w / 2.0, double(kTube.h) - 2};
    // Down out of the cuff, a bend to the right, then straight down.
    P a = top, c1 = top + P{0, -70}, c2 = top + P{kTubeRight - 20, -40}, b = top + P{kTubeRight - 4, -150};
    std::vector<P> pts;
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0, u = 1 - t;
        pts.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t));
    }
    pts.push_back(top + P{kTubeRight, -kTubeDrop});
    return pts;
}

}  // namespace

void addBloodPressureRecipes(Pack& pack) {
    pack.image("Blood_Pressure_Meter.png", kMeter, [](Canvas& c) {
        double w = kMeter.w;
        c.blob(roundRect(4, 4, w - 8, kMeter.h - 8, 34), pal::steel);
        // Reading screen (label centre 190 above the bottom) and verdict screen (label centre 95).
        c.blob(roundRect(12, 142, w - 24, 94, 14), rgb(196, 232, 186), {true, false, true});
        c.blob(roundRect(12, 62, w - 24, 74, 14), kVerdictScreen, {true, false, false});
        // A little heart and a light, on the body below the screens.
        c.blob(heart({38, 34}, 30), pal::red, {true, false, true});
        c.fill(circle({w - 36, 34}, 9), pal::green);
        c.stroke(circle({w - 36, 34}, 9), Canvas::inkColor(), 3);
    }).bounds({240, 220}, {336, 300},
              fmt("the reading (%.0f above its centre) and the verdict (%.0f below) each on a screen; at x %.0f it "
                  "must stay on screen",
                  layout::Reading.y - layout::Meter.y, layout::Meter.y - layout::Verdict.y, layout::Meter.x));
    pack.image("Blood_Pressure_Meter_Play.png", {130, 130}, [](Canvas& c) {
        // The pump bulb a child squeezes: the scene's only touch target. Its nozzle goes up into the meter;
        // the tube to the cuff leaves from under its lower right (layout::Pump_Tube).
        c.setInk(4);
        squeezeBulb(c, {62, 58}, 1.15);
    }).bounds({100, 100}, {180, 180},
              fmt("the pump at (%.0f, %.0f) under the meter: easy to hold", layout::Pump.x, layout::Pump.y));
    pack.image("Blood_Pressure_Meter_Tube.png", kTube, [](Canvas& c) {
        c.tube(tubePath(), kTubeWidth, rgb(70, 72, 96));
    }).bounds({kTube.w, 300}, {kTube.w, 330}, "from each cuff it reaches under the meter and ends behind the pump or the hint");

    // The hint (layout::Hint), bobbing 10 up and down: "press the pump", a finger pushing a red bulb. The
    // countdown (red, about 16 x 35, layout::Count) sits in the white disc at the card's lower middle.
    // The card keeps right of x 454 and the picture's left part clear, so that Boy2's hand (at (416, 168))
    // shows beside it.
    pack.image("Bp_Notify.png", {240, 130}, [](Canvas& c) {
        c.blob(roundRect(44, 6, 190, 118, 30), rgb(255, 250, 235));
        // The bulb, on the right, with a squeeze of air puffs.
        P bulb{186, 62};
        squeezeBulb(c, bulb, 0.62);
        for (int s : {-1, 1}) c.line({bulb + P{s * 36.0, 30}, bulb + P{s * 44.0, 40}}, 4, pal::orange);
        // A pointing hand coming from the left, its fingertip on the bulb.
        Color skin = rgb(255, 214, 178);
        c.blob(capsule({112, 66}, {152, 66}, 11), skin);
        c.blob(roundRect(70, 42, 56, 42, 18), skin);
        c.blob(rect(50, 46, 26, 34), pal::blue, {true, false, true});
        for (int i = 0; i < 2; ++i) c.line({{90.0 + i * 14, 48}, {90.0 + i * 14, 58}}, 3, skin.darker(0.25));
        c.blob(capsule({92, 80}, {118, 76}, 8), skin, {true, false, false});
        // The countdown's disc, under the hand.
        c.blob(circle({110, 27}, 22), pal::white, {true, false, false});
    }).bounds({200, 110}, {280, 150},
              fmt("the hint at (%.0f, %.0f); the countdown at (%.0f, %.0f) sits in its white disc", layout::Hint.x,
                  layout::Hint.low_y, layout::Count.x, layout::Count.low_y));
}

}  // namespace art
