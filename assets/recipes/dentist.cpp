// The dentist room: background, mouth parts, eighteen teeth in their states, marks, germs, the tools
// and their hint cards, the replacement chooser and the X-ray lens.

#include <cmath>

#include "game/rooms/dentist/Dentist_Layout.h"
#include "tools.h"

namespace art {
namespace {

// Tooth n (1..9) of a row: the front teeth are biggest. Drawn crown down (the upper row); the lower row
// shows them flipped.
constexpr Size kTooth[] = {{22, 34}, {26, 40}, {32, 48}, {36, 56}, {36, 56}, {36, 56}, {32, 48}, {26, 40}, {22, 34}};

Shape toothShape(double w, double h) {
    double x0 = 2, x1 = w - 2, y0 = 2, y1 = h - 2;
    // Biting edge at the bottom, roots at the top.
    return smooth({{x0, y0}, {(x0 + x1) / 2, y0 - 1}, {x1, y0}, {x1 - 1, y1 - h * 0.35}, {x1 - w * 0.18, y1},
                   {(x0 + x1) / 2, y1 - h * 0.06}, {x0 + w * 0.18, y1}, {x0 + 1, y1 - h * 0.35}});
}

enum class ToothState { Dirty, Clean, Decayed };

void tooth(Canvas& c, ToothState s, unsigned seed) {
    double w = c.width(), h = c.height();
    c.setInk(w < 30 ? 1.8 : 2.5);
    Shape t = toothShape(w, h);
    switch (s) {
        case ToothState::Clean: c.blob(t, rgb(252, 252, 255)); break;
        case ToothState::Dirty: {
            c.blob(t, rgb(222, 196, 120));
            Noise n(seed);
            c.clip(t);
            for (int i = 0; i < 4; ++i) c.fill(circle({w * (0.5 + 0.3 * n.next()), h * (0.5 + 0.3 * n.next())}, w * 0.12), rgb(170, 130, 60, 0.7));
            c.popClip();
            break;
        }
        case ToothState::Decayed: {
            // Light grey: the room tints it (65, 55, 54), which turns it dark.
            c.blob(t, rgb(235, 235, 235), {true, false, true});
            c.fill(ellipse({w * 0.5, h * 0.4}, w * 0.22, h * 0.16), rgb(150, 150, 150));
            break;
        }
    }
}

// Crack points of broken tooth n (4..6), relative to the tooth's centre, from the room's upper-row rows;
// the lower row shows the same picture flipped.
std::vector<P> crack(int n) {
    const Dentist_Layout::Broken_Row& row = Dentist_Layout::Broken_Teeth[n - 4];
    const Design_Point centre = Dentist_Layout::Teeth[n - 1].upper;
    std::vector<P> points;
    for (const Design_Point& q : row.crack) points.push_back({q.x - centre.x, q.y - centre.y});
    return points;
}

// A germ with waving arms; `phase` 0..1 runs through one wiggle.
void germ(Canvas& c, Color col, double phase) {
    P m = c.centre();
    double wob = std::sin(phase * 2 * kPi);
    std::vector<P> body;
    for (int i = 0; i < 14; ++i) {
        double a = i * 360.0 / 14 * kPi / 180, r = (i % 2 ? 13 : 17) + 2 * std::sin(a * 3 + phase * 6.28);
        body.push_back(m + P{r * std::cos(a) * (1 + 0.08 * wob), r * std::sin(a) * (1 - 0.08 * wob)});
    }
    for (int s : {-1, 1}) c.line({m + P{s * 12.0, 0}, m + P{s * 19.0, 6 + 8 * wob * s}}, 4, col.darker(0.3));
    c.blob(smooth(body), col);
    for (int s : {-1, 1}) {
        c.fill(circle(m + P{s * 5.0, 4}, 4), pal::white);
        c.fill(circle(m + P{s * 5.0 + wob, 3.5}, 2), pal::dark);
    }
    c.curve(m + P{-5, -5}, m + P{-2, -8 - wob}, m + P{2, -8 - wob}, m + P{5, -5}, 2, pal::dark);
}

// A hint card: one picture and one word.
void hintCard(Canvas& c, const char* word, const std::function<void(Canvas&, P)>& picture) {
    c.blob(roundRect(6, 6, c.width() - 12.0, c.height() - 12.0, 26), pal::white);
    picture(c, {c.width() / 2.0, c.height() * 0.6});
    c.text(word, {c.width() / 2.0, 34}, 34, pal::night);
}

void toothIcon(Canvas& c, P m, double s, Color col) {
    c.push();
    c.translate(m + P{-s * 0.5, s * 0.6});
    c.scale(s / 36.0, -s / 36.0 * 1.1);
    c.blob(toothShape(36, 56), col);
    c.pop();
}

void addBackground(Pack& pack) {
    pack.image("Dentist_Play_Bg.png", {768, 1024}, [](Canvas& c) {
        c.fill(rect(0, 0, 768, 1024), rgb(205, 236, 240));
        for (int i = 0; i < 8; ++i) c.fill(circle({60.0 + i * 95, 980}, 22), pal::white.alpha(0.6));
        c.fill(rect(0, 0, 768, 260), rgb(160, 210, 220));
        c.blob(ellipse({384, 990}, 150, 50), pal::yellow.lighter(0.3));
    });
}

void addMouth(Pack& pack) {
    // Mouth parts, around the teeth at x 273..497, y 410..517.
    pack.image("Character_Teeth_Frame.png", {340, 220}, [](Canvas& c) {
        inDesign(c, {383, 458});
        Shape lips = both(ellipse({385, 460}, 168, 106), ellipse({385, 460}, 138, 80));
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        c.blob(lips, rgb(225, 90, 100), {true, false, true});
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
        c.clip(ellipse({385, 460}, 138, 80));
        c.fill(ellipse({385, 545}, 140, 30), rgb(250, 150, 160));
        c.fill(ellipse({385, 375}, 140, 30), rgb(250, 150, 160));
        c.popClip();
    });
    pack.image("Character_Tounge.png", {210, 90}, [](Canvas& c) {
        c.blob(ellipse({105, 40}, 96, 36), rgb(240, 110, 130));
        c.line({{105, 70}, {105, 20}}, 3, rgb(200, 80, 100));
    });
    for (int k = 1; k <= 9; ++k) {
        pack.image(fmt("Tounge%d.png", k), {140, 100}, [k](Canvas& c) {
            // The uvula swings from side to side in the gap between the rows; it hangs from behind the upper
            // teeth (their edges at about 36 here), so no stem shows between them to read as a crack.
            double swing = 10 * std::sin((k - 1) / 9.0 * 2 * kPi);
            c.blob(smooth({{64, 38}, {76, 38}, {79 + swing, 20}, {70 + swing, 8}, {61 + swing, 20}}), rgb(235, 100, 120),
                   {true, false, true});
        });
    }
    for (int k = 1; k <= 26; ++k) {
        pack.image(fmt("water_ani%d.png", k), {270, 150}, [k](Canvas& c) {
            // Water in the mouth, rising with the frame number.
            Shape mouth = ellipse({135, 75}, 132, 75);
            double level = 6 + (k - 1) * 5.2;
            c.clip(mouth);
            c.fill(rect(0, 0, 270, level), rgb(120, 190, 255, 0.75));
            std::vector<P> wave;
            for (int i = 0; i <= 27; ++i) wave.push_back({i * 10.0, level + 3 * std::sin(i * 0.9 + k)});
            c.line(wave, 3, rgb(220, 240, 255, 0.9));
            c.popClip();
        });
    }
}

void addTeeth(Pack& pack) {
    for (int n = 1; n <= 9; ++n) {
        Size s = kTooth[n - 1];
        pack.image(fmt("White_Teeth%d.png", n), s, [](Canvas& c) { tooth(c, ToothState::Clean, 0); });
        pack.image(fmt("Brown_Teeth%d.png", n), s, [n](Canvas& c) { tooth(c, ToothState::Dirty, 20 + n); });
        pack.image(fmt("Grayscale_Teeth%d.png", n), s, [](Canvas& c) { tooth(c, ToothState::Decayed, 0); })
            .bounds(s, s, "tooth pictures keep one size per tooth number; the three states share a position");
    }
}

void addBrokenTeeth(Pack& pack) {
    for (int n = 4; n <= 6; ++n) {
        Size s = kTooth[n - 1];
        const char* states[] = {"Broken_White_Teeth%d.png", "Broken_Brown_Teeth%d.png", "Broken_Gray_Teeth%d.png"};
        for (int k = 0; k < 3; ++k) {
            pack.image(fmt(states[k], n), s, [n, k](Canvas& c) {
                tooth(c, static_cast<ToothState>(k == 0 ? 1 : k == 1 ? 0 : 2), 30 + n);
                std::vector<P> line;
                for (P q : crack(n)) line.push_back(c.centre() + q);
                c.line(line, 3, rgb(90, 40, 40));
            }).bounds(s, s, "the six crack points lie inside the tooth: its size is the tooth's own");
        }
    }
}

void addExtraTeeth(Pack& pack) {
    const Color special[] = {pal::gold, pal::steel, rgb(200, 240, 255), pal::pink, pal::teal, pal::orange, pal::purple, pal::green};
    for (int k = 1; k <= 8; ++k) {
        pack.image(fmt("Extra_Teeth%d.png", k), {36, 56}, [k, special](Canvas& c) {
            c.setInk(2.5);
            c.blob(toothShape(36, 56), special[k - 1]);
            c.fill(star({18, 26}, 8, 3.5), pal::white.alpha(0.8));
        });
        pack.image(fmt("Extra_Teeth_Display%d.png", k), {150, 104}, [k, special](Canvas& c) {
            c.blob(roundRect(6, 6, 138, 92, 22), special[k - 1].lighter(0.6));
            toothIcon(c, {75, 52}, 44, special[k - 1]);
        }).bounds({100, 80}, {170, 115}, "eight choices 178 apart across and 120 apart down");
    }
    pack.image("Extra_Teeth_Display_Background.png", {440, 540}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 428, 528, 40), rgb(255, 250, 235));
    });
}

void addMarks(Pack& pack) {
    const Size green[] = {{36, 30}, {46, 38}, {46, 38}, {64, 52}, {80, 64}};  // scaled 0.8, 0.6, 0.6, 0.4, 0.3
    for (int k = 1; k <= 5; ++k) {
        pack.image(fmt("Extra_Green_Mark%d.png", k), green[k - 1], [](Canvas& c) {
            c.setInk(2);
            c.blob(ellipse(c.centre(), c.width() / 2.0 - 3, c.height() / 2.0 - 3), rgb(110, 200, 80, 0.9), {true, false, true});
        });
    }
    for (int k = 1; k <= 4; ++k) {
        pack.image(fmt("Extra_Yellow_Mark%d.png", k), {28, 24}, [k](Canvas& c) {
            c.setInk(2);
            c.blob(star(c.centre(), 12, 8, 5 + k, 0), rgb(250, 220, 60), {true, false, false});
        });
    }
    for (int k = 1; k <= 6; ++k) {
        pack.image(fmt("extra_blackmark%d.png", k), {22, 20}, [k](Canvas& c) {
            c.fill(ellipse(c.centre(), 9 - k % 2, 8), rgb(30, 20, 20));
        });
    }
}

void addHitPoints(Pack& pack) {
    pack.image("red_point.png", {16, 16}, [](Canvas& c) { c.blob(circle({8, 8}, 6), pal::red, {false, false, false}); });
    // The hit sprites' picture: brush and germ tips at scale 1 (50), green brush 25, drill and yellow
    // remover 15, joiner 10, cutter 52 x 5. The brush tip on a lower tooth must not also reach the upper
    // row (the gap between the rows is about 40).
    pack.image("black-dot.png", {50, 50}, [](Canvas& c) { c.fill(circle({25, 25}, 24), rgb(0, 0, 0)); })
        .bounds({30, 30}, {64, 64}, "scaled per tool into each tool's working point");
}

void addGerms(Pack& pack) {
    const Color germs[] = {pal::green, pal::purple, pal::orange, pal::yellow, pal::blue, pal::pink};
    for (int k = 1; k <= 6; ++k) pack.image(fmt("Germs_ipad%d.png", k), {44, 44}, [k, germs](Canvas& c) { germ(c, germs[k - 1], 0); });
    struct GermFamily {
        const char* pattern;
        Color col;
    };
    for (GermFamily f : {GermFamily{"greengerms (%d).png", pal::green}, GermFamily{"bluegerms (%d).png", pal::blue},
                         GermFamily{"pinkgerms (%d).png", pal::pink}}) {
        for (int k = 2; k <= 20; ++k)
            pack.image(fmt(f.pattern, k), {44, 44}, [f, k](Canvas& c) { germ(c, f.col, (k - 2) / 19.0); });
    }
}

// The shelf tools lie at y 130, 90 to 115 apart: no two shelf boxes may overlap, since the
// highest-numbered box wins a touch.

// A toothbrush standing on its handle, its head at `head`.
void brush(Canvas& c, P head, double len, Color bristle) {
    c.tube({{head.x, head.y - len}, {head.x, head.y - 14}}, 12, pal::blue);
    c.blob(roundRect(head.x - 11, head.y - 16, 22, 34, 6), pal::white);
    for (int i = 0; i < 4; ++i) c.line({{head.x + 6, head.y - 12 + i * 8.0}, {head.x + 14, head.y - 12 + i * 8.0}}, 4, bristle);
}

// A dental stick: a handle at the bottom, a bent shaft up to the working end drawn by `end` at `tip`. The
// shaft starts inside the handle, so nothing of it shows below the handle.
void stick(Canvas& c, P tip, Color handle, const std::function<void(Canvas&, P)>& end) {
    c.tube({{35, 40}, {35, tip.y - 60}, {tip.x, tip.y - 16}}, 10, pal::steel);
    c.blob(roundRect(22, 6, 26, 70, 10), handle);
    end(c, tip);
}

void addToothBrushes(Pack& pack) {
    pack.image("Tooth Brush1.png", {80, 200}, [](Canvas& c) { brush(c, {34, 170}, 160, pal::teal); })
        .bounds({50, 150}, {90, 240}, "shelf place (50, 130), 100 from the germ remover");
    pack.image("Tooth Brush2.png", {80, 240}, [](Canvas& c) { brush(c, {30, 200}, 196, pal::teal); })
        .bounds({60, 220}, {110, 280}, "anchored at its corner: the head is where the tip (30, 200) works");
}

void addGermsRemover(Pack& pack) {
    pack.image("Germs Remover.png", {50, 220}, [](Canvas& c) {
        c.tube({{18, 10}, {18, 170}}, 10, pal::steel);
        c.blob(circle({18, 195}, 16), pal::teal);
        for (int i = 0; i < 5; ++i) c.fill(circle({12.0 + (i % 3) * 6, 190.0 + (i / 3) * 10}, 3), pal::white);
    }).bounds({40, 200}, {90, 250}, "turned -45 in the hand: the head reaches the tip at (-125, 150)");
}

void addGreenMarkBrushes(Pack& pack) {
    pack.image("Green Mark Brush.png", {60, 200}, [](Canvas& c) { brush(c, {26, 170}, 160, pal::green); });
    pack.image("Green Mark Brush1.png", {60, 210}, [](Canvas& c) { brush(c, {15, 180}, 176, pal::green); })
        .bounds({40, 190}, {90, 240}, "anchored at its corner: the bristles are where the tip (15, 180) works");
}

void addToothCutter(Pack& pack) {
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Tooth_Cutter%d.png", k), {90, 170}, [k](Canvas& c) {
            // Pliers anchored at the bottom centre; the jaws open (1) and shut (2) 130 above the finger.
            double open = k == 1 ? 14 : 2;
            for (int s : {-1, 1}) {
                c.tube({{45 + s * 18.0, 6}, {45 + s * 10.0, 90}, {45 + s * open, 140}}, 10, pal::steel);
                c.tube({{45 + s * 18.0, 6}, {45 + s * 16.0, 60}}, 14, pal::red);
            }
            c.blob(circle({45, 96}, 7), pal::grey, {true, false, false});
        }).bounds({60, 150}, {100, 200}, "shelf place (355, 130): at most 100 wide; jaws 130 above the finger");
    }
}

void addYellowMarkRemover(Pack& pack) {
    pack.image("Yellow_Mark_Remover.png", {70, 210}, [](Canvas& c) {
        stick(c, {15, 190}, pal::yellow, [](Canvas& cc, P t) { cc.blob(polygon({t + P{-6, -10}, t + P{8, -8}, t + P{0, 12}}), pal::steel); });
    }).bounds({60, 190}, {100, 240}, "turned -45 in the hand: its hook reaches the tip at (-148, 120)");
}

void addBlackMarkDrill(Pack& pack) {
    pack.image("Black Mark Drill.png", {70, 210}, [](Canvas& c) {
        // A dentist's drill: a hose into a thick handpiece with grip rings, an angled head, and a short
        // striped burr at the working end.
        c.tube({{38, 0}, {40, 20}}, 12, pal::grey);
        c.tube({{40, 14}, {40, 120}, {22, 176}}, 20, rgb(215, 220, 230));
        for (int i = 0; i < 3; ++i) c.fill(roundRect(30, 40.0 + i * 16, 20, 8, 3), pal::purple);
        c.blob(roundRect(12, 170, 24, 16, 6), rgb(215, 220, 230));
        c.tube({{18, 184}, {15, 200}}, 7, pal::gold);
        for (int i = 0; i < 3; ++i) c.line({{12, 188.0 + i * 4}, {20, 190.0 + i * 4}}, 1.5, pal::dark);
    }).bounds({60, 190}, {100, 240}, "turned -45 in the hand: its burr reaches the tip at (-148, 120)");
}

void addToothJoiner(Pack& pack) {
    pack.image("Tooth Joiner.png", {70, 225}, [](Canvas& c) {
        // A mending pen: its nib glows blue where it seals the crack.
        stick(c, {35, 207}, pal::orange, [](Canvas& cc, P t) {
            cc.fill(circle(t, 14), rgb(150, 220, 255, 0.45));
            cc.blob(circle(t, 8), rgb(180, 235, 255));
            cc.fill(circle(t + P{-2, 2}, 3), pal::white);
        });
    }).bounds({60, 200}, {100, 250}, "turned -45 in the hand: its nib reaches the tip at (-148, 145)");
}

void addWaterTools(Pack& pack) {
    // Water shower: lies at (-20, 118) turned 25 degrees, picked up at (32, 387); in the hand it hangs from
    // the finger at (0.3, 0.85) and sprays from its head up and to the right of the finger. The picture is
    // wide so that, lying down, only its head and the start of its handle reach into the screen, inside the
    // touch area: a child reaches for the head.
    pack.image("Water_Shower.png", {810, 620}, [](Canvas& c) {
        c.tube({{287, 21}, {237, 217}, {217, 397}, {243, 497}}, 16, rgb(200, 210, 220));
        c.tube({{243, 487}, {327, 582}}, 26, pal::steel);
        c.blob(ellipse({349, 597}, 34, 18), pal::steel);
        for (int i = 0; i < 4; ++i) c.fill(circle({335.0 + i * 9, 605.0 - i * 3}, 3), pal::blue);
    }).bounds({790, 600}, {830, 640}, "hangs from the finger at (0.3, 0.85), its head at (+120, +86); lying down, "
                                      "only its head shows, inside the touch area at (32, 387)");
    // Water saver: stands at (762, 82), picked up at (705, 332); in the hand its tip is under the finger.
    pack.image("Water_Saver.png", {260, 560}, [](Canvas& c) {
        // The hose leaves the nozzle to the right, off the screen's edge, clear of the shelf's joiner.
        c.tube({{78, 512}, {96, 470}, {170, 430}, {258, 410}}, 18, rgb(200, 210, 220));
        c.blob(roundRect(66, 500, 24, 56, 8), pal::teal);
    }).bounds({200, 480}, {320, 640}, "its tip is at (0.3, 0.95); in its resting place the tip is at the hit area");
    pack.image("Color_Bottle_Color.png", {160, 150}, [](Canvas& c) {
        // Only a touch area (hidden in the room): big enough for a finger on the shower's handle.
        c.blob(roundRect(40, 6, 80, 120, 20), pal::blue.alpha(0.6));
        c.blob(rect(64, 120, 32, 24), pal::grey);
    }).bounds({120, 120}, {200, 200}, "the touch areas of the water shower and saver");
}

void addHintCards(Pack& pack) {
    struct Hint {
        const char* name;
        const char* word;
        std::function<void(Canvas&, P)> picture;
    };
    const Hint hints[] = {
        {"hint8.png", "Brush", [](Canvas& c, P m) { toothIcon(c, m, 70, pal::white); }},
        {"Hint_Image7.png", "Germs", [](Canvas& c, P m) {
             // The germ is drawn about the canvas centre: twice its size, that centre lands on m.
             c.push();
             c.translate(m - c.centre() * 2.4);
             c.scale(2.4, 2.4);
             c.setInk(1.8);
             germ(c, pal::green, 0.2);
             c.pop();
         }},
        {"Hint_Image5.png", "Scrub", [](Canvas& c, P m) {
             toothIcon(c, m, 70, pal::white);
             c.fill(ellipse(m + P{0, 4}, 18, 14), rgb(110, 200, 80));
         }},
        {"Hint_Image2.png", "Pull", [](Canvas& c, P m) {
             toothIcon(c, m + P{0, 10}, 60, pal::white);
             c.blob(arrowRight(m + P{50, 10}, 50, 12, 20), pal::orange);
         }},
        {"Hint_Image3.png", "Scrape", [](Canvas& c, P m) {
             toothIcon(c, m, 70, pal::white);
             c.blob(star(m + P{0, 4}, 16, 10, 6, 0), rgb(250, 220, 60));
         }},
        {"Hint_Image6.png", "Drill", [](Canvas& c, P m) {
             toothIcon(c, m, 70, pal::white);
             c.fill(circle(m + P{0, 4}, 10), rgb(30, 20, 20));
         }},
        {"Hint_Image8.png", "Fix", [](Canvas& c, P m) {
             toothIcon(c, m, 70, pal::white);
             c.line({m + P{-20, 4}, m + P{-8, 0}, m + P{4, 8}, m + P{20, 2}}, 4, pal::red);
         }},
    };
    for (const Hint& h : hints) {
        pack.image(h.name, {190, 200}, [h](Canvas& c) { hintCard(c, h.word, h.picture); })
            .bounds({140, 140}, {220, 240}, "the hint card at (672, 440), right of the mouth");
    }
}

void addXRayLens(Pack& pack) {
    // X-ray lens: the lens is drawn with (one minus destination colour, zero) and must be opaque; the
    // frame is anchored at (0.6, 0.157), the lens's centre.
    pack.image("111111111.png", {170, 170}, [](Canvas& c) { c.fill(rect(0, 0, 170, 170), rgb(160, 215, 255)); })
        .bounds({120, 120}, {220, 220}, "at scale 0.8 it must cover both rows of teeth when held above y 410");
    pack.image("xrayimage.png", {300, 660}, [](Canvas& c) {
        P lens{180, 103.6};
        c.tube({{180, 210}, {170, 420}, {150, 650}}, 26, pal::dark);
        Shape outer = roundRect(lens.x - 103, lens.y - 103, 206, 206, 22), inner = rect(lens.x - 85, lens.y - 85, 170, 170);
        c.blob(outer, pal::steel);
        c.erase(inner);
        c.stroke(inner, Canvas::inkColor(), c.ink());
    }).bounds({300, 660}, {300, 660}, "anchored at (0.6, 0.157), where its window is: the size fixes that point");
}

void addWaterDrop(Pack& pack) {
    pack.image("waterdrop11_ipad.png", {32, 32}, [](Canvas& c) {
        c.fill(smooth({{16, 30}, {25, 14}, {16, 3}, {7, 14}}), rgb(200, 230, 255));
    });
}

}  // namespace

void addDentistRecipes(Pack& pack) {
    addBackground(pack);
    addMouth(pack);
    addTeeth(pack);
    addBrokenTeeth(pack);
    addExtraTeeth(pack);
    addMarks(pack);
    addHitPoints(pack);
    addGerms(pack);
    addToothBrushes(pack);
    addGermsRemover(pack);
    addGreenMarkBrushes(pack);
    addToothCutter(pack);
    addYellowMarkRemover(pack);
    addBlackMarkDrill(pack);
    addToothJoiner(pack);
    addWaterTools(pack);
    addHintCards(pack);
    addXRayLens(pack);
    addWaterDrop(pack);
}

}  // namespace art
