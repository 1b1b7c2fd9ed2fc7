// Splash, home, patient selection, room selection and the frame buttons: winter-night blues.

#include <cmath>

#include "common.h"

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

// A snowy clinic house with a red cross; `door` is the centre of its door.
void clinic(Canvas& c, P base, double w) {
    double h = w * 0.62;
    c.blob(rect(base.x - w / 2, base.y, w, h), rgb(255, 236, 210));
    c.blob(polygon({{base.x - w * 0.6, base.y + h}, {base.x, base.y + h + w * 0.38}, {base.x + w * 0.6, base.y + h}}),
           rgb(200, 70, 70));
    c.fill(smooth({{base.x - w * 0.62, base.y + h - 4}, {base.x - w * 0.2, base.y + h + w * 0.22},
                   {base.x, base.y + h + w * 0.4}, {base.x + w * 0.2, base.y + h + w * 0.22},
                   {base.x + w * 0.62, base.y + h - 4}, {base.x, base.y + h + w * 0.1}}),
           pal::snow);
    c.blob(roundRect(base.x - w * 0.1, base.y, w * 0.2, h * 0.5, 8), pal::wood);
    for (int s : {-1, 1}) {
        c.blob(roundRect(base.x + s * w * 0.3 - w * 0.1, base.y + h * 0.35, w * 0.2, h * 0.28, 6), rgb(255, 220, 120));
    }
    P cross{base.x, base.y + h + w * 0.16};
    c.blob(circle(cross, w * 0.1), pal::white, {true, false, false});
    c.fill(rect(cross.x - w * 0.025, cross.y - w * 0.07, w * 0.05, w * 0.14), pal::red);
    c.fill(rect(cross.x - w * 0.07, cross.y - w * 0.025, w * 0.14, w * 0.05), pal::red);
}

void title(Canvas& c, P m, double size) {
    const char* name = "Pavrelo";
    Shape word = textShape(name, m, size);
    // Where the letters' upper edges are: the topmost letter pixel of every column.
    cairo_matrix_t ctm;
    cairo_get_matrix(c.cr(), &ctm);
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
        double a = i * 22.5 * 3.14159265 / 180, rr = (i % 2 == 0) ? r * 0.62 : r * 0.46;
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

// The room picture of room selection: the patient on a card that shows where they are going.
void storyCard(Canvas& c, const Patient& p, int room) {
    double in = c.ink() + 4;
    Shape card = roundRect(in, in, c.width() - 2 * in, c.height() - 2 * in, 40);
    c.blob(card, pal::white, {true, true, false});
    c.clip(card);
    Color wallC = room == 1 ? rgb(255, 222, 226) : room == 2 ? pal::wall : rgb(215, 240, 250);
    c.fill(rect(0, 0, c.width(), c.height()), wallC);
    c.fill(rect(0, 0, c.width(), 130), pal::floor);
    P m{c.width() / 2.0, c.height() / 2.0};
    if (room == 2) {
        // A bed with a red cross above it.
        c.blob(roundRect(60, 110, c.width() - 120.0, 110, 20), pal::white);
        c.blob(roundRect(40, 100, 40, 220, 12), pal::steel);
        c.blob(roundRect(c.width() - 80.0, 100, 40, 170, 12), pal::steel);
        c.blob(circle({m.x, c.height() - 90.0}, 48), pal::white);
        c.fill(rect(m.x - 12, c.height() - 126.0, 24, 72), pal::red);
        c.fill(rect(m.x - 36, c.height() - 102.0, 72, 24), pal::red);
        drawChild(c, p, {m.x, m.y + 30}, 70, Face::Sad, false, false);
        c.blob(roundRect(70, 60, c.width() - 140.0, 150, 30), p.clothes.lighter(0.4));
    } else if (room == 3) {
        // A big tooth and a dentist's lamp.
        P t{c.width() - 110.0, c.height() - 120.0};
        c.blob(smooth({t + P{-50, 40}, t + P{0, 55}, t + P{50, 40}, t + P{45, -20}, t + P{30, -70}, t + P{10, -30},
                       t + P{-10, -30}, t + P{-30, -70}, t + P{-45, -20}}),
               pal::white);
        c.blob(ellipse({110, c.height() - 80.0}, 70, 40), pal::yellow);
        c.line({{110, c.height() - 120.0}, {110, c.height() - 200.0}}, 12, pal::steel);
        c.blob(roundRect(60, 100, c.width() - 120.0, 90, 40), pal::teal);
        drawChild(c, p, {m.x, m.y + 20}, 78, Face::Normal, false, false);
    } else {
        // A tummy with a little ache star.
        drawChild(c, p, {m.x, m.y + 60}, 72, Face::Sad, false);
        P tum{m.x, m.y - 90};
        c.blob(smooth({tum + P{-40, 30}, tum + P{10, 45}, tum + P{45, 20}, tum + P{30, -30}, tum + P{-20, -35},
                       tum + P{-45, -5}}),
               rgb(255, 150, 170));
        c.blob(star(tum + P{60, 60}, 26, 10), pal::yellow);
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
        clinic(c, {405, 200}, 420);
    });
    for (int k = 1; k <= 3; ++k) {
        // A string of lights along the clinic's roof; each frame lights every third bulb.
        pack.image(fmt("Home_Light%d.png", k), {640, 120}, [k](Canvas& c) {
            std::vector<P> wire;
            for (int i = 0; i <= 32; ++i) {
                double t = i / 32.0;
                wire.push_back({20 + t * 600, 90 - 50 * std::sin(t * 3.14159 * 2) * 0.5 - 20 * std::sin(t * 3.14159)});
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
    pack.image("Home_Label.png", {620, 240}, [](Canvas& c) { title(c, {310, 110}, 150); });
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
                double a = i * 45 * 3.14159265 / 180;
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
    for (int n = 1; n <= 4; ++n) {
        for (bool sel : {false, true}) {
            pack.image(sel ? selected[n - 1] : normal[n - 1], {290, 310}, [n, sel](Canvas& c) {
                patientCard(c, patient(n), sel);
            }).bounds({200, 200}, {340, 340}, "patient buttons sit 350 apart at (200|550, 650|300): no overlap");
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
                .bounds({300, 300}, {600, 640}, "the tap target drops to (384, 550) above the back button");

    pack.image("Menu_Character.png", {150, 110}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 138, 98, 40), pal::blue);
        backArrow(c, {56, 55}, 46);
        drawChild(c, patient(1), {112, 66}, 16, Face::Happy, false, false);
    }).bounds({100, 80}, {200, 150}, "back button at (650, 100)");

    // The rooms' leave button and the blood-pressure back button are shown at 0.8 of their height.
    pack.image("Setting_menu.png", {110, 136}, [](Canvas& c) { squashedButton(c, pal::red, backArrow); })
        .bounds({80, 90}, {140, 170}, "leave button at (90, 900), shown at 0.8 height");
    pack.image("Menu_Back.png", {110, 136}, [](Canvas& c) { squashedButton(c, pal::blue, backArrow); })
        .bounds({80, 90}, {140, 170}, "back button at (70, 850), shown at 0.8 height");

    // Stands in for the screenshot the share button writes to the writable directory.
    pack.image("Image_Save.png", {192, 256}, [](Canvas& c) {
        c.linearFill(rect(0, 0, 192, 256), {0, 256}, pal::nightDeep, {0, 0}, pal::dusk);
        snowHills(c, 60, 12, 5, pal::snow);
        clinic(c, {96, 50}, 100);
        snowflake(c, {150, 210}, 22, pal::white, 3);
    });
}

}  // namespace art
