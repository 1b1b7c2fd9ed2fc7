// The four colour pickers: backdrop, thumbnails in the colours of the game's colour tables, and the
// bandage designs a choice lays on a wound.

#include "tools.h"
#include "game/rooms/hospital/Hospital_Layout.h"

namespace art {
namespace {

// Colour n (1-based) of one of the room's colour tables: drinks and medicines (energy and injection
// pickers) or plasters.
template <std::size_t N>
Color tableColour(const std::array<Hospital_Layout::Colour, N>& table, int n) {
    const Hospital_Layout::Colour& c = table[static_cast<std::size_t>(n - 1)];
    return rgb(c.r, c.g, c.b);
}
// Bandage designs: base colour and pattern (0 plain, 1 dots, 2 stripes, 3 stars, 4 hearts).
struct BandageDesign {
    Color base;
    int pattern;
};
constexpr BandageDesign kBandage[] = {
    {rgb(240, 200, 160), 0}, {rgb(255, 120, 160), 1}, {rgb(100, 170, 255), 2}, {rgb(120, 210, 110), 3},
    {rgb(255, 210, 70), 4},  {rgb(190, 130, 230), 1}, {rgb(255, 150, 70), 2},  {rgb(90, 210, 200), 3},
    {rgb(240, 90, 90), 4},   {rgb(250, 250, 250), 1}, {rgb(255, 180, 210), 2}, {rgb(140, 200, 255), 3},
    {rgb(180, 230, 120), 4}, {rgb(255, 230, 140), 1}, {rgb(210, 170, 250), 2}, {rgb(255, 190, 140), 3},
    {rgb(130, 230, 210), 4}, {rgb(255, 130, 130), 1}, {rgb(120, 140, 230), 2}, {rgb(250, 160, 220), 3},
    {rgb(160, 220, 160), 4},
};

void bandage(Canvas& c, P m, double w, double h, const BandageDesign& d) {
    Shape strip = roundRect(m.x - w / 2, m.y - h / 2, w, h, h / 2);
    c.blob(strip, d.base);
    c.clip(strip);
    Color mark = d.pattern == 0 ? d.base.darker(0.2) : d.base.darker(0.35);
    for (int i = 0; i < 7; ++i) {
        P q{m.x - w * 0.42 + i * w * 0.14, m.y + (i % 2 ? h * 0.2 : -h * 0.2)};
        switch (d.pattern) {
            case 0: c.fill(circle(q, h * 0.05), mark); break;
            case 1: c.fill(circle(q, h * 0.1), pal::white); break;
            case 2: c.fill(rect(q.x - w * 0.03, m.y - h, w * 0.05, 2 * h), pal::white.alpha(0.7)); break;
            case 3: c.fill(star(q, h * 0.16, h * 0.07), pal::white); break;
            default: c.fill(heart(q, h * 0.26), pal::white); break;
        }
    }
    c.popClip();
    c.blob(roundRect(m.x - w * 0.17, m.y - h * 0.36, w * 0.34, h * 0.72, h * 0.14), d.base.lighter(0.55), {true, false, false});
}

// Thumbnails of the 20-colour grids: rows 180 apart, columns 190; 130 x 120 leaves gaps and keeps the
// bottom-right one (670, 140) clear of the close button at (720, 35).
constexpr Size kThumb20{130, 120};
// Thumbnails of the 12-colour grids: rows 300 apart, columns 190.
constexpr Size kThumb12{150, 150};

}  // namespace

void addPickerRecipes(Pack& pack) {
    pack.image("Color_Selection.png", {768, 1024}, [](Canvas& c) {
        // The thumbnails' grids reach from x 25 to 743 and y 80 to 920 (Hospital_Layout::Pickers): the card
        // spans nearly the whole screen, its border runs outside them, and its face is plain (no shade)
        // wherever a thumbnail lies.
        c.fill(rect(0, 0, 768, 1024), pal::nightDeep.alpha(0.55));
        c.blob(roundRect(5, 5, 758, 1014, 44), rgb(255, 248, 235), {true, false, false});
        c.stroke(roundRect(14, 14, 740, 996, 36), pal::pink, 5);
        for (int i = 0; i < 10; ++i) c.fill(circle({80.0 + i * 68, 980}, 10), (i % 2 ? pal::yellow : pal::teal).alpha(0.6));
    });
    for (int n = 1; n <= 12; ++n) {
        Color col = tableColour(Hospital_Layout::Drink_Colours, n);
        pack.image(fmt("EnergyBottle%d_Color.png", n), kThumb12, [col](Canvas& c) {
            c.fill(circle(c.centre(), 70), col.lighter(0.7));
            tool::dripBag(c, c.centre() + P{0, 4}, 120, col);
        }).bounds({100, 100}, {180, 280}, "12 thumbnails on a grid 190 wide, 300 high");
        pack.image(fmt("InjectionColor%d_Thumb.png", n), kThumb12, [col](Canvas& c) {
            c.fill(circle(c.centre(), 70), col.lighter(0.7));
            c.blob(roundRect(50, 20, 50, 96, 10), pal::glass);
            c.fill(roundRect(54, 24, 42, 64, 8), col);
            c.blob(roundRect(44, 112, 62, 20, 6), pal::steel);
        }).bounds({100, 100}, {180, 280}, "12 thumbnails on a grid 190 wide, 300 high");
    }
    for (int n = 1; n <= 20; ++n) {
        Color col = tableColour(Hospital_Layout::Plaster_Colours, n);
        pack.image(fmt("Plaster_Color_Thumb%d.png", n), kThumb20, [col, n](Canvas& c) {
            // The plaster this choice puts on: its colour and, as on the hand, its sticker in the middle,
            // drawn as tall as the strip.
            c.blob(roundRect(6, 6, 118, 108, 24), col.lighter(0.75), {true, false, false});
            tool::plasterStrip(c, c.centre(), 108, 54, col, 10, false);
            tool::plasterSticker(c, c.centre(), 54, n);
        }).bounds({90, 90}, {170, 150}, "20 thumbnails on a grid 190 wide, 180 high, clear of the close button");
        pack.image(fmt("Bandaid_Color_Thumb%d.png", n), kThumb20, [n](Canvas& c) {
            c.blob(roundRect(6, 6, 118, 108, 24), kBandage[n].base.lighter(0.7), {true, false, false});
            c.push();
            c.translate(c.centre());
            c.rotate(-20);
            bandage(c, {0, 0}, 104, 42, kBandage[n]);
            c.pop();
        }).bounds({90, 90}, {170, 150}, "20 thumbnails on a grid 190 wide, 180 high, clear of the close button");
    }
    for (int n = 0; n <= 20; ++n) {
        pack.image(fmt("Bandaid_Color%d.png", n), {110, 44}, [n](Canvas& c) { bandage(c, c.centre(), 104, 38, kBandage[n]); })
            .bounds({70, 30}, {140, 60}, "a bandage piece must cover a wound (56 x 44) to heal it");
    }
}

}  // namespace art
