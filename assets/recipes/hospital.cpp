// The hospital room: background, shelf, tool buttons, hints, the checklist card and the ailments.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools.h"
#include "game/rooms/hospital/Hospital_Layout.h"

namespace art {
namespace {

constexpr Size kScreen{768, 1024};

// Tool buttons: shelf places are 230 apart on pages 1-4 and 200 apart on page 5, so a button is at most
// 140 wide there and 124 on page 5; at most 150 tall so that y 90 + 75 stays under the page buttons at 225.
constexpr Size kToolButton{140, 140};
constexpr Size kToolButtonPage5{124, 124};

void badge(Canvas& c, Color face) {
    double r = std::min(c.width(), c.height()) / 2.0 - c.ink() - 1;
    c.blob(circle(c.centre(), r), face, {true, true, false});
    c.stroke(circle(c.centre(), r * 0.86), Color{1, 1, 1, 0.6}, 3);
}

void dashedRing(Canvas& c, P m, double r, Color col, double width, int dashes) {
    for (int i = 0; i < dashes; ++i) {
        double a0 = i * 2 * kPi / dashes, a1 = a0 + kPi / dashes;
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), m.x, m.y, r, a0, a1);
        cairo_set_source_rgba(c.cr(), col.r, col.g, col.b, col.a);
        cairo_set_line_width(c.cr(), width);
        cairo_stroke(c.cr());
    }
}

// Skin showing through, so that a wound reads on any clothes (Santa's red suit too).
constexpr Color kGrazedSkin = rgb(255, 214, 186);
constexpr Color kBlood = rgb(214, 38, 48), kBloodDark = rgb(140, 16, 28);
// Sore skin around a cut or where a splinter went in.
constexpr Color kRedness = rgb(236, 110, 110);

// A splinter: a thin sliver of wood stuck into the skin by its sharp tip (at -x before turning), its
// broken-off end light raw wood. A soft shadow under the part that stands out of the skin and a little
// redness where the tip went in; tan wood and a dark outline, so that it stays apart from a red wound
// lying under it.
constexpr Color kWood = rgb(196, 136, 72), kWoodGrain = rgb(150, 96, 46), kRawWood = rgb(246, 222, 168);

void splinter(Canvas& c, double angle, double len) {
    const double half = len / 2, w = 4.8;  // w: half the width at the broken end
    c.push();
    c.translate(c.centre());
    c.rotate(angle);
    const P tip{-half, 0};
    c.push();
    c.translate(tip);
    c.scale(1, 0.7);
    c.radialFill(circle({0, 0}, 6), {0, 0}, 6, kRedness.alpha(0.75), kRedness.alpha(0));
    c.pop();
    // The shadow falls down and to the right on the screen, whichever way the sliver lies, and widens
    // toward the raised end.
    const double turn = -angle * kPi / 180;
    const P drop = P{2.0 * std::cos(turn) + 2.5 * std::sin(turn), 2.0 * std::sin(turn) - 2.5 * std::cos(turn)};
    c.fill(polygon({tip, P{half - 1, w} + drop, P{half, 0} + drop, P{half - 1, -w} + drop}), Canvas::inkColor().alpha(0.25));
    // Slightly uneven edges, as split wood has, and a jagged break at the wide end.
    const Shape sliver = polygon({tip, {-half * 0.5, w * 0.42}, {0, w * 0.72}, {half * 0.5, w * 0.86}, {half - 1.5, w},
                                  {half, w * 0.4}, {half - 1.5, 0}, {half + 0.5, -w * 0.5}, {half - 1, -w},
                                  {half * 0.45, -w * 0.84}, {-half * 0.1, -w * 0.6}, {-half * 0.55, -w * 0.32}});
    c.fill(sliver, kWood);
    c.clip(sliver);
    c.fill(polygon({{half * 0.5, -w - 1}, {half * 0.62, -w * 0.3}, {half * 0.48, w * 0.2}, {half * 0.6, w + 1},
                    {half + 2, w + 1}, {half + 2, -w - 1}}),
           kRawWood);
    // Grain along the wood: one darker line and one light streak, fine enough to keep the wood light.
    c.line({{-half * 0.4, w * 0.2}, {half * 0.45, w * 0.35}}, 0.6, kWoodGrain.alpha(0.8));
    c.line({{-half * 0.2, -w * 0.3}, {half * 0.5, -w * 0.4}}, 0.6, kRawWood.alpha(0.6));
    c.popClip();
    c.stroke(sliver, Canvas::inkColor(), 1.2);
    c.pop();
}

void wound(Canvas& c, unsigned seed) {
    Noise n(seed);
    P m = c.centre();
    std::vector<P> pts;
    for (int i = 0; i < 9; ++i) {
        double a = i * 40 * kPi / 180, r = 0.82 + 0.18 * n.next();
        pts.push_back(m + P{r * c.width() * 0.44 * std::cos(a), r * c.height() * 0.42 * std::sin(a)});
    }
    c.setInk(2.5);
    c.blob(smooth(pts), kGrazedSkin, {true, false, false});
    // A red gash across the patch, darker along its middle, and two drops under it. The noise runs
    // from -1 to 1, so the tilt stays within 5 units and the gash within the picture.
    const double tilt = n.next() * 5;
    P a = m + P{-c.width() * 0.3, tilt + 3}, b = m + P{c.width() * 0.3, -tilt + 3};
    c.blob(capsule(a, b, 6), kBlood, {true, false, true});
    c.line({a + P{4, 0}, b - P{4, 0}}, 2.5, kBloodDark);
    for (double t : {0.35, 0.7}) {
        P d = a + (b - a) * t + P{0, -10 - 3 * n.next()};
        c.fill(smooth({d + P{0, 5}, d + P{3, -1}, d + P{0, -4}, d + P{-3, -1}}), kBlood);
    }
}

// The checklist's lines by treatment: the word, and the picture of the tool that gives the treatment as
// its shelf button shows it, so that a child who does not read finds the tool on the shelf. The blood
// sample's syringe has a drop of blood beside it and the cleaning cotton a trace of it, so that they
// tell apart from the injection and show on the light card.
struct NoteLine {
    Hospital_Layout::Treatment treatment;
    const char* word;
    void (*draw)(Canvas&, P, double);
};
constexpr NoteLine kNoteLines[] = {
    {Hospital_Layout::Heartbeat_Check, "Heartbeat", tool::stethoscope},
    {Hospital_Layout::Blood_Pressure_Check, "Pressure", tool::cuff},
    {Hospital_Layout::Fever_Check, "Fever", tool::thermometer},
    {Hospital_Layout::Shock_Therapy, "Shock", tool::paddles},
    {Hospital_Layout::Injection_Shot, "Injection", [](Canvas& c, P m, double s) { tool::syringe(c, m, s, pal::teal); }},
    {Hospital_Layout::Splinter_Removal, "Splinters", [](Canvas& c, P m, double s) { tool::tweezers(c, m, s, false); }},
    {Hospital_Layout::Energy_Drip, "Drip", [](Canvas& c, P m, double s) { tool::dripBag(c, m, s, pal::orange); }},
    {Hospital_Layout::Wound_Bandage, "Bandage", tool::bandageRoll},
    {Hospital_Layout::Syrup_Dose, "Syrup", tool::syrupBottle},
    {Hospital_Layout::Hand_Cut_Plaster, "Plaster",
     [](Canvas& c, P m, double s) { tool::plasterStrip(c, m, s * 0.85, s * 0.32, rgb(250, 200, 160), 30); }},
    {Hospital_Layout::Wound_Cleaning, "Cleaning", [](Canvas& c, P m, double s) { tool::cotton(c, m, s * 0.8, true); }},
    {Hospital_Layout::Eye_Drops, "Eye drops", tool::eyeDropBottle},
    {Hospital_Layout::Blood_Sample, "Blood",
     [](Canvas& c, P m, double s) {
         tool::syringe(c, m + P{-s * 0.1, s * 0.05}, s, pal::blood);
         c.blob(smooth({m + P{s * 0.3, -s * 0.02}, m + P{s * 0.4, -s * 0.24}, m + P{s * 0.3, -s * 0.36}, m + P{s * 0.2, -s * 0.24}}),
                kBlood, {true, false, true});
     }},
    {Hospital_Layout::Pill_Dose, "Pills", tool::pillBottle},
};

}  // namespace

void addHospitalRecipes(Pack& pack) {
    pack.image("Hospital_Play_Bg.png", kScreen, [](Canvas& c) {
        c.fill(rect(0, 0, 768, 1024), pal::wall);
        for (int i = 0; i < 12; ++i) c.fill(rect(i * 70.0, 220, 35, 804), pal::wallStripe);
        // Window with a snowy night, top right.
        c.blob(roundRect(540, 760, 190, 200, 16), pal::white);
        c.fill(rect(556, 776, 158, 168), pal::night);
        c.clip(rect(556, 776, 158, 168));
        snowDots(c, 40, 5, 3);
        c.fill(ellipse({635, 776}, 120, 40), pal::snow);
        c.popClip();
        c.line({{635, 776}, {635, 944}}, 8, pal::white);
        c.line({{556, 860}, {714, 860}}, 8, pal::white);
        // Bed head behind the patient, and the floor.
        c.blob(roundRect(170, 380, 428, 480, 60), rgb(170, 210, 235));
        c.blob(roundRect(200, 300, 368, 120, 40), pal::white);
        c.fill(rect(0, 0, 768, 220), pal::floor);
        for (int i = 0; i < 8; ++i) c.line({{i * 110.0, 0}, {i * 110.0 + 60, 220}}, 3, pal::floor.darker(0.15));
        // A red-cross sign, top centre.
        c.blob(roundRect(330, 900, 108, 90, 14), pal::white);
        c.fill(rect(372, 915, 24, 60), pal::red);
        c.fill(rect(354, 933, 60, 24), pal::red);
    });
    pack.image("Hospital_Play_Shelf.png", {768, 200}, [](Canvas& c) {
        c.blob(rect(-10, -10, 788, 180), pal::wood, {true, true, false});
        c.blob(rect(-10, 150, 788, 36), pal::woodDark, {true, false, true});
        for (int i = 1; i < 6; ++i) c.line({{i * 128.0, 0}, {i * 128.0, 150}}, 3, pal::woodDark.alpha(0.5));
    }).bounds({768, 150}, {768, 260}, "spans the screen's width under the tool buttons (rests at y 90)");

    struct ToolButton {
        const char* name;
        Color face;
        bool page5;
        std::function<void(Canvas&, P, double)> draw;
    };
    const ToolButton buttons[] = {
        {"X-Ray_Btn.png", pal::ice, false, tool::xray},
        {"Stethoscope_Btn.png", pal::ice, false, tool::stethoscope},
        {"BloodPressor_Btn.png", pal::ice, false, tool::cuff},
        {"Shock_Btn.png", pal::ice, false, tool::paddles},
        {"Energy_Bottle_Btn.png", pal::ice, false, [](Canvas& c, P m, double s) { tool::dripBag(c, m, s, pal::orange); }},
        {"Thermometer_Btn.png", pal::ice, false, tool::thermometer},
        {"Plucker_Btn.png", pal::ice, false, [](Canvas& c, P m, double s) { tool::tweezers(c, m, s, false); }},
        {"Take_Blood_Btn.png", pal::ice, false, [](Canvas& c, P m, double s) { tool::syringe(c, m, s, pal::blood); }},
        {"Cotton_Btn.png", pal::ice, false, [](Canvas& c, P m, double s) { tool::cotton(c, m, s * 0.8, false); }},
        {"Bandages_Btn.png", pal::ice, false, tool::bandageRoll},
        {"Eye_Drop_Btn.png", pal::ice, false, tool::eyeDropBottle},
        {"Injection_Btn.png", pal::ice, false, [](Canvas& c, P m, double s) { tool::syringe(c, m, s, pal::teal); }},
        {"Pills_Btn.png", pal::ice, true, tool::pillBottle},
        {"Plaster_Btn.png", pal::ice, true, [](Canvas& c, P m, double s) { tool::plasterStrip(c, m, s * 0.85, s * 0.32, rgb(250, 200, 160), 30); }},
        {"Sirup_Bottle_Btn.png", pal::ice, true, tool::syrupBottle},
        {"Tisue_Btn.png", pal::ice, true, tool::tissueBox},
    };
    for (const ToolButton& b : buttons) {
        Size sz = b.page5 ? kToolButtonPage5 : kToolButton;
        // A button whose box reaches below the screen at its shelf place (the X-ray's, at y 65) is drawn
        // smaller from its top, so that all of it is in view.
        double below = 0;
        for (const auto& row : Hospital_Layout::Tools)
            if (std::string_view(row.button_image) == b.name) below = std::max(0.0, sz.h / 2.0 - row.shelf.y);
        pack.image(b.name, sz, [b, below](Canvas& c) {
            if (below > 0) {
                const double k = (c.height() - below - 2) / c.height();
                c.push();
                c.translate({c.width() / 2.0, static_cast<double>(c.height())});
                c.scale(k, k);
                c.translate({-c.width() / 2.0, -static_cast<double>(c.height())});
            }
            badge(c, b.face);
            b.draw(c, c.centre(), c.width() * 0.62);
            if (below > 0) c.pop();
        }).bounds({90, 90}, b.page5 ? Size{130, 150} : Size{150, 150},
                  b.page5 ? "page 5 buttons rest 200 apart (x 100, 300, 500, 700)"
                          : "shelf buttons rest 230 or 270 apart; under the page buttons at y 225");
    }
    for (bool next : {true, false}) {
        pack.image(next ? "Menu_Next.png" : "Menu_Previous.png", {76, 104}, [next](Canvas& c) {
            if (!next) c.mirrorX();
            c.blob(roundRect(6, 6, 64, 92, 24), pal::orange);
            c.blob(polygon({{24, 22}, {56, 52}, {24, 82}}), pal::white, {true, false, false});
        }).bounds({50, 60}, {90, 140}, "page buttons at (40|728, 225): clear of the edge and the tool buttons");
    }
    pack.image("Note_Btn.png", {110, 130}, [](Canvas& c) { tool::note(c, c.centre(), 120); });
    pack.image("close.png", {80, 80}, [](Canvas& c) {
        roundButton(c, pal::red, [](Canvas& cc, P m, double r) {
            cc.line({m + P{-r * 0.35, -r * 0.35}, m + P{r * 0.35, r * 0.35}}, r * 0.22, pal::white);
            cc.line({m + P{-r * 0.35, r * 0.35}, m + P{r * 0.35, -r * 0.35}}, r * 0.22, pal::white);
        });
    }).bounds({60, 60}, {90, 90}, "close at (720, 35) must not touch the 20-grid thumbnail at (670, 140)");

    // The checklist card, centred on the screen: on each line the treatment's picture, its word and then
    // its mark, all above the card's shade.
    struct NoteDrawing {
        const char* word;
        void (*draw)(Canvas&, P, double);
    };
    std::vector<NoteDrawing> lines;
    for (const Hospital_Layout::Note_Mark_Row& mark : Hospital_Layout::Note_Marks)
        for (const NoteLine& line : kNoteLines)
            if (line.treatment == mark.treatment) lines.push_back({line.word, line.draw});
    pack.image("Note_Bg.png", {700, 920}, [lines](Canvas& c) {
        namespace L = Hospital_Layout;
        // The card ends below the leave button at (90, 900), which stays above it; its close button sits
        // on the top right corner at (625, 835).
        inDesign(c, {L::Note_Card.x, L::Note_Card.y});
        c.blob(roundRect(L::Note_Face.left, L::Note_Face.bottom, L::Note_Face.right - L::Note_Face.left,
                         L::Note_Face.top - L::Note_Face.bottom, 40),
               rgb(255, 250, 235), {true, true, false, L::Note_Shade_Depth});
        c.blob(roundRect(300, 826, 168, 40, 14), pal::steel);
        c.text("Checklist", {384, 800}, 44, pal::night, 0);
        const double ink = c.ink();
        for (std::size_t m = 0; m < lines.size(); ++m) {
            const P at{L::Note_Marks[m].at.x, L::Note_Marks[m].at.y};
            const double rule = at.y - L::Note_Rule_Below_Mark;
            c.line({{at.x + L::Note_Line_From_Mark.left + 4, rule}, {at.x + L::Note_Line_From_Mark.right - 4, rule}}, 2, pal::frost);
            const P picture = at + P{L::Note_Picture_From_Mark.x, L::Note_Picture_From_Mark.y};
            c.fill(circle(picture, L::Note_Picture_Size / 2), pal::ice.alpha(0.6));
            c.setInk(2.5);
            lines[m].draw(c, picture, L::Note_Picture_Size);
            c.setInk(ink);
            const double size = std::min(34.0, 34.0 * L::Note_Word_Width / c.textWidth(lines[m].word, 34));
            c.text(lines[m].word, at + P{L::Note_Word_From_Mark.x, L::Note_Word_From_Mark.y}, size, pal::nightDeep);
        }
    }).bounds({660, 880}, {768, 1024}, "the card holds the 14 marks at x 315 and 605, y 124..749");
    pack.image("Note_Right_UnMark.png", {54, 54}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 42, 42, 8), pal::white, {true, false, false});
    });
    pack.image("Note_Right_Mark.png", {54, 54}, [](Canvas& c) {
        c.blob(roundRect(6, 6, 42, 42, 8), pal::white, {true, false, false});
        c.line({{14, 28}, {24, 16}, {44, 44}}, 8, pal::green);
    });

    // Hints: targets pulse on the patient, arrows bob toward them.
    pack.image("HeartBeatChecker.png", {96, 96}, [](Canvas& c) {
        c.fill(circle(c.centre(), 44), pal::pink.alpha(0.35));
        c.blob(heart(c.centre(), 60), pal::red);
        dashedRing(c, c.centre(), 42, pal::white, 4, 12);
    });
    pack.image("BloodPressureChecker.png", {96, 96}, [](Canvas& c) {
        c.fill(circle(c.centre(), 44), pal::blue.alpha(0.3));
        c.blob(roundRect(22, 32, 52, 32, 8), rgb(110, 140, 190));
        dashedRing(c, c.centre(), 42, pal::white, 4, 12);
    });
    pack.image("Circle_Notification.png", {76, 76}, [](Canvas& c) {
        c.fill(circle(c.centre(), 34), pal::yellow.alpha(0.3));
        dashedRing(c, c.centre(), 32, pal::orange, 6, 10);
        c.fill(circle(c.centre(), 6), pal::orange);
    }).bounds({50, 50}, {100, 100}, "shock circles are 95 apart: two circles must not merge into one");
    pack.image("Arrow_Notification.png", {64, 44}, [](Canvas& c) {
        // Drawn pointing right: the room turns it 90 (down onto a target) or -90 (up onto it).
        c.blob(arrowRight(c.centre(), 56, 16, 24), pal::yellow);
    });

    // Ailments. Four splinters lying four ways, each long enough to read and short enough to stay inside its picture.
    struct Sliver {
        double angle, length;
    };
    constexpr Sliver slivers[] = {{20, 46}, {-30, 42}, {45, 38}, {-10, 44}};
    for (int k = 1; k <= 4; ++k) {
        const Sliver s = slivers[k - 1];
        pack.image(fmt("Craker%d.png", k), {56, 40}, [s](Canvas& c) { splinter(c, s.angle, s.length); });
    }
    pack.image("Craker_Intersect.png", {24, 24}, [](Canvas& c) { c.fill(circle(c.centre(), 10), pal::red.alpha(0.6)); })
        .bounds({12, 12}, {40, 40}, "the plucker's hit point 270 below the finger: small, so splinters are picked one at a time");
    for (int k = 1; k <= 7; ++k) pack.image(fmt("Injury%d_Blood.png", k), {56, 44}, [k](Canvas& c) { wound(c, 100 + k); });
    for (int n = 1; n <= 4; ++n) {
        const double r = Hospital_Layout::Figures[static_cast<std::size_t>(n - 1)].eye_r;
        const int w = static_cast<int>(r * 2 + 56), h = static_cast<int>(r * 2 + 50);
        pack.image(fmt("%d_Eye_Injury.png", n), {w, h}, [r](Canvas& c) {
            // A black eye: a soft purple bruise around the eye, darkest in a crescent under it and toward
            // the outer side (the room mirrors the right one). The eyeball is drawn over the middle. No
            // outline, so that it reads as a bruise and not as a pair of glasses.
            P m = c.centre();
            Shape bruise = smooth({m + P{-r * 1.55, r * 0.2}, m + P{-r * 1.2, r * 1.05}, m + P{0, r * 1.2},
                                   m + P{r * 1.15, r * 0.9}, m + P{r * 1.3, -r * 0.3}, m + P{r * 0.6, -r * 1.35},
                                   m + P{-r * 0.5, -r * 1.45}, m + P{-r * 1.45, -r * 0.8}});
            c.radialFill(bruise, m + P{-r * 0.2, -r * 0.35}, r * 1.6, rgb(88, 52, 150, 0.9), rgb(170, 120, 210, 0.35));
            c.fill(ellipse(m + P{-r * 0.15, -r * 0.8}, r * 1.05, r * 0.42), rgb(70, 36, 120, 0.6));
            c.fill(ellipse(m + P{-r * 1.05, -r * 0.45}, r * 0.35, r * 0.5), rgb(70, 36, 120, 0.45));
        }).bounds({50, 44}, {120, 120}, "bigger than the eyeball drawn over it, so the bruise shows");
        pack.image(fmt("%d_Hand_Plaster.png", n), n == 4 ? Size{96, 50} : Size{88, 46}, [](Canvas& c) {
            // Light, so that the plaster colour the player picks shows through the tint; no pad, the
            // choice's sticker lies on the middle.
            tool::plasterStrip(c, c.centre(), c.width() - 10, c.height() - 10, rgb(255, 250, 244), 0, false);
        });
    }
    pack.image("Plaster_Problem.png", {50, 34}, [](Canvas& c) {
        // A small fresh cut on the arm, the kind a plaster is for: a short thin red line with a little
        // redness around it, on a patch of bare skin edged in a darker skin tone. No dark rim, no gash and no
        // drops, so that it does not read as one of the wounds. The line stays near the middle, where every
        // patient's hand plaster lies over it on either side.
        const P m = c.centre();
        const Shape skin = ellipse(m, 21, 13);
        c.fill(skin, kGrazedSkin);
        c.stroke(skin, rgb(226, 168, 136), 1.5);
        c.push();
        c.translate(m);
        c.scale(1, 0.42);
        c.radialFill(circle({0, 0}, 17), {0, 0}, 17, kRedness.alpha(0.8), kRedness.alpha(0));
        c.pop();
        const P a = m + P{-10, -1.5}, b = m + P{10, 1.5};
        c.curve(a, a + P{6, 2.5}, b - P{6, 1}, b, 3, kBlood);
        c.curve(a + P{4, 0.6}, a + P{8, 2.2}, b - P{8, 0}, b - P{4, 0.4}, 1, kBloodDark);
    });
    pack.image("Nose_Drop.png", {30, 52}, [](Canvas& c) {
        // Hangs from the nose: the room anchors it at 0.8 of its height.
        c.blob(smooth({{15, 48}, {22, 30}, {25, 14}, {15, 4}, {5, 14}, {8, 30}}), rgb(160, 230, 170), {true, false, true});
    });
    pack.image("Dustcontainer_Plate.png", {170, 80}, [](Canvas& c) {
        c.blob(ellipse({85, 40}, 78, 32), pal::steel);
        c.fill(ellipse({85, 44}, 62, 20), pal::steel.darker(0.15));
    }).bounds({120, 50}, {220, 120}, "the dish at (650, 300) that a held splinter must touch");
    for (bool left : {true, false}) {
        pack.image(left ? "Left_Rotate.png" : "Right_Rotate.png", {84, 84}, [left](Canvas& c) {
            roundButton(c, pal::teal, [left](Canvas& cc, P m, double r) {
                if (!left) cc.mirrorX();
                cairo_new_path(cc.cr());
                cairo_arc(cc.cr(), m.x, m.y, r * 0.45, 0.3, 4.2);
                cairo_set_source_rgb(cc.cr(), 1, 1, 1);
                cairo_set_line_width(cc.cr(), r * 0.16);
                cairo_stroke(cc.cr());
                P tip{m.x + r * 0.45 * std::cos(0.3), m.y + r * 0.45 * std::sin(0.3)};
                cc.fill(polygon({tip + P{-r * 0.25, 0}, tip + P{r * 0.2, 0}, tip + P{0, -r * 0.28}}), pal::white);
            });
        }).bounds({60, 60}, {96, 96}, "rotation controls 100 apart at (730, 400) and (730, 300)");
    }
}

}  // namespace art
