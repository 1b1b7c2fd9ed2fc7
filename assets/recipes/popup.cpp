// The level-complete popup: dimmed backdrop, spinning stripe, badges and stars (poses in patients.cpp).

#include <cmath>

#include "common.h"

namespace art {
namespace {

void ribbon(Canvas& c, const char* word, Color col) {
    double w = c.width(), h = c.height();
    for (int s : {-1, 1}) {
        double x = s < 0 ? 10 : w - 10;
        c.blob(polygon({{x, h * 0.2}, {x + s * -90.0, h * 0.2}, {x + s * -90.0, h * 0.62}, {x, h * 0.62}, {x + s * -30.0, h * 0.41}}),
               col.darker(0.25));
    }
    c.blob(roundRect(60, h * 0.3, w - 120, h * 0.56, 24), col);
    c.text(word, {w / 2, h * 0.58}, h * 0.32, pal::white, 4);
}

}  // namespace

void addPopupRecipes(Pack& pack) {
    pack.image("LVL_Bg.png", {768, 1024}, [](Canvas& c) {
        // Opaque: nothing of the room shows through, neither its own picture of the patient as a second
        // child behind the celebrating one (Patient_Pictures_Layout::Popup_Patient) nor the stomach room's
        // torch that still follows the finger under the popup. A soft glow behind the rays and a little snow.
        c.linearFill(rect(0, 0, 768, 1024), {0, 1024}, pal::nightDeep, {0, 0}, pal::night);
        c.radialFill(rect(0, 0, 768, 1024), {384, 560}, 420, pal::dusk.alpha(0.6), pal::dusk.alpha(0.0));
        snowDots(c, 60, 17, 3.5);
    });
    pack.image("LVL_Stripe.png", {860, 860}, [](Canvas& c) {
        // Rays fading outward; the popup turns it 180 degrees every 3 s.
        P m = c.centre();
        for (int i = 0; i < 16; ++i) {
            double a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16;
            c.radialFill(polygon({m, m + P{430 * std::cos(a0), 430 * std::sin(a0)}, m + P{430 * std::cos(a1), 430 * std::sin(a1)}}),
                         m, 430, pal::yellow.alpha(0.75), pal::yellow.alpha(0.0));
        }
    });
    pack.image("LVL_GoodJob.png", {540, 200}, [](Canvas& c) { ribbon(c, "GOOD JOB!", pal::red); })
        .bounds({400, 140}, {700, 260}, "the badge at (384, 290), under the stars at y 390");
    pack.image("LVL_BloodPressor.png", {540, 200}, [](Canvas& c) { ribbon(c, "HEALTHY!", pal::green); })
        .bounds({400, 140}, {700, 260}, "the badge at (384, 290), under the stars at y 390");
    pack.image("LVL_Star.png", {104, 100}, [](Canvas& c) { c.blob(star({52, 48}, 48, 21), pal::gold); })
        .bounds({70, 70}, {114, 114}, "three stars land 115 apart at y 390");
}

}  // namespace art
