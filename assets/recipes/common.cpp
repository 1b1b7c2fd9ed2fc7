/*
 * Draws the shapes and characters that the recipes share: buttons, cards, snow, and patients built
 * from a table of colours and hair styles. A character starts with patient(); childHead() places
 * the features for a head of radius r, drawHead() paints them, and drawChild() adds a body behind.
 * Later strokes cover earlier ones, so the order of calls decides what lies in front. Sizes are
 * fractions of a radius or body measure, which lets one recipe serve large and small pictures. y
 * grows upward throughout.
 */
#include "common.h"

#include <cmath>

namespace art {
namespace {
// Angles run counter-clockwise from the right: polar({0, 0}, 10, 90) is the point 10 above the
// centre.
P polar(P c, double r, double deg) { return {c.x + r * std::cos(deg * kPi / 180), c.y + r * std::sin(deg * kPi / 180)}; }
}  // namespace

const Patient& patient(int number) {
    // Signature colours: Boy1 blue, Boy2 green, the Girl pink, Santa red and white.
    static const Patient patients[] = {
        {1, "Boy1", rgb(255, 214, 178), rgb(140, 84, 44), rgb(70, 130, 225), rgb(170, 205, 255), rgb(70, 130, 220), Hair::Short},
        {2, "Boy2", rgb(205, 148, 104), rgb(40, 32, 36), rgb(80, 180, 90), rgb(200, 240, 170), rgb(110, 70, 40), Hair::Curly},
        {3, "Girl", rgb(255, 222, 196), rgb(245, 170, 60), rgb(240, 110, 170), rgb(255, 205, 230), rgb(60, 160, 110), Hair::Pigtails},
        {4, "Santa", rgb(255, 206, 176), rgb(250, 250, 250), rgb(215, 40, 45), rgb(255, 255, 255), rgb(80, 140, 220), Hair::SantaCap},
    };
    // The rows must stay in number order, as patient(3) simply reads index 2, the Girl. A number
    // outside 1 to 4 gives Boy1. The table is static, so the reference stays valid after the call.
    return patients[(number >= 1 && number <= 4) ? number - 1 : 0];
}

// Shifts the canvas so that recipes can use the scene's coordinates: the scene point `pos` lands
// on `anchor`, given as a fraction of the picture. For a 200 x 100 picture with pos (400, 300) and
// anchor (0.5, 0.5) the shift is (-300, -250), which puts that point at (100, 50). The shift is
// not undone here.
void inDesign(Canvas& c, P pos, P anchor) {
    c.translate({anchor.x * c.width() - pos.x, anchor.y * c.height() - pos.y});
}

void roundButton(Canvas& c, Color face, const std::function<void(Canvas&, P, double)>& symbol) {
    P m = c.centre();
    // The margin leaves room for the outline. A 130 x 130 button with ink 4 gets a radius of 65 -
    // 4 - 2 = 59.
    double r = std::min(c.width(), c.height()) / 2.0 - c.ink() - 2;
    c.blob(circle(m, r), face);
    c.stroke(circle(m, r * 0.84), Color{1, 1, 1, 0.5}, std::max(2.0, r * 0.06));
    symbol(c, m, r);
}

void shelfCard(Canvas& c, Color face) {
    double in = c.ink() + 1;
    c.blob(roundRect(in, in, c.width() - 2 * in, c.height() - 2 * in, 22), face, {true, true, false});
}

// Builds the arrow around its centre c. With len 100, thick 20 and head 40, the shaft runs from 50
// left of c to 10 right of it, the tip is 50 right, and the head reaches 30 above and below.
// `head` is part of `len`, so it must be the smaller of the two.
Shape arrowRight(P c, double len, double thick, double head) {
    double x0 = c.x - len / 2, x1 = c.x + len / 2, xh = x1 - head;
    return polygon({{x0, c.y - thick / 2}, {xh, c.y - thick / 2}, {xh, c.y - head * 0.75}, {x1, c.y},
                    {xh, c.y + head * 0.75}, {xh, c.y + thick / 2}, {x0, c.y + thick / 2}});
}

void snowDots(Canvas& c, int count, unsigned seed, double maxR) {
    // The same seed repeats the same dots. Each dot takes four numbers in a fixed order (x, y,
    // radius, opacity), so an extra next() call would move the dots after it.
    Noise n(seed);
    for (int i = 0; i < count; ++i) {
        double x = (n.next() + 1) / 2 * c.width(), y = (n.next() + 1) / 2 * c.height();
        // next() gives -1 to 1, which is mapped to 0 to 1 first. With maxR 3, a value of 0 gives a
        // radius of 2, and the extremes give 1 and 3.
        double r = 1 + (n.next() + 1) / 2 * (maxR - 1);
        c.fill(circle({x, y}, r), Color{1, 1, 1, 0.55 + 0.35 * (n.next() + 1) / 2});
    }
}

void snowflake(Canvas& c, P m, double r, Color col, double width) {
    for (int i = 0; i < 6; ++i) {
        // Starting at 90 degrees makes the first arm point straight up.
        double a = i * 60 + 90;
        P tip = polar(m, r, a);
        c.line({m, tip}, width, col);
        P mid = polar(m, r * 0.6, a);
        // The side twigs leave the arm at 0.6 r and end about 0.83 r out along it, so they stay
        // short of the tip.
        c.line({mid, polar(mid, r * 0.3, a + 40)}, width * 0.8, col);
        c.line({mid, polar(mid, r * 0.3, a - 40)}, width * 0.8, col);
    }
    c.fill(circle(m, width), col);
}

void snowHills(Canvas& c, double baseY, double amp, unsigned seed, Color col) {
    Noise n(seed);
    // The two corner points lie 20 outside the picture at the sides and below, which keeps the
    // sides and bottom of the outline out of view. Between them come nine crest points, each
    // within `amp` of baseY.
    std::vector<P> pts{{-20, -20}};
    for (int i = 0; i <= 8; ++i) pts.push_back({i * c.width() / 8.0, baseY + amp * n.next()});
    pts.push_back({c.width() + 20.0, -20});
    c.blob(smooth(pts), col, {true, false, false});
}

// --- Character recipe ---

void drawEye(Canvas& c, const Patient& p, P m, double r, P look, bool lid) {
    // An eye the room does not turn is a little taller than wide: round eyes side by side read as glasses.
    const double rx = lid ? r * 0.84 : r;
    Shape white = ellipse(m, rx, r);
    c.blob(white, pal::white, {false, false, false});
    // A look of length 1 moves the iris by 0.26 r; its radius is 0.66 r, so it then reaches 0.92 r
    // from the centre. The clip below cuts off what leaves the white, which happens sooner in the
    // narrower eye.
    P iris = m + look * (r * 0.26);
    c.clip(white);
    c.fill(circle(iris, r * 0.66), p.iris);
    c.fill(circle(iris, r * 0.36), rgb(30, 24, 40));
    c.fill(circle(iris + P{-r * 0.22, r * 0.22}, r * 0.17), pal::white);
    c.popClip();
    c.stroke(white, Canvas::inkColor().alpha(0.8), c.ink() * 0.5);
    if (lid) {
        // The upper lid: a bolder line over the top of the eye.
        cairo_t* cr = c.cr();
        // The arc is laid out under the squeezed scale but stroked after the restore, because a
        // stroke made under it would be thinner at the sides than at the top. The angles stop 0.25
        // radians short of each side.
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        cairo_scale(cr, rx / r, 1);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0.25, kPi - 0.25);
        cairo_restore(cr);
        const Color ink = Canvas::inkColor();
        cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 1);
        cairo_set_line_width(cr, c.ink() * 1.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Covers an eye from the top down: `closed` 0 puts the edge at the top of the eye and 1 at the
// bottom. With m.y 100 and r 20, 0.25 gives an edge at 110 and 0.5 one at 100. It paints over what
// is there, so the eye must be drawn first.
void drawLid(Canvas& c, const Patient& p, P m, double r, double closed, bool lashes) {
    double edge = m.y + r - 2 * r * closed;  // the lid's lower edge
    // The clip is half a line wider than the eye, so the lid covers the eye's outline too.
    c.clip(circle(m, r + c.ink() * 0.5));
    if (closed > 0.02) c.fill(rect(m.x - r - 4, edge, 2 * r + 8, 2 * r + 8), p.skin.darker(0.06));
    c.popClip();
    if (closed > 0.02 && closed < 0.98) {
        // Half the width of the circle at the edge's height, so the line ends on the eye's rim:
        // with r 20 and the edge 10 above the centre it is about 17.3. The max() guards the root
        // against a negative value.
        double half = std::sqrt(std::max(0.0, r * r - (edge - m.y) * (edge - m.y)));
        c.line({{m.x - half, edge}, {m.x + half, edge}}, c.ink(), Canvas::inkColor());
    }
    if (closed >= 0.98) {
        // Shut: a curved lash line.
        c.curve({m.x - r, m.y}, {m.x - r * 0.4, m.y - r * 0.55}, {m.x + r * 0.4, m.y - r * 0.55}, {m.x + r, m.y},
                c.ink() * 1.2, Canvas::inkColor());
    }
    if (lashes) {
        // On an open eye the lashes start no higher than 0.9 r above the centre and point up; on a
        // shut one they start near the curved line and point down. The factor i spreads the outer
        // two sideways.
        double y = closed >= 0.98 ? m.y - r * 0.35 : std::min(edge, m.y + r * 0.9);
        for (int i = -1; i <= 1; ++i) {
            P base{m.x + i * r * 0.45, y};
            P tip = closed >= 0.98 ? base + P{i * r * 0.15, -r * 0.3} : base + P{i * r * 0.18, r * 0.32};
            c.line({base, tip}, c.ink() * 0.8, Canvas::inkColor());
        }
    }
}

// Hair comes in two passes, one before the head is painted and one after. Only the pigtails have
// something to put behind the head; the other styles return at once when `front` is false.
void drawHair(Canvas& c, const Patient& p, const HeadSpec& h, bool front) {
    P m = h.centre;
    double r = h.r;
    Color col = p.hairColor;
    switch (p.hair) {
        case Hair::Short:
            if (!front) return;
            c.blob(smooth({polar(m, r * 1.1, 180), polar(m, r * 1.16, 140), polar(m, r * 1.2, 95), polar(m, r * 1.14, 40),
                           polar(m, r * 1.08, 0), m + P{r * 0.85, r * 0.42}, m + P{r * 0.45, r * 0.55},
                           m + P{r * 0.25, r * 0.38}, m + P{0, r * 0.58}, m + P{-r * 0.3, r * 0.4},
                           m + P{-r * 0.55, r * 0.6}, m + P{-r * 0.9, r * 0.35}}),
                   col);
            break;
        case Hair::Curly:
            if (!front) return;
            for (int i = 0; i <= 8; ++i) {
                double a = 10 + i * 20;
                c.blob(circle(polar(m, r * 0.98, a), r * 0.27), col, {true, false, i % 2 == 0});
            }
            // This patch spans 0.42 r to 1.02 r above the centre and overlaps the inner side of
            // the upper curls, closing the gap below them.
            c.blob(ellipse(m + P{0, r * 0.72}, r * 0.75, r * 0.3), col, {false, false, true});
            break;
        case Hair::Pigtails:
            if (!front) {
                for (int s : {-1, 1}) {
                    P tail = m + P{s * r * 1.25, -r * 0.15};
                    c.blob(ellipse(tail, r * 0.34, r * 0.55), col);
                    c.blob(circle(m + P{s * r * 1.02, r * 0.32}, r * 0.17), p.clothes);
                }
                return;
            }
            c.blob(smooth({polar(m, r * 1.08, 185), polar(m, r * 1.14, 140), polar(m, r * 1.18, 90), polar(m, r * 1.14, 40),
                           polar(m, r * 1.08, -5), m + P{r * 0.9, r * 0.25}, m + P{r * 0.5, r * 0.5},
                           m + P{-r * 0.2, r * 0.62}, m + P{-r * 0.7, r * 0.45}, m + P{-r * 1.0, r * 0.1}}),
                   col);
            break;
        case Hair::SantaCap: {
            if (!front) return;
            // The brim sits on the forehead, its lower edge above the eyes and brows.
            double brimY = m.y + r * 0.68;
            c.blob(smooth({m + P{-r * 0.98, brimY - m.y}, m + P{-r * 0.75, r * 1.3}, m + P{r * 0.1, r * 1.68},
                           m + P{r * 0.95, r * 1.58}, m + P{r * 1.35, r * 1.05}, m + P{r * 1.05, r * 1.15},
                           m + P{r * 0.98, brimY - m.y}}),
                   p.clothes);
            c.blob(circle(m + P{r * 1.38, r * 0.93}, r * 0.24), pal::white);
            // Painted after the cap because it hides the cap's lower edge: the brim spans 0.51 r
            // to 0.87 r above the centre, and that edge starts at 0.68 r.
            c.blob(roundRect(m.x - r * 1.12, brimY - r * 0.17, r * 2.24, r * 0.36, r * 0.18), pal::white);
            break;
        }
    }
}

// Adds what changes with the mood: brows, cheeks, mouth and extras such as a tear. Positions come
// from the HeadSpec's eyes and mouth, so brows and cheeks appear even where drawHead() was told to
// leave the eyes out.
void drawExpression(Canvas& c, const Patient& p, const HeadSpec& h) {
    Color inkC = Canvas::inkColor();
    double r = h.r, er = h.eyeR, w = c.ink();
    // Brows: (inner lift, outer lift) in eye radii, per face.
    double inner = 0, outer = 0;
    switch (h.face) {
        case Face::Normal: inner = 0.1, outer = 0.1; break;
        case Face::Happy: inner = 0.35, outer = 0.3; break;
        // A raised inner end and a lowered outer end make the brows slope up toward the nose. With
        // an eye radius of 20, the inner end sits 9 above the brow line and the outer end 3 below
        // it.
        case Face::Sad: inner = 0.45, outer = -0.15; break;
        case Face::Medicine: inner = -0.05, outer = 0.3; break;
        case Face::RemoveSplinters: inner = -0.3, outer = 0.35; break;
    }
    for (int s : {-1, 1}) {
        P e = s < 0 ? h.leftEye : h.rightEye;
        // Santa's brows sit lower to fit under the cap's brim. With childHead()'s figures their
        // base is 0.14 r + 1.2 * 0.22 r = 0.404 r above the centre, and the sad face's lift adds
        // 0.099 r, which still lies below the brim's edge at 0.51 r.
        double by = e.y + er * (p.hair == Hair::SantaCap ? 1.2 : 1.45);
        P in{e.x - s * er * 0.8, by + inner * er}, out{e.x + s * er * 0.9, by + outer * er};
        c.line({in, out}, w * 1.6, p.hair == Hair::SantaCap ? pal::white.darker(0.1) : p.hairColor.darker(0.2));
    }
    // Cheeks.
    for (int s : {-1, 1}) {
        P e = s < 0 ? h.leftEye : h.rightEye;
        Color blush = h.face == Face::Medicine ? rgb(150, 210, 110, 0.55) : rgb(255, 120, 130, 0.35);
        c.fill(ellipse(e + P{s * er * 0.3, -er * 1.7}, er * 0.7, er * 0.42), blush);
    }
    P m = h.mouth;
    double mw = r * 0.36;
    switch (h.face) {
        case Face::Normal:
            c.curve(m + P{-mw * 0.6, mw * 0.12}, m + P{-mw * 0.2, -mw * 0.28}, m + P{mw * 0.2, -mw * 0.28},
                    m + P{mw * 0.6, mw * 0.12}, w * 1.3, inkC);
            break;
        case Face::Happy: {
            Shape open = smooth({m + P{-mw * 0.85, mw * 0.3}, m + P{0, mw * 0.34}, m + P{mw * 0.85, mw * 0.3},
                                 m + P{mw * 0.55, -mw * 0.35}, m + P{0, -mw * 0.55}, m + P{-mw * 0.55, -mw * 0.35}});
            c.fill(open, rgb(150, 40, 60));
            // The clip keeps tongue and teeth inside the mouth. The outline is stroked only after
            // it is lifted, so that it lies over their edges at full width.
            c.clip(open);
            c.fill(ellipse(m + P{0, -mw * 0.5}, mw * 0.45, mw * 0.3), rgb(250, 120, 140));
            c.fill(rect(m.x - mw, m.y + mw * 0.12, 2 * mw, mw * 0.4), pal::white);
            c.popClip();
            c.stroke(open, inkC, w);
            break;
        }
        case Face::Sad: {
            // The ends are low and the control points high, the reverse of the Normal mouth, which
            // turns the smile into a frown.
            c.curve(m + P{-mw * 0.6, -mw * 0.2}, m + P{-mw * 0.2, mw * 0.25}, m + P{mw * 0.2, mw * 0.25},
                    m + P{mw * 0.6, -mw * 0.2}, w * 1.3, inkC);
            P t = h.leftEye + P{-er * 0.2, -er * 1.35};
            c.blob(smooth({t + P{0, er * 0.45}, t + P{er * 0.28, -er * 0.1}, t + P{0, -er * 0.38}, t + P{-er * 0.28, -er * 0.1}}),
                   rgb(110, 190, 255), {true, false, true});
            break;
        }
        case Face::Medicine: {
            std::vector<P> wave;
            // Odd points go up and even ones down, so the wavy mouth starts and ends low.
            for (int i = 0; i <= 8; ++i) wave.push_back(m + P{-mw * 0.7 + i * mw * 1.4 / 8, (i % 2 ? 1 : -1) * mw * 0.12});
            c.line(wave, w * 1.3, inkC);
            c.blob(ellipse(m + P{mw * 0.25, -mw * 0.22}, mw * 0.18, mw * 0.22), rgb(250, 120, 140), {true, false, false});
            break;
        }
        case Face::RemoveSplinters: {
            c.blob(ellipse(m, mw * 0.36, mw * 0.46), rgb(150, 40, 60), {true, false, false});
            for (int s : {-1, 1}) {
                P e = s < 0 ? h.leftEye : h.rightEye;
                // The marks beside the eyes have their corner 1.25 eye radii out and open away
                // from the face. drawHead() has already shut both eyes for this face if it drew
                // them.
                P o = e + P{s * er * 1.25, 0};
                c.line({o + P{s * er * 0.45, er * 0.35}, o, o + P{s * er * 0.45, -er * 0.35}}, w * 1.1, inkC);
            }
            P d = h.rightEye + P{er * 1.5, er * 1.2};
            c.blob(smooth({d + P{0, er * 0.4}, d + P{er * 0.22, -er * 0.1}, d + P{0, -er * 0.3}, d + P{-er * 0.22, -er * 0.1}}),
                   rgb(150, 210, 255), {true, false, true});
            break;
        }
    }
    if (p.hair == Hair::SantaCap) {
        // Moustache over the top of the mouth.
        for (int s : {-1, 1})
            c.blob(ellipse(m + P{s * mw * 0.5, mw * 0.45}, mw * 0.55, mw * 0.26), pal::white, {true, false, false});
    }
}

// Paints from back to front: rear hair, ears, face, beard, nose, eyes, expression, front hair.
// Turning h.hair off drops both hair passes, while the beard and moustache depend on the patient
// and remain.
void drawHead(Canvas& c, const Patient& p, const HeadSpec& h) {
    P m = h.centre;
    double r = h.r;
    if (h.hair) drawHair(c, p, h, false);
    // The ears come before the face, which then covers their inner part.
    for (int s : {-1, 1}) c.blob(circle(m + P{s * r * 1.0, -r * 0.05}, r * 0.2), p.skin);
    c.blob(ellipse(m, r * 1.04, r), p.skin);
    // The beard's upper edge dips to 0.16 r below h.mouth. Those points are taken from the mouth,
    // so the opening moves along with it.
    if (p.hair == Hair::SantaCap) {
        // The beard frames the lower face, leaving the mouth free.
        c.blob(smooth({m + P{-r * 0.98, -r * 0.05}, m + P{-r * 0.9, -r * 0.75}, m + P{-r * 0.45, -r * 1.35},
                       m + P{0, -r * 1.5}, m + P{r * 0.45, -r * 1.35}, m + P{r * 0.9, -r * 0.75},
                       m + P{r * 0.98, -r * 0.05}, m + P{r * 0.6, -r * 0.35}, h.mouth + P{r * 0.2, -r * 0.16},
                       h.mouth + P{-r * 0.2, -r * 0.16}, m + P{-r * 0.6, -r * 0.35}}),
               pal::white);
    }
    c.blob(ellipse(h.nose, r * 0.09, r * 0.07), p.skin.darker(0.12), {true, false, true});
    if (h.eyes) {
        drawEye(c, p, h.leftEye, h.eyeR, h.lookAt);
        drawEye(c, p, h.rightEye, h.eyeR, h.lookAt);
        // This case comes first, so a patient with pigtails gets plain shut eyes here and no
        // lashes.
        if (h.face == Face::RemoveSplinters) {
            drawLid(c, p, h.leftEye, h.eyeR, 1.0, false);
            drawLid(c, p, h.rightEye, h.eyeR, 1.0, false);
        } else if (p.hair == Hair::Pigtails) {
            // A lid closed by 0.0 paints no skin and no edge, so this call adds just the lashes.
            drawLid(c, p, h.leftEye, h.eyeR, 0.0, true);
            drawLid(c, p, h.rightEye, h.eyeR, 0.0, true);
        }
    }
    drawExpression(c, p, h);
    if (h.hair) drawHair(c, p, h, true);
}

// Paints neck, torso, arms and legs in that order, so arms that cross the torso lie in front of
// it. The shape follows the points in BodySpec, while the patient decides between Santa's coat and
// striped pyjamas.
void drawBody(Canvas& c, const Patient& p, const BodySpec& b) {
    Color cloth = p.clothes;
    // Neck, then torso.
    c.blob(rect(b.neck.x - b.halfChest * 0.28, b.shoulderY - 10, b.halfChest * 0.56, b.neck.y - b.shoulderY + 20), p.skin,
           {true, false, false});
    Shape torso = smooth({{b.neck.x - b.halfChest, b.shoulderY}, {b.neck.x, b.shoulderY + 12},
                          {b.neck.x + b.halfChest, b.shoulderY}, {b.neck.x + b.halfWaist, b.waistY},
                          {b.neck.x, b.waistY - 8}, {b.neck.x - b.halfWaist, b.waistY}});
    c.blob(torso, cloth);
    if (p.hair == Hair::SantaCap) {
        c.fill(rect(b.neck.x - 8, b.waistY, 16, b.shoulderY - b.waistY), pal::white);
        double beltY = b.waistY + (b.shoulderY - b.waistY) * 0.25;
        // The belt is wider than the body; clipping it to the torso makes its ends follow the
        // sides.
        c.clip(torso);
        c.fill(rect(b.neck.x - b.halfChest * 1.5, beltY - 12, b.halfChest * 3, 24), rgb(40, 30, 40));
        c.popClip();
        c.blob(roundRect(b.neck.x - 18, beltY - 15, 36, 30, 6), pal::gold, {true, false, false});
    } else {
        // Pyjama stripes in the trim colour.
        c.clip(torso);
        // With a waist at 100 and shoulders at 200, stripes start at 118 and 158; the next, at
        // 198, would pass the limit of 190.
        for (double y = b.waistY + 18; y < b.shoulderY - 10; y += 40)
            c.fill(rect(b.neck.x - b.halfChest * 1.5, y, b.halfChest * 3, 12), p.trim.alpha(0.7));
        c.popClip();
        // The stripes have covered the inner half of the torso's outline, so it is drawn again.
        c.stroke(torso, Canvas::inkColor(), c.ink());
        // Collar.
        c.blob(polygon({{b.neck.x - b.halfChest * 0.45, b.shoulderY + 6}, {b.neck.x, b.shoulderY - 30},
                        {b.neck.x + b.halfChest * 0.45, b.shoulderY + 6}}),
               p.trim, {true, false, false});
    }
    for (int side = 0; side < 2; ++side) {
        P sh = side == 0 ? b.leftShoulder : b.rightShoulder, hand = side == 0 ? b.leftHand : b.rightHand;
        bool bent = side == 1 && b.rightBent;
        P from = bent ? b.rightElbow : sh;
        // The sleeve stops at 82% of the way to the hand, leaving the hand's circle visible beyond
        // it.
        P wrist = from + (hand - from) * 0.82;
        if (bent) {
            c.blob(capsule(sh, b.rightElbow, b.armW / 2), cloth);
            // The upper arm is done, so the elbow now stands in for the shoulder: the sleeve and
            // cuff below then follow the forearm.
            sh = b.rightElbow;
        }
        c.blob(capsule(sh, wrist, b.armW / 2), cloth);
        if (p.hair == Hair::SantaCap) c.blob(capsule(wrist + (sh - wrist) * 0.08, wrist, b.armW * 0.56), pal::white, {true, false, false});
        c.blob(circle(hand, b.armW * 0.48), p.skin);
    }
    if (b.legs) {
        for (int s : {-1, 1}) {
            // The legs start 10 above the waist line so that they overlap the torso without a gap.
            P hip{b.neck.x + s * b.halfWaist * 0.5, b.waistY + 10};
            P foot{hip.x + s * 6, b.footY};
            c.blob(capsule(hip, foot, b.armW * 0.55), p.hair == Hair::SantaCap ? cloth : p.clothes.darker(0.3));
            c.blob(ellipse(foot + P{s * 10.0, -4}, b.armW * 0.75, b.armW * 0.4), rgb(60, 50, 60));
        }
    }
}

// Derives a whole figure from the head's centre and radius. With head.y 400 and r 100, the
// shoulders are at 295, the waist at 185 and the feet at 95. The neck point lies 0.9 r below the
// centre, inside the head, which is painted last and hides the join.
void drawChild(Canvas& c, const Patient& p, P head, double r, Face face, bool cheer, bool legs) {
    BodySpec b;
    b.neck = {head.x, head.y - r * 0.9};
    b.shoulderY = head.y - r * 1.05;
    b.waistY = head.y - r * 2.15;
    b.halfChest = r * (p.hair == Hair::SantaCap ? 0.95 : 0.75);
    b.halfWaist = r * (p.hair == Hair::SantaCap ? 1.05 : 0.7);
    b.armW = r * 0.42;
    b.leftShoulder = {head.x - b.halfChest * 0.92, b.shoulderY - r * 0.12};
    b.rightShoulder = {head.x + b.halfChest * 0.92, b.shoulderY - r * 0.12};
    if (cheer) {
        // Cheering hands rise to 0.55 r above the head's centre; otherwise they hang just below
        // the waist.
        b.leftHand = {head.x - r * 1.45, head.y + r * 0.55};
        b.rightHand = {head.x + r * 1.45, head.y + r * 0.55};
    } else {
        b.leftHand = {head.x - r * 1.2, b.waistY - r * 0.05};
        b.rightHand = {head.x + r * 1.2, b.waistY - r * 0.05};
    }
    b.legs = legs;
    b.footY = head.y - r * 3.05;
    drawBody(c, p, b);
    HeadSpec h = childHead(p, head, r, face);
    h.lookAt = {0.2, 0.1};
    drawHead(c, p, h);
}

// Fills in the positions for a standard head. Fields not set here keep HeadSpec's defaults, and a
// caller can change the result before drawing, as drawChild() does with lookAt.
HeadSpec childHead(const Patient& p, P head, double r, Face face) {
    const bool santa = p.hair == Hair::SantaCap;
    HeadSpec h;
    h.centre = head;
    h.r = r;
    // Santa's features sit higher to leave room for the beard. With r 100 his eyes are 14 above
    // the centre and his mouth 34 below; for the others these are 5 and 52 below.
    double eyeDy = santa ? r * 0.14 : -r * 0.05;
    h.leftEye = head + P{-r * 0.38, eyeDy};
    h.rightEye = head + P{r * 0.38, eyeDy};
    h.eyeR = r * 0.22;
    h.mouth = head + P{0, santa ? -r * 0.34 : -r * 0.52};
    h.nose = head + P{0, santa ? -r * 0.08 : -r * 0.25};
    h.face = face;
    return h;
}

}  // namespace art
