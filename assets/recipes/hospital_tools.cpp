// The hospital tools that follow the finger. Each picture is laid out around the anchor and the offsets
// the room uses, so that the tool's working end is where the room tests it.

#include <cmath>

#include "tools.h"
#include "game/rooms/hospital/Hospital_Layout.h"

namespace art {
namespace {

// A point along a line from a to b.
P along(P a, P b, double t) { return a + (b - a) * t; }

// The ECG trace of the heartbeat monitor, in screen coordinates of the monitor picture.
double ecg(double t) {
    double beat = std::fmod(t * 2.0, 1.0);
    if (beat < 0.30) return 0;
    if (beat < 0.36) return (beat - 0.30) / 0.06 * 0.25;
    if (beat < 0.40) return 0.25 - (beat - 0.36) / 0.04 * 0.6;
    if (beat < 0.46) return -0.35 + (beat - 0.40) / 0.06 * 1.35;
    if (beat < 0.52) return 1.0 - (beat - 0.46) / 0.06 * 1.2;
    if (beat < 0.56) return -0.2 + (beat - 0.52) / 0.04 * 0.2;
    if (beat > 0.68 && beat < 0.80) return 0.2 * std::sin((beat - 0.68) / 0.12 * kPi);
    return 0;
}

// Drink colour n (1..12) of the energy drip and the injection, from the room's colour table.
Color drinkColour(int n) {
    const Hospital_Layout::Colour& c = Hospital_Layout::Drink_Colours[static_cast<std::size_t>(n - 1)];
    return rgb(c.r, c.g, c.b);
}

void addXRay(Pack& pack) {
    // X-ray: the frame hangs 150 left of the finger; the blend picture inside it is drawn with
    // (one minus destination colour, zero), so it must be opaque everywhere or it blackens the room.
    pack.image("XRay_Frame.png", {260, 320}, [](Canvas& c) {
        Shape outer = roundRect(4, 4, 252, 312, 24), inner = roundRect(26, 26, 208, 268, 10);
        c.blob(outer, pal::steel);
        c.erase(inner);
        c.stroke(inner, Canvas::inkColor(), c.ink());
        for (int i = 0; i < 3; ++i) c.blob(circle({70.0 + i * 60, 305}, 5), i == 1 ? pal::green : pal::white, {false, false, false});
    });
    // The blend gives (one minus what lies under) times this picture, channel by channel, so a bone (white)
    // shows the patient inverted at full strength and the dark blue ground the same inverted colour dimmed:
    // the skeleton is the bright part of the view over anything the patient wears.
    pack.image("XRay_Blend_Blue.png", {236, 296}, [](Canvas& c) {
        const Color ground = rgb(40, 60, 110), bone = rgb(255, 255, 255);
        c.fill(rect(0, 0, 236, 296), ground);
        const double mid = 118;
        // Skull and jaw at the top.
        c.fill(ellipse({mid, 262}, 30, 26), bone);
        c.fill(ellipse({mid, 236}, 18, 10), bone);
        for (int s : {-1, 1}) c.fill(ellipse({mid + s * 11.0, 262}, 8, 9), ground);  // eye sockets
        // Spine: vertebrae from the neck to the hips.
        for (double y = 218; y > 70; y -= 13) c.fill(roundRect(mid - 8, y - 10, 16, 10, 3), bone);
        // Collarbones, ribs and the pelvis, mirrored about the spine.
        for (int s : {-1, 1}) {
            c.line({{mid, 204}, {mid + s * 40.0, 210}, {mid + s * 78.0, 202}}, 8, bone);
            for (int r = 0; r < 5; ++r) {
                const double y = 190 - r * 18.0, w = 70 - r * 6.0;
                c.line({{mid + s * 8.0, y}, {mid + s * w * 0.6, y + 6}, {mid + s * w, y - 10}, {mid + s * w * 0.8, y - 22}}, 6, bone);
            }
            c.fill(ellipse({mid + s * 34.0, 52}, 32, 22), bone);
            c.fill(ellipse({mid + s * 30.0, 48}, 12, 9), ground);
            // Upper arms and thigh bones reaching the picture's edges.
            c.line({{mid + s * 82.0, 200}, {mid + s * 96.0, 110}}, 10, bone);
            c.line({{mid + s * 40.0, 36}, {mid + s * 48.0, 0}}, 12, bone);
        }
    })
        .bounds({200, 260}, {256, 316}, "inside the X-ray frame; opaque, as its blend replaces what lies under it");
}

void addStethoscope(Pack& pack) {
    // Stethoscope: anchored at (0.5, 0.9), so the chest piece sits under the finger at the top.
    pack.image("Stethoscope_Move.png", {150, 260}, [](Canvas& c) {
        P chest{75, 222};
        c.tube({chest + P{0, -20}, {75, 150}, {75, 120}}, 9, pal::blue);
        for (int s : {-1, 1}) {
            c.tube({{75, 120}, {75 + s * 40.0, 90}, {75 + s * 48.0, 30}}, 7, pal::dark);
            c.blob(circle({75 + s * 48.0, 22}, 9), pal::grey);
        }
        c.blob(circle(chest, 28), pal::steel);
        c.fill(circle(chest, 15), pal::grey.darker(0.15));
    }).bounds({100, 200}, {200, 320}, "hangs under the finger; its box must reach the heart target");
}

void addHeartMonitor(Pack& pack) {
    // Heartbeat monitor at (620, 325); the reading label stands at (535, 325), on the screen's left.
    for (int k = 1; k <= 29; ++k) {
        pack.image(fmt("Tv_Screen%d_Anim.png", k), {290, 190}, [k](Canvas& c) {
            c.blob(roundRect(4, 4, 282, 182, 22), pal::steel);
            Shape screen = roundRect(18, 18, 254, 154, 12);
            c.fill(screen, rgb(10, 40, 30));
            c.clip(screen);
            for (int g = 0; g < 6; ++g) c.line({{150.0 + g * 24, 18}, {150.0 + g * 24, 172}}, 1, rgb(30, 90, 60));
            // The sweep: the trace is drawn up to the head, which moves right frame by frame.
            double head = (k - 1) / 28.0;
            std::vector<P> trace;
            for (int i = 0; i <= 120; ++i) {
                double t = i / 120.0;
                if (t > head) break;
                trace.push_back({150 + t * 118, 95 + 55 * ecg(t)});
            }
            if (trace.size() > 1) c.line(trace, 4, rgb(90, 255, 140));
            if (!trace.empty()) c.fill(circle(trace.back(), 6), rgb(200, 255, 210));
            c.popClip();
            bool beat = std::fmod(head * 2.0, 1.0) > 0.40 && std::fmod(head * 2.0, 1.0) < 0.6;
            c.blob(heart({250, 150}, beat ? 26 : 18), pal::red, {false, false, false});
        });
    }
}

void addShockPaddles(Pack& pack) {
    // Shock paddles, anchored at (0.15, 0.9): the finger is on the left plate; the right plate is 95 to
    // its right, the distance between the two circles.
    for (int k = -1; k <= 1; ++k) {
        const char* name = k < 0 ? "Shock_Move.png" : k == 0 ? "Shock_Electric_Light0.png" : "Shock_Electric_Light1.png";
        pack.image(name, {230, 200}, [k](Canvas& c) {
            P left{34.5, 168}, right{129.5, 168};
            if (k < 0) {
                c.tube({{34.5, 110}, {60, 40}, {150, 30}, {200, 60}, {129.5, 110}}, 8, pal::dark);
                for (P p : {left, right}) {
                    c.blob(roundRect(p.x - 16, 90, 32, 60, 10), pal::dark);
                    c.blob(circle(p, 30), pal::steel);
                    c.fill(circle(p, 16), pal::orange);
                }
            } else {
                double size = k == 0 ? 0.35 : 1.0;
                for (P p : {left, right}) {
                    for (int i = 0; i < 6; ++i) {
                        double a = i * 60 * kPi / 180 + 0.3;
                        P tip = p + P{std::cos(a) * 44 * size, std::sin(a) * 44 * size};
                        c.line({p + P{std::cos(a) * 20, std::sin(a) * 20}, along(p, tip, 0.6) + P{6, -4}, tip}, 5,
                               pal::yellow.alpha(k == 0 ? 0.6 : 1));
                    }
                }
                if (k == 1) c.line({left, {60, 180}, {85, 156}, {105, 180}, right}, 7, rgb(255, 255, 170));
            }
        }).bounds({150, 120}, {300, 260}, "must overlap both shock circles (95 apart) with the finger right of x 230");
    }
}

void addEnergyDrip(Pack& pack) {
    // Energy drip stand: bottle and label at (62, 570), the liquid at (90, 523), the fixed tube at (45, 365).
    pack.image("Energy_Bottle.png", {170, 200}, [](Canvas& c) {
        c.line({{10, 192}, {113, 192}, {113, 110}}, 6, pal::grey);
        c.blob(smooth({{63, 100}, {163, 100}, {165, 30}, {113, 4}, {61, 30}}), pal::glass.alpha(0.8), {true, false, true});
        c.blob(roundRect(103, 96, 20, 14, 4), pal::grey, {true, false, false});
    });
    for (int k = 1; k <= 9; ++k) {
        // The drink inside the drip bag, tinted with its colour: light tones only, so the tint shows, with
        // a shine, a surface line and bubbles that read as liquid; the level falls frame by frame as the
        // drip runs and a drop falls from the bag's neck.
        pack.image(fmt("Energy_Bottle%d_Animation.png", k), {84, 84}, [k](Canvas& c) {
            Shape bag = smooth({{4, 80}, {80, 80}, {82, 26}, {42, 2}, {2, 26}});
            double level = 80 - (k - 1) * 9.0;
            c.clip(bag);
            c.fill(rect(0, 0, 84, level), rgb(250, 250, 250));
            c.fill(rect(0, 0, 84, std::min(level, 22.0)), rgb(228, 228, 228));
            c.fill(rect(58, 0, 10, level), rgb(255, 255, 255));
            c.fill(rect(14, 0, 6, level), rgb(255, 255, 255, 0.9));
            for (int i = 0; i < 4; ++i) {
                P b{24.0 + i * 12, 12.0 + ((i * 17 + k * 9) % 60)};
                if (b.y + 4 > level) continue;
                c.fill(circle(b, 3.5 - (i % 2)), pal::white);
                c.stroke(circle(b, 3.5 - (i % 2)), rgb(210, 210, 210), 1.2);
            }
            // The surface, a light curve across the bag at the level.
            c.curve({0, level - 3}, {28, level + 1}, {56, level + 1}, {84, level - 3}, 2.5, rgb(205, 205, 205));
            c.popClip();
            // The liquid's edge along the bag, below the surface.
            c.clip(rect(0, 0, 84, level));
            c.stroke(bag, rgb(215, 215, 215), 2);
            c.popClip();
        });
    }
    for (int k = 0; k <= 12; ++k) {
        pack.image(fmt("EnergyBottle%d_Clipart.png", k), {170, 200}, [k](Canvas& c) {
            P m{113, 50};
            c.blob(roundRect(m.x - 28, m.y - 22, 56, 44, 10), pal::white, {true, false, false});
            if (k == 0) {
                c.blob(polygon({m + P{4, 16}, m + P{-10, -2}, m + P{0, -2}, m + P{-6, -16}, m + P{10, 4}, m + P{0, 4}}),
                       pal::yellow, {true, false, false});
            } else {
                Color col = drinkColour(k);
                c.blob(circle(m + P{0, -3}, 13), col, {true, false, true});
                c.fill(ellipse(m + P{6, 13}, 7, 3.5), pal::green);
            }
        });
    }
    pack.image("Energy_Bottle_Pipe_Fix.png", {100, 240}, [](Canvas& c) {
        c.blob(roundRect(84, 190, 20, 40, 6), pal::glass, {true, false, false});
        c.tube({{94, 190}, {90, 150}, {40, 110}, {45, 10}}, 10, rgb(240, 240, 240));
    });
    pack.image("Energy_Bottle_Pipe_Move.png", {220, 160}, [](Canvas& c) {
        // Anchored at (0.99, 0.7): the tube ends at the needle under the finger.
        c.setInk(2.5);
        c.tube({{6, 8}, {60, 40}, {140, 130}, {212, 112}}, 14, rgb(240, 240, 240));
    });
    for (int k = 0; k <= 1; ++k) {
        pack.image(fmt("Energy_Bottle_Needle%d.png", k), {70, 50}, [k](Canvas& c) {
            // Anchored at (1, 0): the point of the needle is the bottom-right corner.
            c.line({{30, 26}, {68, 2}}, 3, pal::grey.darker(0.3));
            c.blob(roundRect(4, 22, 34, 22, 6), pal::teal, {true, false, true});
            if (k == 1) c.blob(roundRect(20, 4, 44, 22, 6), pal::white.alpha(0.95), {true, false, false});
        });
    }
}

void addThermometer(Pack& pack) {
    // Thermometer, anchored at (0.15, 0.9): the tip is under the finger, the body runs down-right along
    // the reading label, which the room turns 45 degrees clockwise and draws (+103, -103) from the finger
    // while it is carried and (+95, -95) from the anchor once it sits in the mouth. The display's window is
    // centred between those two places and long and tall enough that every reading lies on it.
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Thermometer_Move%d.png", k), {200, 200}, [k](Canvas& c) {
            P tip{30, 180}, end{170, 40};
            c.blob(capsule(tip + P{8, -8}, end, 27), pal::white);
            c.blob(circle(tip + P{6, -6}, 12), k == 2 ? pal::red : pal::steel);
            c.push();
            c.translate({129, 81});
            c.rotate(-45);  // counter-clockwise by -45 in the y-up canvas: down-right, as the label turns
            c.blob(roundRect(-50, -22, 100, 44, 8), k == 2 ? rgb(200, 255, 200) : rgb(190, 210, 200), {true, false, false});
            c.pop();
        }).bounds({150, 150}, {260, 260}, "the reading label is drawn (+95, -95) from the finger, on the display");
    }
}

void addPlucker(Pack& pack) {
    // Plucker, hanging from the finger by its top edge: the tips are 270 below it.
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Plucker_Craker_Remover%d.png", k), {80, 290}, [k](Canvas& c) {
            double spread = k == 1 ? 20 : 3;
            for (int s : {-1, 1})
                c.blob(polygon({{40 + s * 3.0, 284}, {40 + s * 16.0, 280}, {40 + s * (spread + 5), 20}, {40 + s * spread, 14}}),
                       pal::steel, {true, false, true});
            c.blob(roundRect(24, 236, 32, 48, 8), pal::blue, {true, false, false});
        }).bounds({50, 280}, {120, 320}, "the tip hit point is 270 below the finger; the tips must reach it");
    }
}

void addBloodSample(Pack& pack) {
    // Blood sample syringe, anchored at (1, 0): plunger at the bottom-right corner under the finger; the
    // needle point at (-130, +175) from it, where the circle is when the syringe snaps on.
    for (int k = 1; k <= 18; ++k) {
        pack.image(fmt("TakeBlood%d_Animation.png", k), {200, 220}, [k](Canvas& c) {
            P back{192, 10}, point{70, 175};
            double ang = std::atan2(point.y - back.y, point.x - back.x) * 180 / kPi;
            double len = std::hypot(point.x - back.x, point.y - back.y);
            c.push();
            c.translate(back);
            c.rotate(ang);
            // Along +x from the plunger to the needle.
            c.blob(rect(0, -16, 10, 32), pal::steel, {true, false, false});
            c.blob(rect(8, -4, 40, 8), pal::steel, {true, false, false});
            Shape barrel = roundRect(48, -18, 100, 36, 6);
            c.blob(barrel, pal::glass, {true, false, true});
            double fill = (k - 1) / 17.0;
            c.fill(rect(148 - 98 * fill, -15, 98 * fill, 30), pal::blood);
            c.stroke(barrel, Canvas::inkColor(), c.ink());
            c.blob(rect(44, -24, 8, 48), pal::steel, {true, false, false});
            c.line({{148, 0}, {len, 0}}, 4, pal::grey.darker(0.3));
            c.pop();
        }).bounds({160, 190}, {260, 280}, "its needle point lands on the circle at (+130, -175) from the corner");
    }
}

void addCotton(Pack& pack) {
    pack.image("Cotton1_Injury_Cleaner.png", {90, 80}, [](Canvas& c) { tool::cotton(c, c.centre(), 84, false); });
    pack.image("Cotton2_Injury_Cleaner.png", {90, 80}, [](Canvas& c) { tool::cotton(c, c.centre(), 84, true); });
}

void addEyeDrop(Pack& pack) {
    // Eye-drop bottle, lying with its nozzle to the left: the room turns it to -30 degrees so the nozzle
    // points down-left at the hidden drop (-65, -50) from the finger.
    pack.image("EyeDrop_Bottle_Move.png", {180, 80}, [](Canvas& c) {
        c.blob(roundRect(70, 10, 104, 60, 16), rgb(120, 200, 240));
        c.blob(roundRect(86, 22, 64, 36, 6), pal::white, {true, false, false});
        c.blob(polygon({{72, 24}, {72, 56}, {10, 44}, {10, 36}}), pal::white);
    }).bounds({150, 60}, {220, 110}, "its nozzle must reach toward the drop 82 units from the finger");
    pack.image("EyeDrop_Drop_Move.png", {24, 32}, [](Canvas& c) {
        c.blob(smooth({{12, 30}, {19, 14}, {12, 2}, {5, 14}}), rgb(110, 190, 255), {true, false, true});
    });
}

void addInjection(Pack& pack) {
    // Injection: every part is anchored at its bottom centre, the needle point at the bottom. The finger is
    // 150 above the point; the medicine starts 65 above it and the plunger 75 above it (pushed down 75).
    for (int k = 1; k <= 2; ++k) {
        pack.image(fmt("Injection_Niddle%d.png", k), {80, 240}, [k](Canvas& c) {
            c.line({{40, 2}, {40, 62}}, 4, pal::grey.darker(0.3));
            if (k == 2) c.blob(smooth({{40, 8}, {45, -2}, {40, -8}, {35, -2}}), rgb(110, 190, 255), {true, false, false});
            c.blob(rect(34, 58, 12, 8), pal::grey, {true, false, false});
            c.stroke(roundRect(16, 62, 48, 168, 6), Canvas::inkColor(), c.ink());
            for (int i = 0; i < 6; ++i) c.line({{16, 90.0 + i * 22}, {28, 90.0 + i * 22}}, 2, pal::dark);
            c.blob(roundRect(4, 222, 72, 10, 4), pal::steel, {true, false, false});
        });
    }
    pack.image("Injection_ColorBack.png", {80, 240}, [](Canvas& c) { c.fill(rect(18, 64, 44, 164), rgb(236, 246, 255)); });
    pack.image("Injection_Color.png", {40, 150}, [](Canvas& c) { c.fill(roundRect(2, 0, 36, 150, 4), rgb(250, 250, 250)); })
        .bounds({30, 120}, {48, 160}, "the medicine column between 65 above the point and the plunger");
    pack.image("Injection_Push.png", {60, 230}, [](Canvas& c) {
        c.fill(rect(10, 0, 40, 14), rgb(60, 60, 70));
        c.blob(rect(25, 12, 10, 206), pal::steel, {true, false, false});
        c.blob(roundRect(2, 214, 56, 14, 5), pal::steel, {true, false, false});
    });
    for (int k = 0; k <= 12; ++k) {
        pack.image(fmt("Injection%d_Imoji.png", k), {80, 240}, [k](Canvas& c) {
            P m{40, 140};
            Color col = k == 0 ? pal::white : drinkColour(k).lighter(0.4);
            c.blob(circle(m, 15), col, {true, false, false});
            c.fill(circle(m + P{-5, 3}, 2.5), pal::dark);
            c.fill(circle(m + P{5, 3}, 2.5), pal::dark);
            c.curve(m + P{-6, -4}, m + P{-2, -9}, m + P{2, -9}, m + P{6, -4}, 2, pal::dark);
        });
    }
    pack.image("Intersect_Point.png", {20, 20}, [](Canvas& c) { c.fill(circle(c.centre(), 8), pal::red.alpha(0.6)); })
        .bounds({10, 10}, {40, 40}, "the needle's hit point");
}

void addPlaster(Pack& pack) {
    pack.image("Plaster_Move.png", {110, 50}, [](Canvas& c) { tool::plasterStrip(c, c.centre(), 100, 40, rgb(250, 200, 160), 0); });
    for (int k = 1; k <= 20; ++k) {
        // The sticker laid on the hand plaster with plaster colour k, at the plaster's middle.
        pack.image(fmt("Plaster_Imoji%d.png", k), {36, 36}, [k](Canvas& c) { tool::plasterSticker(c, c.centre(), 33, k); });
    }
}

void addTissue(Pack& pack) {
    pack.image("Tisue_Move.png", {110, 100}, [](Canvas& c) { tool::tissue(c, c.centre(), 96); });
    pack.image("Tisue_Intersect.png", {30, 30}, [](Canvas& c) { c.fill(circle(c.centre(), 12), pal::white.alpha(0.5)); })
        .bounds({16, 16}, {48, 48}, "hit point of the tissue and of the syrup spoon's bowl");
}

void addSyrupSpoon(Pack& pack) {
    // Syrup spoon, shown mirrored and anchored at (1, 0.5): the handle ends under the finger, the bowl is
    // at (-140, -80) from it, where the spoon's hit point is tested against the mouth.
    for (bool full : {true, false}) {
        pack.image(full ? "Sirup_Spoon_Fill.png" : "Sirup_Spoon_Empty.png", {200, 220}, [full](Canvas& c) {
            c.mirrorX();
            P handle{196, 110}, bowl{60, 30};
            c.tube({handle, along(handle, bowl, 0.75)}, 12, pal::steel);
            c.blob(ellipse(bowl, 34, 22), pal::steel);
            if (full) c.blob(ellipse(bowl + P{0, 2}, 26, 15), rgb(190, 70, 50), {false, false, true});
        }).bounds({160, 180}, {260, 280}, "the bowl must reach the spoon's hit point at (-140, -80)");
    }
}

void addPills(Pack& pack) {
    const Color pills[] = {pal::red, pal::blue, pal::yellow, pal::green, pal::pink, pal::orange};
    for (int k = 1; k <= 6; ++k) {
        pack.image(fmt("Pills_%d.png", k), {30, 22}, [k, pills](Canvas& c) {
            c.blob(capsule({9, 11}, {21, 11}, 7), pal::white, {true, false, false});
            c.clip(rect(0, 0, 15, 22));
            c.fill(capsule({9, 11}, {21, 11}, 6), pills[k - 1]);
            c.popClip();
        }).bounds({16, 12}, {36, 28}, "six loose pills lie 22-25 apart beside the pill bottle");
    }
}

}  // namespace

void addHospitalToolRecipes(Pack& pack) {
    addXRay(pack);
    addStethoscope(pack);
    addHeartMonitor(pack);
    addShockPaddles(pack);
    addEnergyDrip(pack);
    addThermometer(pack);
    addPlucker(pack);
    addBloodSample(pack);
    addCotton(pack);
    addEyeDrop(pack);
    addInjection(pack);
    addPlaster(pack);
    addTissue(pack);
    addSyrupSpoon(pack);
    addPills(pack);
}

}  // namespace art
