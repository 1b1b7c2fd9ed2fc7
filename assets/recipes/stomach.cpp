// The stomach room: the inside of a tummy, a beating heart, eight cavities, the finder and the overlay.

#include <cmath>

#include "common.h"

namespace art {
namespace {

// The finder's box decides what it finds: 170 wide, it finds a 70-wide cavity whose centre is within 120.
constexpr int kFinder = 170;
// The overlay is drawn at scale 1.5 centred on the finger: to cover the 768 x 1024 screen wherever the
// finger is, half of it scaled must reach a whole screen width and height: 768 / 0.75, 1024 / 0.75.
constexpr Size kHider{1040, 1384};
// The see-through spot, so that scaled by 1.5 it matches the finder (radius 85 on screen).
constexpr double kHoleRadius = kFinder / 2.0 / 1.5;

}  // namespace

void addStomachRecipes(Pack& pack) {
    pack.image("Stomuch_Bg.png", {768, 1024}, [](Canvas& c) {
        c.fill(rect(0, 0, 768, 1024), rgb(250, 190, 190));
        Noise n(3);
        for (int i = 0; i < 26; ++i) {
            P m{(n.next() + 1) * 384, (n.next() + 1) * 512};
            c.fill(ellipse(m, 60 + 40 * n.next(), 40 + 25 * n.next()), rgb(240, 160, 170, 0.7));
        }
        c.blob(smooth({{160, 200}, {120, 500}, {220, 820}, {420, 900}, {610, 780}, {640, 520}, {560, 260}, {380, 140}}),
               rgb(255, 170, 160), {true, true, true});
        for (int i = 0; i < 6; ++i) {
            std::vector<P> fold;
            for (int k = 0; k <= 6; ++k) fold.push_back({200.0 + k * 60, 300.0 + i * 90 + 20 * std::sin(k + i)});
            c.line(fold, 6, rgb(230, 130, 140));
        }
    });
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Stomuch_Heart%d.png", k), {130, 120}, [k](Canvas& c) {
            c.blob(heart(c.centre(), k == 1 ? 100 : 120), pal::red);
        });
    }
    const Color cavity[] = {pal::green, pal::purple, pal::blue, pal::orange, pal::teal, pal::pink, pal::yellow, pal::green};
    for (int k = 1; k <= 8; ++k) {
        // A little cavity creature in a dark hole.
        pack.image(fmt("Stomuch_Cavities_%d.png", k), {70, 70}, [k, cavity](Canvas& c) {
            P m = c.centre();
            c.fill(ellipse(m + P{0, -14}, 30, 12), rgb(90, 30, 40, 0.7));
            Color col = cavity[k - 1];
            std::vector<P> body;
            for (int i = 0; i < 12; ++i) {
                double a = i * 30 * 3.14159265 / 180, r = i % 2 ? 22 : 28;
                body.push_back(m + P{r * std::cos(a), r * std::sin(a) + 2});
            }
            c.blob(smooth(body), col);
            for (int s : {-1, 1}) {
                c.fill(circle(m + P{s * 8.0, 8}, 6), pal::white);
                c.fill(circle(m + P{s * 8.0, 7}, 3), pal::dark);
            }
            c.curve(m + P{-7, -6}, m + P{-3, -2}, m + P{3, -2}, m + P{7, -6}, 2.5, pal::dark);
        }).bounds({50, 50}, {90, 90}, "hidden cavities; near the edges the finder's box must still reach them");
    }
    pack.image("Stomuch_Cavities_Finder.png", {kFinder, kFinder}, [](Canvas& c) {
        // Drawn under the overlay: a glowing ring just inside the see-through spot.
        P m = c.centre();
        c.stroke(circle(m, 78), pal::yellow.alpha(0.9), 6);
        c.stroke(circle(m, 70), pal::white.alpha(0.5), 3);
    }).bounds({140, 140}, {220, 220}, "its box finds cavities; it matches the overlay's spot (radius 85 on screen)");
    pack.image("Stomuch_Black_Hider.png", kHider, [](Canvas& c) {
        P m = c.centre();
        c.fill(rect(0, 0, kHider.w, kHider.h), rgb(10, 8, 20));
        c.erase(circle(m, kHoleRadius));
        // Soft edge of the torch light.
        for (int i = 0; i < 6; ++i) c.stroke(circle(m, kHoleRadius - 1 - i * 2.0), rgb(10, 8, 20, 0.12 * (6 - i)), 2);
    }).bounds({1024, 1366}, {1400, 1800}, "at scale 1.5 centred on the finger it covers the whole screen anywhere");
}

}  // namespace art
