#pragma once
// A small drawing kit over cairo for the pack's flat, outlined look.
//
// Coordinates are y-up with the origin at the bottom left, like the game's design space, so that anchors
// and offsets read the same in a recipe as in the room that places the picture.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <cairo.h>

#include "angles.h"

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1

    Color darker(double k = 0.25) const { return {r * (1 - k), g * (1 - k), b * (1 - k), a}; }
    Color lighter(double k = 0.35) const { return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a}; }
    Color alpha(double na) const { return {r, g, b, na}; }
    Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// 0..255 channels, as the colour tables of the game give them.
constexpr Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

struct P {
    double x = 0, y = 0;
    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(double k) const { return {x * k, y * k}; }
};

// Appends a path to the cairo context; shapes compose by appending several.
using Shape = std::function<void(cairo_t*)>;

Shape circle(P c, double r);
Shape ellipse(P c, double rx, double ry);
Shape rect(double x, double y, double w, double h);
Shape roundRect(double x, double y, double w, double h, double radius);
Shape polygon(std::vector<P> pts);
// A closed smooth outline through the points (Catmull-Rom turned into Bezier segments).
Shape smooth(std::vector<P> pts);
// A capsule between two points: a thick line with round ends, as a fillable outline.
Shape capsule(P a, P b, double r);
// A heart whose bounding box is centred on c with the given width.
Shape heart(P c, double w);
// A five-pointed star (or n points) around c.
Shape star(P c, double outer, double inner, int points = 5, double rotationDeg = 90);
Shape both(Shape a, Shape b);
// The outline of a line of text centred on c (in the pack's font), for filling, clipping or outlining.
Shape textShape(const std::string& s, P c, double size);

struct Style {
    bool outline = true;
    bool shade = true;
    bool highlight = true;
    double shadeDepth = 0;  // units the shade reaches in from the edges; 0: a tenth of the smaller side
};

class Canvas {
public:
    // `width` x `height` are the picture's units; the surface under `cr` holds `density` pixels a unit (the
    // caller has scaled `cr` by it), so the same recipe draws the 1x picture and its 2x twin.
    Canvas(cairo_t* cr, int width, int height, int density = 1);

    cairo_t* cr() const { return cr_; }
    int width() const { return w_; }
    int height() const { return h_; }
    int density() const { return density_; }
    P centre() const { return {w_ / 2.0, h_ / 2.0}; }

    // Outline width used by blob() and line(); recipes set it to suit the picture's size.
    void setInk(double width) { ink_ = width; }
    double ink() const { return ink_; }
    static Color inkColor() { return {0.17, 0.13, 0.24, 1}; }

    // The house style: base fill, a soft shade toward the bottom right, one highlight toward the top
    // left, a dark rounded outline.
    void blob(const Shape& s, Color base, Style st = {});
    void fill(const Shape& s, Color c);
    void stroke(const Shape& s, Color c, double width);
    // An outlined stroke: a dark line under a coloured one, for tubes, handles and hair strands.
    void tube(std::vector<P> pts, double width, Color c, bool outline = true);
    // A plain stroked polyline with round caps.
    void line(std::vector<P> pts, double width, Color c);
    void curve(P a, P c1, P c2, P b, double width, Color c);
    void linearFill(const Shape& s, P from, Color c0, P to, Color c1);
    void radialFill(const Shape& s, P c, double r, Color inner, Color outer);

    // Text centred on c; `size` is the font's em size. An outline of `outlineWidth` is drawn under it.
    void text(const std::string& s, P c, double size, Color color, double outlineWidth = 0,
              Color outlineColor = inkColor());
    double textWidth(const std::string& s, double size);

    // Local transforms, undone by the matching pop().
    void push();
    void pop();
    void translate(P d);
    void rotate(double degreesCounterClockwise);
    void scale(double sx, double sy);
    // Mirrors the whole picture left to right (for sprites the game shows flipped).
    void mirrorX();

    // Erase (make transparent) a shape, for holes.
    void erase(const Shape& s);
    // Everything drawn inside until popClip() is limited to the shape.
    void clip(const Shape& s);
    void popClip();

    static void setFontFile(const std::string& path);

private:
    cairo_t* cr_;
    int w_, h_;
    int density_;
    double ink_ = 4;
};

}  // namespace art
