/*
 * Draws the small medical pictures, from plates and bottles to plasters and notes, as layered
 * vector shapes on a Canvas. Most functions take a centre `m` and a size `s` and place their parts
 * at fractions of `s`, with positive y pointing up, so a picture scales as a whole except for a
 * few strokes and corners of fixed width. Shapes are painted in call order and later ones cover
 * earlier ones, so the order of calls is part of each picture. Nothing is remembered between
 * calls: functions that move, rotate, clip or re-ink the canvas put it back before they return.
 * plasterSticker looks up its shape and colour in a constant table, and tissueBox reuses tissue.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools.h"

namespace art::tool {

void xray(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.45, m.y - s * 0.4, s * 0.9, s * 0.8, s * 0.08), rgb(40, 70, 120));
    Color bone = rgb(230, 245, 255);
    c.line({m + P{0, s * 0.3}, m + P{0, -s * 0.3}}, s * 0.06, bone);
    // Four pairs of ribs, 0.13 s apart from 0.2 s down to -0.19 s, so they all spring from the
    // spine, which runs from 0.3 s to -0.3 s. `sd` mirrors the left rib to the right.
    for (int i = 0; i < 4; ++i) {
        double y = m.y + s * (0.2 - i * 0.13);
        for (int sd : {-1, 1})
            c.curve({m.x, y}, {m.x + sd * s * 0.15, y + s * 0.05}, {m.x + sd * s * 0.3, y}, {m.x + sd * s * 0.3, y - s * 0.07},
                    s * 0.04, bone);
    }
}

// Two dark tubes come down from the ear tips and meet at (0, -0.05 s), where the single blue tube
// takes over and bends to the chest piece at the lower right.
void stethoscope(Canvas& c, P m, double s) {
    P chest = m + P{s * 0.18, -s * 0.3};
    c.tube({m + P{-s * 0.25, s * 0.38}, m + P{-s * 0.22, s * 0.05}, m + P{0, -s * 0.05}}, s * 0.05, pal::dark);
    c.tube({m + P{s * 0.25, s * 0.38}, m + P{s * 0.22, s * 0.05}, m + P{0, -s * 0.05}}, s * 0.05, pal::dark);
    c.tube({m + P{0, -s * 0.05}, m + P{0, -s * 0.2}, chest + P{-s * 0.05, s * 0.06}}, s * 0.06, pal::blue);
    for (int sd : {-1, 1}) c.blob(circle(m + P{sd * s * 0.25, s * 0.4}, s * 0.05), pal::grey);
    // Drawn after the tube, whose end lies about 0.08 s from this centre, so the disc of radius
    // 0.12 s hides the join.
    c.blob(circle(chest, s * 0.12), pal::steel);
    c.fill(circle(chest, s * 0.06), pal::grey.darker(0.2));
}

void cuff(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.42, m.y - s * 0.05, s * 0.6, s * 0.4, s * 0.08), rgb(110, 140, 190));
    c.blob(roundRect(m.x - s * 0.2, m.y - s * 0.02, s * 0.16, s * 0.34, s * 0.04), pal::red, {true, false, false});
    c.tube({m + P{-s * 0.12, m.y - m.y - s * 0.05}, m + P{-s * 0.1, -s * 0.28}, m + P{s * 0.18, -s * 0.3}}, s * 0.04, pal::dark);
    c.blob(ellipse(m + P{s * 0.27, -s * 0.3}, s * 0.12, s * 0.09), pal::red);
    // The gauge: its needle is about 0.11 s long and so stays inside the dial's radius of 0.16 s.
    c.blob(circle(m + P{s * 0.3, s * 0.22}, s * 0.16), pal::white);
    c.line({m + P{s * 0.3, s * 0.22}, m + P{s * 0.38, s * 0.3}}, s * 0.03, pal::red);
}

void paddles(Canvas& c, P m, double s) {
    for (int sd : {-1, 1}) {
        P p = m + P{sd * s * 0.22, 0};
        c.blob(roundRect(p.x - s * 0.08, p.y - s * 0.4, s * 0.16, s * 0.32, s * 0.06), pal::dark);
        c.blob(circle(p + P{0, s * 0.12}, s * 0.19), pal::steel);
        c.fill(circle(p + P{0, s * 0.12}, s * 0.1), pal::orange);
    }
    // The spark comes last because it overlaps both discs: their inner edges are 0.03 s from the
    // middle, while the bolt reaches 0.08 s to the left and 0.09 s to the right.
    c.blob(polygon({m + P{0.02 * s, s * 0.45}, m + P{-s * 0.08, s * 0.18}, m + P{0, s * 0.2}, m + P{-s * 0.04, -s * 0.02},
                    m + P{s * 0.09, s * 0.26}, m + P{s * 0.01, s * 0.24}}),
           pal::yellow, {true, false, false});
}

// The liquid is a plain rectangle cut to the bag's outline by the clip, so the bag's shape can
// change without touching the liquid.
void dripBag(Canvas& c, P m, double s, Color liquid) {
    Shape bag = smooth({m + P{-s * 0.3, s * 0.35}, m + P{s * 0.3, s * 0.35}, m + P{s * 0.32, -s * 0.2}, m + P{0, -s * 0.36},
                        m + P{-s * 0.32, -s * 0.2}});
    c.blob(bag, pal::glass);
    c.clip(bag);
    // The rectangle starts a full `s` below the centre and is 1.05 s high, so the liquid's surface
    // lies at 0.05 s, a little above the middle of the bag.
    c.fill(rect(m.x - s, m.y - s, 2 * s, s * 1.05), liquid);
    c.popClip();
    // The liquid has painted over the inner part of the bag's outline, so it is stroked again.
    // This has to follow popClip, or the clip would cut off the outer half of the line.
    c.stroke(bag, Canvas::inkColor(), c.ink());
    c.blob(polygon({m + P{s * 0.02, s * 0.22}, m + P{-s * 0.1, 0}, m + P{0, 0}, m + P{-s * 0.05, -s * 0.2},
                    m + P{s * 0.1, s * 0.04}, m + P{0, s * 0.04}}),
           pal::yellow, {true, false, false});
    c.blob(roundRect(m.x - s * 0.05, m.y + s * 0.35, s * 0.1, s * 0.1, 3), pal::grey, {true, false, false});
    c.tube({m + P{0, -s * 0.36}, m + P{0, -s * 0.48}}, s * 0.04, pal::glass);
}

void thermometer(Canvas& c, P m, double s) {
    // From here the origin is `m` and the axes are tilted, so the parts below use plain offsets
    // without `m`; pop() gives the caller its axes back.
    c.push();
    c.translate(m);
    c.rotate(-35);
    c.blob(capsule({0, -s * 0.38}, {0, s * 0.38}, s * 0.08), pal::white);
    c.fill(rect(-s * 0.025, -s * 0.3, s * 0.05, s * 0.45), pal::red);
    // The bulb covers the column's lower end: it reaches up to -0.27 s and the column starts at
    // -0.3 s.
    c.blob(circle({0, -s * 0.38}, s * 0.11), pal::red);
    for (int i = 0; i < 5; ++i) c.line({{s * 0.04, -s * 0.15 + i * s * 0.1}, {s * 0.08, -s * 0.15 + i * s * 0.1}}, 2, pal::dark);
    c.pop();
}

// `closed` moves the tips and nothing else, so the open and closed pictures line up at the hinge.
// With s = 100 the gap between the tips is 4 when closed and 24 when open.
void tweezers(Canvas& c, P m, double s, bool closed) {
    double spread = closed ? 0.02 : 0.12;
    for (int sd : {-1, 1}) {
        c.blob(polygon({m + P{sd * s * 0.015, s * 0.46}, m + P{sd * s * 0.1, s * 0.44}, m + P{sd * (spread + 0.03) * s, -s * 0.46},
                        m + P{sd * spread * s, -s * 0.46}}),
               pal::steel, {true, false, true});
    }
    c.blob(roundRect(m.x - s * 0.1, m.y + s * 0.32, s * 0.2, s * 0.14, 4), pal::blue, {true, false, false});
}

// Drawn upright around the origin, needle down and plunger up, then tilted as one piece by the
// rotation.
void syringe(Canvas& c, P m, double s, Color liquid) {
    c.push();
    c.translate(m);
    c.rotate(35);
    Shape barrel = roundRect(-s * 0.1, -s * 0.2, s * 0.2, s * 0.45, s * 0.04);
    c.blob(barrel, pal::glass, {true, false, true});
    c.fill(rect(-s * 0.08, -s * 0.18, s * 0.16, s * 0.25), liquid);
    // Repeats the outline over the liquid, which comes within 0.02 s of the glass and can cover
    // part of a thick line.
    c.stroke(barrel, Canvas::inkColor(), c.ink());
    // The flange, rod and thumb rest overlap by 0.01 s at their ends, so no gap opens between them
    // when the picture is scaled.
    c.blob(rect(-s * 0.16, s * 0.23, s * 0.32, s * 0.05), pal::steel, {true, false, false});
    c.blob(rect(-s * 0.03, s * 0.27, s * 0.06, s * 0.14), pal::steel, {true, false, false});
    c.blob(rect(-s * 0.1, s * 0.4, s * 0.2, s * 0.05), pal::steel, {true, false, false});
    c.line({{0, -s * 0.2}, {0, -s * 0.46}}, s * 0.025, pal::grey.darker(0.3));
    c.pop();
}

void cotton(Canvas& c, P m, double s, bool soiled) {
    Color col = soiled ? rgb(245, 215, 215) : pal::white;
    std::vector<P> pts;
    // Ten points 36 degrees apart, alternating between 0.48 s and 0.42 s from the centre and
    // flattened to 85% in height; smoothing them gives the puffy edge.
    for (int i = 0; i < 10; ++i) {
        double a = i * 36 * kPi / 180, r = s * (i % 2 ? 0.42 : 0.48);
        pts.push_back(m + P{r * std::cos(a), r * 0.85 * std::sin(a)});
    }
    c.blob(smooth(pts), col);
    if (soiled)
        for (P d : {P{-0.12, 0.05}, P{0.1, -0.08}, P{0.05, 0.15}})
            c.fill(ellipse(m + d * s, s * 0.1, s * 0.06), rgb(200, 60, 60, 0.6));
}

void bandageRoll(Canvas& c, P m, double s) {
    // The loose end goes first so that the roll overlaps it and it seems to come out from
    // underneath.
    c.blob(roundRect(m.x - s * 0.05, m.y - s * 0.36, s * 0.42, s * 0.22, s * 0.08), pal::white, {true, false, false});
    c.blob(circle(m + P{-s * 0.1, s * 0.05}, s * 0.34), pal::white);
    c.fill(circle(m + P{-s * 0.1, s * 0.05}, s * 0.12), rgb(230, 220, 210));
    c.stroke(circle(m + P{-s * 0.1, s * 0.05}, s * 0.12), Canvas::inkColor(), c.ink() * 0.7);
    c.blob(rect(m.x - s * 0.2, m.y - s * 0.03, s * 0.2, s * 0.16), pal::red.alpha(0.0), {false, false, false});
}

void eyeDropBottle(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.2, m.y - s * 0.4, s * 0.4, s * 0.5, s * 0.1), rgb(120, 200, 240));
    c.blob(roundRect(m.x - s * 0.14, m.y - s * 0.25, s * 0.28, s * 0.2, 4), pal::white, {true, false, false});
    c.blob(polygon({m + P{-s * 0.1, s * 0.1}, m + P{s * 0.1, s * 0.1}, m + P{s * 0.03, s * 0.35}, m + P{-s * 0.03, s * 0.35}}),
           pal::white);
    c.blob(smooth({m + P{s * 0.25, s * 0.45}, m + P{s * 0.32, s * 0.28}, m + P{s * 0.25, s * 0.2}, m + P{s * 0.18, s * 0.28}}),
           rgb(110, 190, 255), {true, false, true});
}

void pillBottle(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.28, m.y - s * 0.42, s * 0.56, s * 0.66, s * 0.1), pal::orange.lighter(0.2));
    c.blob(roundRect(m.x - s * 0.32, m.y + s * 0.22, s * 0.64, s * 0.18, s * 0.06), pal::white);
    c.blob(roundRect(m.x - s * 0.2, m.y - s * 0.25, s * 0.4, s * 0.3, 4), pal::white, {true, false, false});
    c.blob(capsule(m + P{-s * 0.08, -s * 0.1}, m + P{s * 0.08, -s * 0.1}, s * 0.05), pal::red, {true, false, false});
}

// Unlike the other pictures it is sized by width and height, and `angle` is passed on to the
// canvas rotation. The corner radius of h / 2 makes both ends half circles. The pad is centred:
// for w = 100 and h = 40 it is 36 by 28.8.
void plasterStrip(Canvas& c, P m, double w, double h, Color base, double angle, bool pad) {
    c.push();
    c.translate(m);
    c.rotate(angle);
    c.blob(roundRect(-w / 2, -h / 2, w, h, h / 2), base);
    if (pad) c.blob(roundRect(-w * 0.18, -h * 0.36, w * 0.36, h * 0.72, h * 0.15), base.lighter(0.4), {true, false, false});
    // Six air holes in two rows on the left end alone. Their centres run from -0.36 w to -0.26 w,
    // outside the pad, which begins at -0.18 w.
    for (int i = 0; i < 3; ++i)
        for (int j = -1; j <= 1; j += 2) c.fill(circle({-w * 0.36 + i * w * 0.05, j * h * 0.18}, h * 0.05), base.darker(0.25));
    c.pop();
}

namespace {

// Each shape has its own case in plasterSticker. That switch has no default, so a shape added here
// draws nothing until it gets a case too.
enum class Sticker { Heart, Star, Smiley, Flower, Moon, Snowflake, Drop, Gem, Tree, Sun };
// A row is found by its position, plaster number less one, so moving or inserting a row changes
// which sticker the later plasters get.
struct StickerRow {
    Sticker shape;
    // The main colour. The flower's middle, the gem's facets and the sun's rays are chosen or
    // darkened from it.
    Color colour;
};
// By plaster colour (Hospital_Layout::Plaster_Colours). The close groups of that table: oranges 1, 7, 13,
// 16; reds 3, 18; yellows 4, 11, 19 and the lime 6; pinks 5, 17, 20; blue-greens 8, 9, 15. Within a
// group no two share a shape or a colour.
constexpr StickerRow kStickers[20] = {
    {Sticker::Star, pal::blue},       {Sticker::Sun, pal::yellow},   {Sticker::Star, pal::yellow},
    {Sticker::Heart, pal::red},       {Sticker::Flower, pal::yellow}, {Sticker::Drop, pal::blue},
    {Sticker::Smiley, pal::teal},     {Sticker::Snowflake, pal::white}, {Sticker::Smiley, pal::yellow},
    {Sticker::Star, pal::white},      {Sticker::Gem, pal::purple},   {Sticker::Heart, pal::red},
    {Sticker::Heart, pal::purple},    {Sticker::Moon, pal::yellow},  {Sticker::Flower, pal::pink},
    {Sticker::Snowflake, pal::white}, {Sticker::Gem, pal::teal},     {Sticker::Tree, pal::green},
    {Sticker::Flower, pal::blue},     {Sticker::Moon, pal::white},
};

// A crescent: the disc of radius `r` around m less the disc of radius `cut` around m + d; it opens
// toward d.
Shape crescent(P m, double r, P d, double cut) {
    // `a` and `b` are the half angles, seen from the two centres, at which the circles cross (law
    // of cosines). They must really cross: `d` must not be zero, and its length must lie between
    // |r - cut| and r + cut, or acos gets a value outside its range. The moon has 0.46, 0.36 and a
    // distance of about 0.27, giving about 51 and 93 degrees.
    return [=](cairo_t* cr) {
        const double dist = std::hypot(d.x, d.y), toward = std::atan2(d.y, d.x);
        const double a = std::acos((r * r + dist * dist - cut * cut) / (2 * r * dist));
        const double b = std::acos((cut * cut + dist * dist - r * r) / (2 * cut * dist));
        cairo_new_sub_path(cr);
        cairo_arc(cr, m.x, m.y, r, toward + a, toward - a + 2 * kPi);
        // Runs backwards from the point where the outer arc ended to the one where it began, so
        // the two arcs form one closed outline with the bite left out.
        cairo_arc_negative(cr, m.x + d.x, m.y + d.y, cut, toward + kPi + b, toward + kPi - b);
        cairo_close_path(cr);
    };
}

// A drop with its point up: a disc and the two tangents from the point.
Shape drop(P m, double s) {
    return [=](cairo_t* cr) {
        const P tip = m + P{0, s * 0.5}, centre = m + P{0, -s * 0.16};
        const double r = s * 0.31;
        // With r = 0.31 s and 0.66 s from tip to centre this is about 28 degrees, so the arc below
        // runs from 152 to 388 degrees.
        const double half = std::asin(r / (tip.y - centre.y));  // between the axis and a tangent, at the tip
        cairo_new_sub_path(cr);
        cairo_move_to(cr, tip.x, tip.y);
        cairo_arc(cr, centre.x, centre.y, r, kPi - half, 2 * kPi + half);  // the tangent points, round the bottom
        cairo_close_path(cr);
    };
}

}  // namespace

// `n` counts from 1 to 20, as the plaster colours do; it is not checked, and any other value would
// read outside the table.
void plasterSticker(Canvas& c, P m, double s, int n) {
    const StickerRow& k = kStickers[n - 1];
    // The ink width belongs to the canvas and is shared with the caller, so it is kept here and
    // restored after the switch. A case that returned early would leave the sticker's width
    // behind.
    const double keptInk = c.ink();
    // Outlines scale with the sticker but never get thinner than 1.5: s = 20 gives 1.5, s = 40
    // gives 2.2. It must be set before the switch, as the snowflake and the gem read it back.
    c.setInk(std::max(1.5, s * 0.055));
    const Style flat{true, false, false};
    switch (k.shape) {
        case Sticker::Heart: c.blob(heart(m + P{0, -s * 0.02}, s * 0.9), k.colour, {true, false, true}); break;
        case Sticker::Star: c.blob(star(m, s * 0.5, s * 0.22), k.colour, flat); break;
        case Sticker::Smiley:
            c.blob(circle(m, s * 0.44), k.colour, flat);
            for (int sd : {-1, 1}) c.fill(ellipse(m + P{sd * s * 0.15, s * 0.1}, s * 0.055, s * 0.08), pal::dark);
            c.curve(m + P{-s * 0.2, -s * 0.08}, m + P{-s * 0.08, -s * 0.26}, m + P{s * 0.08, -s * 0.26}, m + P{s * 0.2, -s * 0.08},
                    s * 0.06, pal::dark);
            break;
        case Sticker::Flower:
            // Neighbouring petals overlap, being 0.28 s apart with a radius of 0.17 s, and the
            // middle disc drawn afterwards covers their inner edges.
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3 + kPi / 2;
                c.blob(circle(m + P{s * 0.28 * std::cos(a), s * 0.28 * std::sin(a)}, s * 0.17), k.colour, flat);
            }
            // Petals with much red and green, such as yellow ones, get a white middle, since a
            // yellow one would not stand out.
            c.blob(circle(m, s * 0.16), k.colour.r > 0.9 && k.colour.g > 0.75 ? pal::white : pal::yellow, flat);
            break;
        case Sticker::Moon: c.blob(crescent(m, s * 0.46, {s * 0.24, s * 0.12}, s * 0.36), k.colour, flat); break;
        case Sticker::Snowflake: {
            // The strokes are collected first because they are painted in two passes: all in wide
            // ink, then all in the colour. Outlining them one at a time would draw ink across the
            // arms already painted where they meet. With s = 100 the ink is 5.5, so a 21 wide line
            // lies under a 10 wide one and 5.5 shows on either side.
            std::vector<std::vector<P>> strokes;
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3 + kPi / 2;
                const P dir{std::cos(a), std::sin(a)};
                const P at = m + dir * (s * 0.28);
                strokes.push_back({m, m + dir * (s * 0.46)});
                for (double side : {-1.0, 1.0}) {
                    const double b = a + side * kPi / 4;
                    strokes.push_back({at, at + P{std::cos(b), std::sin(b)} * (s * 0.15)});
                }
            }
            for (const auto& st : strokes) c.line(st, s * 0.1 + 2 * c.ink(), Canvas::inkColor());
            for (const auto& st : strokes) c.line(st, s * 0.1, k.colour);
            break;
        }
        case Sticker::Drop: c.blob(drop(m, s), k.colour, {true, false, true}); break;
        case Sticker::Gem: {
            auto at = [&](double x, double y) { return m + P{x * s, y * s}; };
            c.blob(polygon({at(-0.28, 0.3), at(0.28, 0.3), at(0.48, 0.06), at(0, -0.46), at(-0.48, 0.06)}), k.colour, flat);
            const Color facet = k.colour.darker(0.35);
            // The facet lines stop just short of the gem's corners, so their ends do not poke
            // through the outline.
            c.line({at(-0.46, 0.06), at(0.46, 0.06)}, c.ink() * 0.7, facet);
            c.line({at(-0.12, 0.29), at(-0.2, 0.06), at(0, -0.43), at(0.2, 0.06), at(0.12, 0.29)}, c.ink() * 0.7, facet);
            break;
        }
        case Sticker::Tree: {
            auto at = [&](double x, double y) { return m + P{x * s, y * s}; };
            // The trunk goes first: its top reaches 0.02 s above the lowest branches, which cover
            // the join.
            c.blob(rect(m.x - s * 0.08, m.y - s * 0.5, s * 0.16, s * 0.16), pal::woodDark, flat);
            c.blob(polygon({at(0, 0.5), at(0.22, 0.22), at(0.12, 0.22), at(0.34, -0.08), at(0.2, -0.08), at(0.44, -0.36),
                            at(-0.44, -0.36), at(-0.2, -0.08), at(-0.34, -0.08), at(-0.12, 0.22), at(-0.22, 0.22)}),
                   k.colour, flat);
            break;
        }
        case Sticker::Sun:
            // Ten darker rays go under the disc, so that the face of the sun stands out from them.
            c.blob(star(m, s * 0.5, s * 0.33, 10), k.colour.darker(0.12), flat);
            c.blob(circle(m, s * 0.26), k.colour, flat);
            break;
    }
    c.setInk(keptInk);
}

void syrupBottle(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.22, m.y - s * 0.42, s * 0.44, s * 0.55, s * 0.12), rgb(170, 80, 40));
    c.blob(rect(m.x - s * 0.1, m.y + s * 0.12, s * 0.2, s * 0.14), rgb(170, 80, 40), {true, false, false});
    c.blob(roundRect(m.x - s * 0.13, m.y + s * 0.25, s * 0.26, s * 0.13, 4), pal::white);
    c.blob(roundRect(m.x - s * 0.17, m.y - s * 0.3, s * 0.34, s * 0.25, 5), pal::white, {true, false, false});
    c.blob(heart(m + P{0, -s * 0.18}, s * 0.16), pal::red, {false, false, false});
}

void tissueBox(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.42, m.y - s * 0.35, s * 0.84, s * 0.45, s * 0.08), pal::mint);
    c.fill(ellipse(m + P{0, s * 0.05}, s * 0.22, s * 0.06), pal::mint.darker(0.3));
    // Placed so that the tissue's lower edge, about 0.03 s above the centre, falls within the dark
    // slot, and scaled so that it is slightly narrower there than the slot.
    tissue(c, m + P{0, s * 0.22}, s * 0.45);
    for (int i = 0; i < 3; ++i) c.blob(circle(m + P{-s * 0.25 + i * s * 0.25, -s * 0.15}, s * 0.05), pal::white, {false, false, false});
}

void tissue(Canvas& c, P m, double s) {
    c.blob(smooth({m + P{-s * 0.45, -s * 0.3}, m + P{-s * 0.35, s * 0.2}, m + P{-s * 0.1, s * 0.48}, m + P{s * 0.2, s * 0.3},
                   m + P{s * 0.45, s * 0.42}, m + P{s * 0.4, -s * 0.3}, m + P{0, -s * 0.42}}),
           pal::white);
    c.line({m + P{-s * 0.15, s * 0.1}, m + P{s * 0.05, -s * 0.2}}, 2, pal::grey);
}

void note(Canvas& c, P m, double s) {
    c.blob(roundRect(m.x - s * 0.36, m.y - s * 0.46, s * 0.72, s * 0.88, s * 0.08), pal::wood);
    c.blob(rect(m.x - s * 0.3, m.y - s * 0.4, s * 0.6, s * 0.72), pal::white, {true, false, false});
    c.blob(roundRect(m.x - s * 0.15, m.y + s * 0.34, s * 0.3, s * 0.12, 4), pal::steel, {true, false, false});
    // Four rows from 0.18 s down to -0.3 s, which keeps them on the paper. The green stroke dips
    // and then rises further to make a tick, left of its grey line.
    for (int i = 0; i < 4; ++i) {
        double y = m.y + s * (0.18 - i * 0.16);
        c.line({{m.x - s * 0.1, y}, {m.x + s * 0.22, y}}, 3, pal::grey);
        c.line({{m.x - s * 0.24, y}, {m.x - s * 0.2, y - s * 0.04}, {m.x - s * 0.14, y + s * 0.05}}, 3, pal::green);
    }
}

}  // namespace art::tool
