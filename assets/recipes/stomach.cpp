// The stomach room: the inside of a tummy, a beating heart, eight cavities, the finder and the overlay.

#include <cmath>

#include "common.h"
#include "game/rooms/stomach/Stomuch_Layout.h"

namespace art {
namespace {

// The finder's box decides what it finds.
constexpr int kFinder = 170;
// The cavities: 84 wide, found when their centre is within 127 of the finder's on either axis.
constexpr int kCavity = 84;
// The overlay is drawn at kHiderScale centred on the finger: to cover the 768 x 1024 screen wherever the
// finger is, half of it scaled must reach a whole screen width and height.
constexpr double kHiderScale = Stomuch_Layout::Hider_Scale;
constexpr Size kHider{1040, 1384};
// The see-through spot, so that scaled by kHiderScale it matches the finder (radius 85 on screen).
constexpr double kHoleRadius = kFinder / 2.0 / kHiderScale;
// The overlay's dark: thin enough that the stomach's outline shows faintly, thick enough that the cavities
// stay dim until the torch light finds them.
constexpr Color kNight = rgb(16, 18, 44, 0.95);

// The torch the finder holds: its lamp sits on the spot's lower right rim, shining in, and its handle runs
// out into the finder's corner. `u` runs outward along the diagonal from the finder's centre, `s` scales
// (1 in the finder, 1 / kHiderScale in the overlay, whose cut-out lets the torch be seen).
P torchPoint(P centre, double s, double u, double v) {
    constexpr double k = 0.70710678;
    return centre + P{(u * k + v * k) * s, (-u * k + v * k) * s};
}
Shape torchLamp(P m, double s) {
    return polygon({torchPoint(m, s, 64, -19), torchPoint(m, s, 64, 19), torchPoint(m, s, 86, 12),
                    torchPoint(m, s, 86, -12)});
}
Shape torchHandle(P m, double s) { return capsule(torchPoint(m, s, 84, 0), torchPoint(m, s, 108, 0), 11 * s); }

}  // namespace

void addStomachRecipes(Pack& pack) {
    pack.image("Stomuch_Bg.png", {768, 1024}, [](Canvas& c) {
        // Warm tummy tissue behind, and a stomach so big that every cavity place of every pattern lies
        // inside it (they reach from the screen's edges nearly to its corners): its wall runs just off the
        // screen on three sides, and the food pipe comes down into it at the top left, where no cavity hides.
        // The heart beats on it (Stomuch_Layout::Heart). The tissue is a shade deeper than the stomach, and
        // the stomach has a light rim, so that its shape shows faintly through the overlay's dark.
        c.fill(rect(0, 0, 768, 1024), rgb(168, 80, 92));
        Noise n(3);
        for (int i = 0; i < 22; ++i) {
            P m{(n.next() + 1) * 384, (n.next() + 1) * 512};
            c.fill(ellipse(m, 50 + 30 * n.next(), 34 + 20 * n.next()), rgb(150, 66, 80, 0.6));
        }
        c.tube({{110, 1060}, {112, 960}, {150, 850}}, 120, rgb(250, 164, 160));
        Shape stomach = smooth({{-40, 640}, {40, 700}, {150, 730}, {200, 800}, {210, 930}, {400, 928}, {600, 936},
                                {800, 930}, {800, 500}, {800, -10}, {400, -4}, {-20, -10}, {-40, 330}});
        c.stroke(stomach, rgb(255, 244, 236), 34);
        c.blob(stomach, rgb(255, 170, 160));
        c.clip(stomach);
        // The soft lining and its folds, following the stomach's curve.
        c.fill(smooth({{20, 600}, {90, 650}, {190, 690}, {250, 780}, {270, 870}, {420, 870}, {600, 876},
                       {790, 880}, {790, 500}, {790, 30}, {400, 40}, {40, 50}, {20, 330}}),
               rgb(255, 186, 176));
        for (int i = 0; i < 5; ++i) {
            std::vector<P> fold;
            for (int k = 0; k <= 10; ++k) {
                double a = kPi * (0.55 + k * 0.09), rr = 150 + i * 45.0;
                fold.push_back({470 + rr * std::cos(a) * 1.25 + 8 * std::sin(k * 1.7 + i),
                                560 + rr * std::sin(a) * 1.45});
            }
            c.line(fold, 7, rgb(236, 128, 132));
        }
        c.popClip();
        // A few bubbles.
        for (P b : {P{230, 620}, P{260, 420}, P{520, 250}, P{330, 300}, P{600, 330}})
            c.fill(circle(b, 12), rgb(255, 236, 236, 0.7));
    });
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Stomuch_Heart%d.png", k), {130, 120}, [k](Canvas& c) {
            c.blob(heart(c.centre(), k == 1 ? 100 : 120), pal::red);
        });
    }
    // Strong colours that stand out on the pink tissue in the torch light.
    const Color cavity[] = {pal::green,          pal::purple, pal::blue,         pal::orange,
                            rgb(40, 170, 180),   rgb(210, 50, 140), rgb(235, 190, 30), rgb(120, 190, 50)};
    for (int k = 1; k <= 8; ++k) {
        // A germ in its dark hole, filling most of its picture so that it reads at once inside the torch spot
        // (radius 85): a cavity the finder's box reaches always shows at least its edge in the light.
        pack.image(fmt("Stomuch_Cavities_%d.png", k), {kCavity, kCavity}, [k, cavity](Canvas& c) {
            P m = c.centre();
            double u = kCavity / 84.0;
            c.setInk(3.5 * u);
            c.fill(ellipse(m + P{0, -24 * u}, 36 * u, 13 * u), rgb(90, 30, 40, 0.75));
            Color col = cavity[k - 1];
            std::vector<P> body;
            for (int i = 0; i < 16; ++i) {
                double a = (i * 22.5 + k * 7) * kPi / 180, r = (i % 2 ? 30 : 37) * u;
                body.push_back(m + P{r * std::cos(a), r * std::sin(a) + 3 * u});
            }
            c.fill(circle(m + P{0, 3 * u}, 39 * u), rgb(90, 30, 40, 0.6));
            c.blob(smooth(body), col);
            for (int s : {-1, 1}) {
                P e = m + P{s * 11.0 * u, 11 * u};
                c.blob(circle(e, 9 * u), pal::white, {true, false, false});
                c.fill(circle(e + P{s * 1.5 * u, -1.5 * u}, 4.5 * u), pal::dark);
                c.fill(circle(e + P{s * 1.5 * u - 1.5 * u, 0}, 1.6 * u), pal::white);
            }
            c.curve(m + P{-10 * u, -7 * u}, m + P{-5 * u, -14 * u}, m + P{5 * u, -14 * u}, m + P{10 * u, -7 * u},
                    3 * u, pal::dark);
        }).bounds({50, 50}, {90, 90}, "hidden cavities; near the edges the finder's box must still reach them");
    }
    pack.image("Stomuch_Cavities_Finder.png", {kFinder, kFinder}, [](Canvas& c) {
        // Drawn under the overlay: the torch's warm light filling the spot, its rim, and the torch itself,
        // whose handle shows through the overlay's torch-shaped cut-out.
        P m = c.centre();
        c.radialFill(circle(m, 84), m, 84, rgb(255, 250, 220, 0.0), rgb(255, 236, 150, 0.35));
        c.stroke(circle(m, 80), pal::yellow.alpha(0.85), 5);
        c.setInk(3);
        c.blob(torchHandle(m, 1), pal::orange);
        c.line({torchPoint(m, 1, 92, -10), torchPoint(m, 1, 92, 10)}, 3, pal::orange.darker(0.35));
        c.line({torchPoint(m, 1, 99, -10), torchPoint(m, 1, 99, 10)}, 3, pal::orange.darker(0.35));
        c.blob(torchLamp(m, 1), pal::steel);
        c.blob(polygon({torchPoint(m, 1, 61, -20), torchPoint(m, 1, 61, 20), torchPoint(m, 1, 66, 20),
                        torchPoint(m, 1, 66, -20)}),
               pal::yellow, {true, false, false});
    }).bounds({140, 140}, {220, 220}, "its box finds cavities; it matches the overlay's spot (radius 85 on screen)");
    pack.image("Stomuch_Black_Hider.png", kHider, [](Canvas& c) {
        P m = c.centre();
        c.fill(rect(0, 0, kHider.w, kHider.h), kNight);
        c.erase(circle(m, kHoleRadius));
        // Soft edge of the torch light.
        for (int i = 0; i < 6; ++i) c.stroke(circle(m, kHoleRadius - 1 - i * 2.0), kNight.alpha(0.12 * (6 - i)), 2);
        // The torch held by the finder shows through.
        c.erase(torchHandle(m, 1 / kHiderScale));
        c.erase(torchLamp(m, 1 / kHiderScale));
    }).bounds({1024, 1366}, {1400, 1800},
              fmt("at scale %.1f centred on the finger it covers the whole screen anywhere", kHiderScale));
}

}  // namespace art
