/*
 * Builds shapes as closures that append a path to a cairo context, and a canvas that clears the
 * current path, runs such a closure and then fills, strokes or clips the result. A shape holds
 * copies of its arguments and touches no context until it is run, so it lands wherever the
 * transform then in force puts it, and can be run several times for one picture. Transforms and
 * clips share the context's save stack, so each save must be matched in nested order. Text also
 * depends on one process-wide font face.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {
namespace {

// Null until setFontFile() succeeds; until then text is measured and drawn with the context's
// current font.
cairo_font_face_t* g_face = nullptr;

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace

Shape circle(P c, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
        cairo_close_path(cr);
    };
}

Shape ellipse(P c, double rx, double ry) {
    return [=](cairo_t* cr) {
        // The path is not part of the saved state, so the ellipse survives the restore while the
        // scaling does not; a later stroke therefore keeps an even width. Neither radius may be
        // zero, since a singular matrix puts the context into an error state.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Shape rect(double x, double y, double w, double h) {
    return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

Shape roundRect(double x, double y, double w, double h, double radius) {
    return [=](cairo_t* cr) {
        // Caps the radius so that opposite corners cannot overlap: a 40x20 box asked for radius 15
        // gets 10. The straight sides come from cairo_arc, which joins each arc to the current
        // point.
        double r = std::min({radius, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
}

Shape polygon(std::vector<P> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Shape smooth(std::vector<P> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        size_t n = pts.size();
        if (n < 3) return;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 0; i < n; ++i) {
            // Indices wrap around to close the outline; adding n first keeps i - 1 from
            // underflowing at 0.
            P p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
            // Each control point lies a sixth of the neighbours' chord away. For the square (0,0),
            // (6,0), (6,6), (0,6), the segment from (6,0) to (6,6) gets controls (7,1) and (7,5),
            // so it bulges outwards.
            P c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

Shape capsule(P a, P b, double r) {
    return [=](cairo_t* cr) {
        // Equal end points give angle 0, and the two half circles then form a plain circle.
        double ang = std::atan2(b.y - a.y, b.x - a.x);
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x, b.y, r, ang - kPi / 2, ang + kPi / 2);
        cairo_arc(cr, a.x, a.y, r, ang + kPi / 2, ang + 3 * kPi / 2);
        cairo_close_path(cr);
    };
}

Shape heart(P c, double w) {
    return [=](cairo_t* cr) {
        double s = w / 2;
        cairo_new_sub_path(cr);
        // Starts at the lower tip and returns to it. Both controls beside each flank share its x,
        // so the sides stay within c.x - s and c.x + s; the halves mirror each other, so change
        // their numbers in pairs.
        cairo_move_to(cr, c.x, c.y - 0.95 * s);
        cairo_curve_to(cr, c.x - 0.2 * s, c.y - 0.7 * s, c.x - s, c.y - 0.3 * s, c.x - s, c.y + 0.3 * s);
        cairo_curve_to(cr, c.x - s, c.y + 0.85 * s, c.x - 0.25 * s, c.y + 1.0 * s, c.x, c.y + 0.55 * s);
        cairo_curve_to(cr, c.x + 0.25 * s, c.y + 1.0 * s, c.x + s, c.y + 0.85 * s, c.x + s, c.y + 0.3 * s);
        cairo_curve_to(cr, c.x + s, c.y - 0.3 * s, c.x + 0.2 * s, c.y - 0.7 * s, c.x, c.y - 0.95 * s);
        cairo_close_path(cr);
    };
}

Shape star(P c, double outer, double inner, int points, double rotationDeg) {
    std::vector<P> pts;
    // Outer and inner corners alternate, 180 / points degrees apart: five points from 90 degrees
    // give outer 90, inner 126, outer 162. Zero points yield an empty polygon, which draws
    // nothing.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = (rotationDeg + i * 180.0 / points) * kPi / 180;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(pts);
}

Shape both(Shape a, Shape b) {
    return [=](cairo_t* cr) {
        a(cr);
        b(cr);
    };
}

Canvas::Canvas(cairo_t* cr, int width, int height, int density)
    : cr_(cr), w_(width), h_(height), density_(density) {
    // Moves the origin to the bottom left, then flips y. The change stays on the caller's context,
    // so images stored top-down must be flipped back before painting.
    cairo_translate(cr_, 0, height);
    cairo_scale(cr_, 1, -1);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // A thirtieth of the smaller side, kept within 2 to 5: 120x90 gives 3, and 300x300 gives 5.
    ink_ = std::clamp(std::min(width, height) / 30.0, 2.0, 5.0);
}

void Canvas::blob(const Shape& s, Color base, Style st) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    s(cr_);
    // Keeps the path so that its extents can be measured, while the clip holds the shade, base and
    // highlight inside the shape.
    cairo_clip_preserve(cr_);
    double x1, y1, x2, y2;
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    double size = std::min(x2 - x1, y2 - y1);
    cairo_new_path(cr_);
    if (st.shade) {
        // The whole shape is painted dark, then covered by a base-coloured copy shifted up and
        // left by d. What stays dark is a band along the lower right edges; a 100x60 shape gets d
        // = 6.
        setColor(cr_, base.darker(0.22));
        cairo_paint(cr_);
        cairo_save(cr_);
        double d = st.shadeDepth > 0 ? st.shadeDepth : std::max(1.5, size * 0.10);
        cairo_translate(cr_, -d, d);
        s(cr_);
        setColor(cr_, base);
        cairo_fill(cr_);
        cairo_restore(cr_);
    } else {
        setColor(cr_, base);
        cairo_paint(cr_);
    }
    if (st.highlight && size > 6) {
        double w = x2 - x1, h = y2 - y1;
        P hc{x1 + w * 0.30, y1 + h * 0.74};
        cairo_save(cr_);
        cairo_translate(cr_, hc.x, hc.y);
        cairo_rotate(cr_, 0.5);
        cairo_scale(cr_, w * 0.16, h * 0.09);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr_);
        setColor(cr_, Color{1, 1, 1, 0.45});
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
    // Drawn after the restore has lifted the clip, which would otherwise cut off the outer half of
    // the line.
    if (st.outline) stroke(s, inkColor(), ink_);
}

void Canvas::fill(const Shape& s, Color c) {
    cairo_new_path(cr_);
    s(cr_);
    setColor(cr_, c);
    cairo_fill(cr_);
}

void Canvas::stroke(const Shape& s, Color c, double width) {
    cairo_new_path(cr_);
    s(cr_);
    setColor(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::line(std::vector<P> pts, double width, Color c) {
    if (pts.size() < 2) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    setColor(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::tube(std::vector<P> pts, double width, Color c, bool outline) {
    // Adding twice the ink leaves one ink width showing on each side: width 10 with ink 4 puts an
    // 18-wide line underneath.
    if (outline) line(pts, width + 2 * ink_, inkColor());
    line(pts, width, c);
    if (width > 8) {
        std::vector<P> shine;
        for (P p : pts) shine.push_back(p + P{-width * 0.18, width * 0.18});
        line(shine, width * 0.22, Color{1, 1, 1, 0.35});
    }
}

void Canvas::curve(P a, P c1, P c2, P b, double width, Color c) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, a.x, a.y);
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    setColor(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::linearFill(const Shape& s, P from, Color c0, P to, Color c1) {
    cairo_pattern_t* pat = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgba(pat, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(pat, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_new_path(cr_);
    s(cr_);
    cairo_set_source(cr_, pat);
    cairo_fill(cr_);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(pat);
}

void Canvas::radialFill(const Shape& s, P c, double r, Color inner, Color outer) {
    cairo_pattern_t* pat = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(pat, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pat, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_new_path(cr_);
    s(cr_);
    cairo_set_source(cr_, pat);
    cairo_fill(cr_);
    cairo_pattern_destroy(pat);
}

void Canvas::setFontFile(const std::string& path) {
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    // The first font that loads wins and later calls do nothing. A failed load leaves the face
    // null, so another file can still be tried. The FreeType face must outlive the cairo face
    // built on it, hence the statics that are not released.
    if (g_face) return;
    if (!lib && FT_Init_FreeType(&lib) != 0) return;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return;
    g_face = cairo_ft_font_face_create_for_ft_face(face, 0);
}

double Canvas::textWidth(const std::string& s, double size) {
    cairo_save(cr_);
    if (g_face) cairo_set_font_face(cr_, g_face);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_restore(cr_);
    // This is the advance, not the inked width, so trailing spaces count.
    return ext.x_advance;
}

Shape textShape(const std::string& s, P c, double size) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        if (g_face) cairo_set_font_face(cr, g_face);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, s.c_str(), &ext);
        cairo_translate(cr, c.x, c.y);
        // Glyphs are laid out y-down, so the canvas flip is undone here to keep them upright.
        cairo_scale(cr, 1, -1);
        // Centres the advance across and the inked box vertically. With height 10 and y_bearing
        // -8, the baseline goes to 3 and the ink spans -5 to 5. The vertical position thus depends
        // on which letters the string has.
        cairo_move_to(cr, -ext.x_advance / 2, ext.height / 2 - (ext.height + ext.y_bearing));
        cairo_text_path(cr, s.c_str());
        cairo_restore(cr);
    };
}

void Canvas::text(const std::string& s, P c, double size, Color color, double outlineWidth, Color outlineColor) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    textShape(s, c, size)(cr_);
    if (outlineWidth > 0) {
        setColor(cr_, outlineColor);
        // Doubled because the fill covers the inner half of the stroke: an outline of 3 strokes 6
        // and shows 3 outside the letters.
        cairo_set_line_width(cr_, outlineWidth * 2);
        cairo_stroke_preserve(cr_);
    }
    setColor(cr_, color);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::push() { cairo_save(cr_); }
void Canvas::pop() { cairo_restore(cr_); }
void Canvas::translate(P d) { cairo_translate(cr_, d.x, d.y); }
void Canvas::rotate(double deg) { cairo_rotate(cr_, deg * kPi / 180); }
void Canvas::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
// Maps x to width - x, so 10 becomes 90 on a 100-wide canvas. It saves nothing itself and lasts
// until an enclosing pop().
void Canvas::mirrorX() {
    cairo_translate(cr_, w_, 0);
    cairo_scale(cr_, -1, 1);
}

void Canvas::erase(const Shape& s) {
    cairo_save(cr_);
    // Set inside the save so that later drawing gets its former operator back.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr_);
    s(cr_);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::clip(const Shape& s) {
    // This save is what popClip() undoes, so transforms made in between are undone with the clip.
    cairo_save(cr_);
    cairo_new_path(cr_);
    s(cr_);
    cairo_clip(cr_);
}

void Canvas::popClip() { cairo_restore(cr_); }

}  // namespace art
