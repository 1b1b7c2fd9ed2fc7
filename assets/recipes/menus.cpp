// Splash, home, patient selection, room selection and the frame buttons: winter-night blues.

#include <cmath>

#include "common.h"
#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "game/shell/Patient_Pictures_Layout.h"

namespace art {
namespace {

constexpr Size kScreen{768, 1024};

// Night sky, moon, stars and snowy hills: the backdrop of every menu screen.
void nightScene(Canvas& c, unsigned seed, bool moon = true) {
    c.linearFill(rect(0, 0, c.width(), c.height()), {0, (double)c.height()}, pal::nightDeep, {0, 0}, pal::dusk);
    Noise n(seed);
    for (int i = 0; i < 70; ++i) {
        P s{(n.next() + 1) / 2 * c.width(), c.height() * (0.45 + 0.55 * (n.next() + 1) / 2)};
        double r = 1.5 + (n.next() + 1) * 1.5;
        c.fill(star(s, r * 1.8, r * 0.6, 4, 90), Color{1, 1, 0.85, 0.8});
    }
    if (moon) {
        c.fill(circle({640, 900}, 70), Color{1, 1, 0.9, 0.15});
        c.blob(circle({640, 900}, 52), rgb(255, 246, 210), {true, false, true});
        c.fill(circle({662, 916}, 42), pal::nightDeep.mix(pal::dusk, 0.2));
    }
    snowHills(c, 330, 40, seed + 1, pal::ice);
    snowHills(c, 200, 35, seed + 2, pal::snow);
}

void pine(Canvas& c, P base, double h) {
    c.blob(rect(base.x - h * 0.05, base.y, h * 0.1, h * 0.15), pal::woodDark, {true, false, false});
    for (int i = 0; i < 3; ++i) {
        double y0 = base.y + h * (0.12 + i * 0.25), w = h * (0.42 - i * 0.1);
        c.blob(polygon({{base.x - w, y0}, {base.x, y0 + h * 0.45}, {base.x + w, y0}}), rgb(40, 120, 90));
        c.fill(polygon({{base.x - w * 0.7, y0 + h * 0.12}, {base.x, y0 + h * 0.45}, {base.x + w * 0.7, y0 + h * 0.12},
                        {base.x, y0 + h * 0.3}}),
               Color{1, 1, 1, 0.85});
    }
}

// A snowy clinic house with a red cross; `base` is the middle of its bottom edge and `roof` the roof's
// height in house widths.
void clinic(Canvas& c, P base, double w, double roof = 0.38) {
    double h = w * 0.62, k = roof / 0.38;
    c.blob(rect(base.x - w / 2, base.y, w, h), rgb(255, 236, 210));
    c.blob(polygon({{base.x - w * 0.6, base.y + h}, {base.x, base.y + h + w * roof}, {base.x + w * 0.6, base.y + h}}),
           rgb(200, 70, 70));
    c.fill(smooth({{base.x - w * 0.62, base.y + h - 4}, {base.x - w * 0.2, base.y + h + w * 0.22 * k},
                   {base.x, base.y + h + w * 0.4 * k}, {base.x + w * 0.2, base.y + h + w * 0.22 * k},
                   {base.x + w * 0.62, base.y + h - 4}, {base.x, base.y + h + w * 0.1 * k}}),
           pal::snow);
    c.blob(roundRect(base.x - w * 0.1, base.y, w * 0.2, h * 0.5, 8), pal::wood);
    for (int s : {-1, 1}) {
        c.blob(roundRect(base.x + s * w * 0.3 - w * 0.1, base.y + h * 0.35, w * 0.2, h * 0.28, 6), rgb(255, 220, 120));
    }
    P cross{base.x, base.y + h + w * 0.16 * k};
    c.blob(circle(cross, w * 0.1), pal::white, {true, false, false});
    c.fill(rect(cross.x - w * 0.025, cross.y - w * 0.07, w * 0.05, w * 0.14), pal::red);
    c.fill(rect(cross.x - w * 0.07, cross.y - w * 0.025, w * 0.14, w * 0.05), pal::red);
}

void title(Canvas& c, P m, double size) {
    const char* name = "Pavrelo";
    Shape word = textShape(name, m, size);
    // Where the letters' upper edges are: the topmost letter pixel of every column, found at one pixel a
    // unit whatever the picture's density, so that the 2x twin gets the same lumps.
    cairo_matrix_t ctm, unit;
    cairo_get_matrix(c.cr(), &ctm);
    cairo_matrix_init_scale(&unit, 1.0 / c.density(), 1.0 / c.density());
    cairo_matrix_multiply(&ctm, &ctm, &unit);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.width(), c.height());
    cairo_t* mc = cairo_create(mask);
    cairo_set_matrix(mc, &ctm);
    word(mc);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    const unsigned char* px = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    std::vector<double> top(static_cast<size_t>(c.width()), -1);
    for (int x = 0; x < c.width(); ++x)
        for (int row = 0; row < c.height(); ++row)
            if (px[row * stride + x] > 128) {
                top[static_cast<size_t>(x)] = c.height() - row;
                break;
            }
    cairo_surface_destroy(mask);
    // Snow lumps along those edges, except where an edge is steeper than 45 degrees (snow slides off).
    std::vector<Shape> lumps;
    double r0 = size * 0.06;
    for (int x = 3; x + 3 < c.width(); x += 5) {
        double t = top[static_cast<size_t>(x)], l = top[static_cast<size_t>(x - 3)], rr = top[static_cast<size_t>(x + 3)];
        if (t < 0 || l < 0 || rr < 0 || std::abs(rr - l) > 6) continue;
        double r = r0 * (0.8 + 0.3 * std::sin(x * 0.37) + 0.15 * std::sin(x * 1.3));
        lumps.push_back(circle({double(x), t + r * 0.35}, r));
    }
    c.fill(textShape(name, m + P{4, -6}, size), pal::nightDeep.alpha(0.5));
    c.stroke(word, pal::white.alpha(0.9), size * 0.1);
    for (const Shape& s : lumps) c.stroke(s, pal::white.alpha(0.9), size * 0.1);
    c.stroke(word, Canvas::inkColor(), size * 0.045);
    c.fill(word, rgb(255, 120, 90));
    for (const Shape& s : lumps) c.stroke(s, Canvas::inkColor(), size * 0.03);
    for (const Shape& s : lumps) c.fill(s, pal::snow);
}

void playSymbol(Canvas& c, P m, double r) {
    c.blob(polygon({m + P{-r * 0.3, -r * 0.45}, m + P{r * 0.5, 0}, m + P{-r * 0.3, r * 0.45}}), pal::white,
           {true, false, false});
}

void speaker(Canvas& c, P m, double r, bool on) {
    c.blob(polygon({m + P{-r * 0.55, -r * 0.2}, m + P{-r * 0.3, -r * 0.2}, m + P{0, -r * 0.5}, m + P{0, r * 0.5},
                    m + P{-r * 0.3, r * 0.2}, m + P{-r * 0.55, r * 0.2}}),
           pal::white, {true, false, false});
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            double rr = r * (0.2 + i * 0.17);
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), m.x + r * 0.05, m.y, rr, -0.9, 0.9);
            cairo_set_source_rgb(c.cr(), 1, 1, 1);
            cairo_set_line_width(c.cr(), r * 0.1);
            cairo_stroke(c.cr());
        }
    } else {
        c.line({m + P{r * 0.15, -r * 0.25}, m + P{r * 0.6, r * 0.25}}, r * 0.13, pal::red);
        c.line({m + P{r * 0.15, r * 0.25}, m + P{r * 0.6, -r * 0.25}}, r * 0.13, pal::red);
    }
}

void backArrow(Canvas& c, P m, double r) {
    c.blob(polygon({m + P{-r * 0.55, 0}, m + P{-r * 0.05, r * 0.45}, m + P{-r * 0.05, r * 0.18}, m + P{r * 0.5, r * 0.18},
                    m + P{r * 0.5, -r * 0.18}, m + P{-r * 0.05, -r * 0.18}, m + P{-r * 0.05, -r * 0.45}}),
           pal::white, {true, false, false});
}

// A frame button drawn taller than wide: the game shows it squashed to 0.8 of its height.
void squashedButton(Canvas& c, Color face, const std::function<void(Canvas&, P, double)>& symbol) {
    c.push();
    c.scale(1, c.height() / static_cast<double>(c.width()));
    Canvas* cc = &c;
    P m{c.width() / 2.0, c.width() / 2.0};
    double r = c.width() / 2.0 - c.ink() - 2;
    cc->blob(circle(m, r), face);
    cc->stroke(circle(m, r * 0.84), Color{1, 1, 1, 0.5}, std::max(2.0, r * 0.06));
    symbol(c, m, r);
    c.pop();
}

void gear(Canvas& c, P m, double r) {
    std::vector<P> pts;
    for (int i = 0; i < 16; ++i) {
        double a = i * 22.5 * kPi / 180, rr = (i % 2 == 0) ? r * 0.62 : r * 0.46;
        pts.push_back({m.x + rr * std::cos(a), m.y + rr * std::sin(a)});
    }
    c.blob(polygon(pts), pal::white, {true, false, false});
    c.blob(circle(m, r * 0.2), pal::blue, {true, false, false});
}

// A patient's selection button: an arched card in the patient's colour with the child standing in it.
void patientCard(Canvas& c, const Patient& p, bool selected) {
    double in = c.ink() + 4;
    Shape card = roundRect(in, in, c.width() - 2 * in, c.height() - 2 * in, 60);
    if (selected) c.fill(roundRect(0, 0, c.width(), c.height(), 66), pal::gold.alpha(0.8));
    c.blob(card, selected ? p.clothes.lighter(0.55) : p.clothes.lighter(0.35), {true, true, false});
    c.clip(card);
    snowDots(c, 30, 7 + p.number, 4);
    c.fill(ellipse({c.width() / 2.0, 20}, c.width() * 0.6, 55), pal::snow);
    drawChild(c, p, {c.width() / 2.0, c.height() * 0.66}, c.width() * 0.2, selected ? Face::Happy : Face::Normal, selected);
    c.popClip();
    if (selected)
        for (P s : {P{40, c.height() - 40.0}, P{c.width() - 40.0, c.height() - 60.0}, P{c.width() - 36.0, 90}})
            c.blob(star(s, 20, 8), pal::gold, {true, false, false});
}

// A red cross on a white disc, the hospital's sign.
void redCross(Canvas& c, P m, double r) {
    c.blob(circle(m, r), pal::white, {true, false, true});
    Shape cross = both(roundRect(m.x - r * 0.24, m.y - r * 0.66, r * 0.48, r * 1.32, r * 0.08),
                       roundRect(m.x - r * 0.66, m.y - r * 0.24, r * 1.32, r * 0.48, r * 0.08));
    c.blob(cross, pal::red, {true, false, false});
}

// A big friendly molar with a sparkle: the dentist's sign.
void bigTooth(Canvas& c, P t, double s) {
    c.blob(smooth({t + P{-50 * s, 40 * s}, t + P{-22 * s, 58 * s}, t + P{0, 48 * s}, t + P{22 * s, 58 * s},
                   t + P{50 * s, 40 * s}, t + P{46 * s, -18 * s}, t + P{30 * s, -72 * s}, t + P{12 * s, -66 * s},
                   t + P{4 * s, -28 * s}, t + P{-4 * s, -28 * s}, t + P{-12 * s, -66 * s}, t + P{-30 * s, -72 * s},
                   t + P{-46 * s, -18 * s}}),
           pal::white);
    c.fill(ellipse(t + P{-24 * s, 26 * s}, 9 * s, 16 * s), pal::ice.alpha(0.9));
    c.blob(star(t + P{48 * s, 62 * s}, 18 * s, 6 * s, 4), pal::yellow, {true, false, false});
}

// A torch lying on its side, its lens at `lens`, shining along `deg` (counter-clockwise from +x).
void torch(Canvas& c, P lens, double deg, double s) {
    c.push();
    c.translate(lens);
    c.rotate(deg);
    c.blob(roundRect(-118 * s, -17 * s, 84 * s, 34 * s, 12 * s), pal::orange);
    c.blob(polygon({{-40 * s, -19 * s}, {0, -30 * s}, {0, 30 * s}, {-40 * s, 19 * s}}), pal::steel);
    c.blob(roundRect(-4 * s, -30 * s, 8 * s, 60 * s, 3 * s), pal::yellow, {true, false, false});
    c.blob(roundRect(-86 * s, 12 * s, 20 * s, 10 * s, 4 * s), pal::red, {true, false, false});
    c.pop();
}

// The room picture of room selection: the patient big on a card that shows at a glance which room is next.
// Santa's cap rises above and to the right of his head, so the room's sign sits at the upper left.
void storyCard(Canvas& c, const Patient& p, int room) {
    double in = c.ink() + 4, W = c.width(), H = c.height();
    Shape card = roundRect(in, in, W - 2 * in, H - 2 * in, 40);
    c.blob(card, pal::white, {true, true, false});
    c.clip(card);
    if (room == 1) {
        // The stomach: a dim room, a torch shining its spot on the patient's tummy, a little germ in the light.
        c.fill(rect(0, 0, W, H), rgb(92, 78, 150));
        for (int i = 0; i < 6; ++i) c.fill(rect(i * 90.0 + 20, 0, 36, H), rgb(104, 90, 164));
        c.fill(rect(0, 0, W, 120), rgb(70, 58, 116));
        snowDots(c, 14, 50 + p.number, 3);
        P head{240, 392};
        double r = 86;
        drawChild(c, p, head, r, Face::Normal, false);
        P tummy{head.x, head.y - r * 1.62};
        double spot = r * 0.62;
        P lens{362, 152};
        double deg = std::atan2(tummy.y - lens.y, tummy.x - lens.x) * 180 / kPi;
        // The beam, from the lens to the spot.
        c.push();
        c.translate(lens);
        c.rotate(deg);
        double d = std::hypot(tummy.x - lens.x, tummy.y - lens.y);
        c.fill(polygon({{0, -28}, {0, 28}, {d, spot}, {d, -spot}}), Color{1, 0.96, 0.6, 0.4});
        c.pop();
        c.fill(circle(tummy, spot + 6), Color{1, 0.97, 0.7, 0.45});
        c.blob(circle(tummy, spot), rgb(255, 236, 200), {true, false, false});
        c.clip(circle(tummy, spot));
        c.blob(smooth({tummy + P{-34, 30}, tummy + P{-6, 34}, tummy + P{4, 8}, tummy + P{30, -4}, tummy + P{34, -28},
                       tummy + P{0, -40}, tummy + P{-30, -22}}),
               rgb(255, 150, 150));
        P germ = tummy + P{-8, -10};
        c.blob(circle(germ, 13), pal::green, {true, false, false});
        for (int s : {-1, 1}) c.fill(circle(germ + P{s * 5.0, 3}, 3), pal::dark);
        c.popClip();
        torch(c, lens, deg, 1.15);
    } else if (room == 2) {
        // The hospital: the patient in a bed under a big red cross.
        c.fill(rect(0, 0, W, H), pal::wall);
        for (int i = 0; i < 6; ++i) c.fill(rect(i * 90.0 + 20, 0, 40, H), pal::wallStripe);
        c.fill(rect(0, 0, W, 110), pal::floor);
        redCross(c, {96, H - 92}, 62);
        P head{284, 318};
        double r = 96;
        // The bed's head frame and pillow behind the patient.
        c.blob(roundRect(118, 150, 332, 250, 40), pal::steel);
        c.blob(roundRect(140, 176, 288, 200, 28), pal::steel.lighter(0.5), {true, false, false});
        c.blob(ellipse({head.x, head.y - r * 0.55}, 150, 54), pal::white);
        drawChild(c, p, head, r, Face::Normal, false, false);
        // The blanket and the bed's frame, legs on the floor, all well inside the card's edge.
        Shape blanket = smooth({{106, 40}, {110, 170}, {192, 186}, {284, 176}, {376, 186}, {456, 170}, {460, 40}});
        c.blob(blanket, p.clothes.lighter(0.5));
        c.blob(roundRect(114, 160, 340, 34, 16), pal::white, {true, false, false});
        c.blob(roundRect(96, 40, 376, 34, 14), pal::steel);
        for (double x : {110.0, 438.0}) c.blob(rect(x, 8, 20, 40), pal::grey, {true, false, false});
        // The patient's hands resting on the blanket.
        for (int s : {-1, 1}) c.blob(circle({head.x + s * r * 0.95, 176}, r * 0.22), p.skin);
    } else {
        // The dentist: the patient smiling wide in the dentist's chair, a big tooth at the upper left.
        c.fill(rect(0, 0, W, H), rgb(215, 240, 250));
        for (int i = 0; i < 6; ++i) c.fill(rect(i * 90.0 + 20, 0, 40, H), rgb(200, 232, 246));
        c.fill(rect(0, 0, W, 110), pal::floor);
        bigTooth(c, {104, H - 120}, 1.25);
        P head{300, 320};
        double r = 94;
        Color chair = pal::teal;
        // Headrest and backrest behind the patient.
        c.blob(roundRect(head.x - 150, 90, 300, 210, 50), chair);
        c.blob(roundRect(head.x - 78, head.y - 40, 156, 110, 40), chair.darker(0.12));
        drawChild(c, p, head, r, Face::Happy, false, false);
        // The seat and armrests in front, on its pillar, their rounded ends inside the card.
        c.blob(rect(head.x - 22, 10, 44, 70), pal::steel);
        c.blob(roundRect(head.x - 172, 60, 344, 62, 30), chair);
        for (int s : {-1, 1}) c.blob(roundRect(head.x + s * 148 - 32, 112, 64, 34, 16), chair.darker(0.1));
        for (int s : {-1, 1}) c.blob(circle({head.x + s * r * 1.2, 146}, r * 0.22), p.skin);
    }
    c.popClip();
}

}  // namespace

void addMenuRecipes(Pack& pack) {
    pack.image("splash_quennet_portarit.png", kScreen, [](Canvas& c) {
        nightScene(c, 11);
        pine(c, {90, 230}, 260);
        pine(c, {680, 250}, 220);
        clinic(c, {384, 300}, 300);
        title(c, {384, 760}, 130);
    });
    pack.image("play_portrait.png", {240, 240}, [](Canvas& c) { roundButton(c, pal::green, playSymbol); })
        .bounds({160, 160}, {300, 300}, "the tap target on the splash; at (398, 236) it must stay below the title");

    pack.image("Home_Bg.png", kScreen, [](Canvas& c) {
        nightScene(c, 21);
        pine(c, {70, 250}, 300);
        pine(c, {700, 230}, 260);
        // A low roof: its snowy peak (at y 594) stays behind the play button spinning at (378, 515).
        clinic(c, {405, 200}, 420, 0.3);
    });
    for (int k = 1; k <= 3; ++k) {
        // A string of lights along the clinic's roof; each frame lights every third bulb.
        pack.image(fmt("Home_Light%d.png", k), {640, 120}, [k](Canvas& c) {
            std::vector<P> wire;
            for (int i = 0; i <= 32; ++i) {
                double t = i / 32.0;
                wire.push_back({20 + t * 600, 90 - 50 * std::sin(t * kPi * 2) * 0.5 - 20 * std::sin(t * kPi)});
            }
            c.line(wire, 4, rgb(30, 60, 40));
            const Color bulbs[] = {pal::red, pal::yellow, pal::green, pal::blue, pal::pink};
            for (int i = 0; i < 15; ++i) {
                P w = wire[static_cast<size_t>(1 + i * 2)];
                bool lit = (i + k) % 3 == 0;
                Color b = bulbs[i % 5];
                if (lit) c.fill(circle(w + P{0, -16}, 22), b.alpha(0.35));
                c.blob(ellipse(w + P{0, -16}, 9, 13), lit ? b.lighter(0.3) : b.darker(0.45), {true, false, lit});
            }
        });
    }
    // The title drops to (384, 860) and hops 15 up: drawn low in its picture, the snow on its letters stays
    // below y 895, clear of the settings panel's row of buttons at (90 .., 955) (their bottoms at about 905).
    pack.image("Home_Label.png", {620, 240}, [](Canvas& c) { title(c, {310, 66}, 128); });
    pack.image("Home_SettingPipe.png", {90, 150}, [](Canvas& c) {
        // A candy-striped pole with a snowy top.
        Shape pole = roundRect(30, 4, 30, 120, 14);
        c.blob(pole, pal::white);
        c.clip(pole);
        for (int i = -2; i < 8; ++i) c.fill(polygon({{0, i * 24.0}, {90, i * 24.0 + 30}, {90, i * 24.0 + 42}, {0, i * 24.0 + 12}}), pal::red);
        c.popClip();
        c.stroke(pole, Canvas::inkColor(), c.ink());
        c.blob(ellipse({45, 128}, 36, 16), pal::snow);
    });
    pack.image("Home_SettingThread.png", {40, 220}, [](Canvas& c) {
        // At (155, 320) it spans y 210..430; the string of lights ("Home_Light%d.png" at (405, 350)) crosses
        // x 155 at about y 362, so the bauble hangs from the string (image y 152), not from the sky.
        c.line({{20, 156}, {20, 40}}, 3, pal::white.alpha(0.9));
        c.stroke(circle({20, 152}, 5), rgb(30, 60, 40), 3);
        c.blob(circle({20, 30}, 16), pal::red);
        c.blob(rect(14, 44, 12, 8), pal::gold, {true, false, false});
    });
    pack.image("Home_Play.png", {230, 230}, [](Canvas& c) {
        roundButton(c, pal::orange, [](Canvas& cc, P m, double r) {
            for (int i = 0; i < 8; ++i) {
                double a = i * 45 * kPi / 180;
                cc.fill(circle(m + P{r * 0.86 * std::cos(a), r * 0.86 * std::sin(a)}, r * 0.07), pal::white);
            }
            playSymbol(cc, m, r * 0.95);
        });
    }).bounds({160, 160}, {280, 280}, "spins at (378, 515) between the title and the lights");

    // The settings panel items are shown at 0.8 of their height and fold out one box width + 15 apart.
    auto panel = [&](const char* name, Color face, std::function<void(Canvas&, P, double)> sym) {
        pack.image(name, {100, 124}, [face, sym](Canvas& c) { squashedButton(c, face, sym); })
            .bounds({80, 90}, {130, 160}, "a settings panel item at (90, 955): its top must stay on screen");
    };
    panel("Menu_Setting.png", pal::blue, gear);
    panel("Menu_SoundOn.png", pal::green, [](Canvas& c, P m, double r) { speaker(c, m, r, true); });
    panel("Menu_SoundOff.png", pal::grey, [](Canvas& c, P m, double r) { speaker(c, m, r, false); });
    panel("share.png", pal::orange, [](Canvas& c, P m, double r) {
        P a = m + P{-r * 0.35, 0}, b = m + P{r * 0.3, r * 0.35}, d = m + P{r * 0.3, -r * 0.35};
        c.line({b, a, d}, r * 0.1, pal::white);
        for (P q : {a, b, d}) c.blob(circle(q, r * 0.17), pal::white, {true, false, false});
    });

    pack.image("Character_Bg.png", kScreen, [](Canvas& c) {
        nightScene(c, 31, false);
        // Northern lights.
        for (int i = 0; i < 3; ++i) {
            std::vector<P> band;
            for (int k = 0; k <= 12; ++k) band.push_back({k * 64.0, 840 - i * 60 + 50 * std::sin(k * 0.7 + i)});
            c.line(band, 40 - i * 8, (i == 1 ? pal::pink : pal::mint).alpha(0.25));
        }
    });
    pack.image("Level_Bg_Santa.png", {768, 300}, [](Canvas& c) {
        // Foreground snow drift at (384, 150), drawn over the patient buttons. The lower buttons reach down to
        // y 145 at x 55..345 and 405..695: the drift, its trees and presents stay below that, so the
        // children's feet and the cards' edges show; the buttons stand on the drift.
        c.blob(smooth({{-30, -20}, {-30, 118}, {120, 132}, {200, 124}, {300, 134}, {384, 104}, {468, 134},
                       {550, 124}, {660, 132}, {800, 116}, {800, -20}}),
               pal::snow, {true, false, false});
        pine(c, {14, 4}, 140);
        pine(c, {754, 4}, 140);
        const Color box[] = {pal::red, pal::green, pal::blue};
        for (int i = 0; i < 3; ++i) {
            P b{330.0 + i * 54, 78.0 + (i % 2) * 12};
            c.blob(roundRect(b.x - 22, b.y - 22, 44, 44, 6), box[i]);
            c.fill(rect(b.x - 4, b.y - 22, 8, 44), pal::yellow);
            c.blob(ellipse(b + P{0, 24}, 10, 6), pal::yellow, {true, false, false});
        }
    });
    const char* normal[] = {"Boy1_Char1.png", "Boy2_Char1.png", "Girl1.png", "Santa1.png"};
    const char* selected[] = {"Boy1_Char2.png", "Boy2_Char2.png", "Girl2.png", "Santa2.png"};
    // Santa's button is the top-left one, Boy1's the bottom-right one.
    const auto& buttons = Patient_Pictures_Layout::Selection_Buttons;
    const Design_Point top_left = buttons[0].place, bottom_right = buttons[3].place;
    const std::string button_places =
        fmt("patient buttons sit %.0f apart at (%.0f|%.0f, %.0f|%.0f): no overlap", bottom_right.x - top_left.x,
            top_left.x, bottom_right.x, top_left.y, bottom_right.y);
    for (int n = 1; n <= 4; ++n) {
        for (bool sel : {false, true}) {
            pack.image(sel ? selected[n - 1] : normal[n - 1], {290, 310}, [n, sel](Canvas& c) {
                patientCard(c, patient(n), sel);
            }).bounds({200, 200}, {340, 340}, button_places);
        }
    }
    pack.image("Level_Home.png", {110, 110}, [](Canvas& c) {
        roundButton(c, pal::blue, [](Canvas& cc, P m, double r) {
            cc.blob(polygon({m + P{-r * 0.55, 0}, m + P{0, r * 0.5}, m + P{r * 0.55, 0}}), pal::white, {true, false, false});
            cc.blob(rect(m.x - r * 0.38, m.y - r * 0.45, r * 0.76, r * 0.5), pal::white, {true, false, false});
            cc.fill(rect(m.x - r * 0.1, m.y - r * 0.45, r * 0.2, r * 0.3), pal::blue);
        });
    });

    pack.image("Story_Bg.png", kScreen, [](Canvas& c) {
        nightScene(c, 41);
        pine(c, {60, 260}, 240);
        pine(c, {710, 280}, 200);
    });
    const char* rooms[] = {"Stomuch", "Hospital", "Dentist"};
    for (int n = 1; n <= 4; ++n)
        for (int r = 1; r <= 3; ++r)
            pack.image(fmt("Char%d_Story_%s.png", n, rooms[r - 1]), {500, 540},
                       [n, r](Canvas& c) { storyCard(c, patient(n), r); })
                .bounds({300, 300}, {600, 640},
                        fmt("the tap target drops to (%.0f, %.0f) above the back button",
                            Patient_Pictures_Layout::Story_Picture.x, Patient_Pictures_Layout::Story_Picture.y));

    // Back to patient selection, where all four patients wait: an arrow and the four faces side by side,
    // huddled so that each ear hides behind its neighbour. One picture serves every patient's room card.
    pack.image("Menu_Character.png", {232, 124}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 220, 112, 44), pal::blue);
        c.stroke(roundRect(14, 14, 204, 96, 38), Color{1, 1, 1, 0.45}, 3);
        backArrow(c, {44, 62}, 40);
        c.setInk(2.5);
        const int order[] = {1, 3, 2, 4};  // Boy1, the Girl, Boy2, Santa: the hair and the cap tell them apart
        for (int i = 0; i < 4; ++i) {
            const Patient& p = patient(order[i]);
            drawHead(c, p, childHead(p, {86.0 + i * 36, 52}, 20, Face::Happy));
        }
    }).bounds({100, 80}, {236, 150}, "back button at (650, 100): it stays on screen");

    // The rooms' leave button and the blood-pressure back button are shown at 0.8 of their height.
    pack.image("Setting_menu.png", {110, 136}, [](Canvas& c) { squashedButton(c, pal::red, backArrow); })
        .bounds({80, 90}, {140, 170}, "leave button at (90, 900), shown at 0.8 height");
    pack.image("Menu_Back.png", {110, 136}, [](Canvas& c) { squashedButton(c, pal::blue, backArrow); })
        .bounds({80, 90}, {140, 170},
                fmt("back button at (%.0f, %.0f), shown at 0.8 height", Blood_Pressure_Layout::Back_Menu.x,
                    Blood_Pressure_Layout::Back_Menu.y));

    // Stands in for the screenshot the share button writes to the writable directory.
    pack.image("Image_Save.png", {192, 256}, [](Canvas& c) {
        c.linearFill(rect(0, 0, 192, 256), {0, 256}, pal::nightDeep, {0, 0}, pal::dusk);
        snowHills(c, 60, 12, 5, pal::snow);
        clinic(c, {96, 50}, 100);
        snowflake(c, {150, 210}, 22, pal::white, 3);
    });
}

}  // namespace art
