// The hospital's pictures: shelf buttons and colour thumbnails that never share a touch, thumbnails in
// their table colours, plaster choices that tell apart, checklist lines with their treatment's picture
// and clear of the card's shade, frames that move, tools that reach their working points, light tinted
// pictures, an opaque X-ray blend holding a skeleton, thermometer readings that lie on its display, a hand
// cut that reads as a small cut under its plaster and splinters that read as slivers of wood, over wounds
// too.

#include <array>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

#include "pack_fixture.h"
#include "game/rooms/hospital/Hospital_Layout.h"

namespace pack_test {
namespace {

namespace L = Hospital_Layout;

class HospitalPack : public AssetPack {};

TEST_F(HospitalPack, ShelfButtonsNeverShareATouch) {
    // Each shelf page's buttons where the room's tool table puts them, with the two page buttons.
    for (int page = 1; page <= L::Page_Count; ++page) {
        std::vector<std::pair<std::string, Box>> boxes{
            {"Menu_Previous.png", box("Menu_Previous.png", L::Previous_Page_Button.x, L::Previous_Page_Button.y)},
            {"Menu_Next.png", box("Menu_Next.png", L::Next_Page_Button.x, L::Next_Page_Button.y)}};
        for (const L::Tool_Row& tool : L::Tools)
            if (tool.page == page) boxes.push_back({tool.button_image, box(tool.button_image, tool.shelf.x, tool.shelf.y)});
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
}

TEST_F(HospitalPack, ShelfButtonsAreDrawnWithinTheScreenAtTheirPlaces) {
    // A button centred on its shelf place whose box reaches below the screen's bottom edge must leave
    // that part transparent: what is drawn there is cut off.
    std::vector<std::string> cut;
    for (const auto& row : Hospital_Layout::Tools) {
        Picture p = picture(row.button_image);
        ASSERT_TRUE(p.ok()) << row.button_image;
        const double bottom = row.shelf.y - p.h() / 2.0;  // design y of the picture's last row
        for (int y = 0; y < p.h(); ++y) {
            const double designY = bottom + (p.h() - 1 - y);
            if (designY >= 0) continue;
            bool drawn = false;
            for (int x = 0; x < p.w() && !drawn; ++x) drawn = p.at(x, y).a > 16;
            if (drawn) {
                cut.push_back(std::string(row.button_image) + " row " + std::to_string(y) + " at y " +
                              std::to_string(designY));
                break;
            }
        }
    }
    EXPECT_TRUE(cut.empty()) << "buttons drawn below the screen:" << join(cut);
}

TEST_F(HospitalPack, ColourPickerThumbnailsLieOnTheCardsPlainFace) {
    // Every thumbnail of every picker lies inside the card, on its plain face: none over the card's
    // border, its shadow or the screen around it.
    Picture card = picture("Color_Selection.png");
    ASSERT_TRUE(card.ok());
    const Rgba face = card.at(card.w() / 2, card.h() / 2);
    std::vector<std::string> off;
    for (const L::Picker_Row& picker : L::Pickers)
        for (int n = 1; n <= picker.thumbnails; ++n) {
            const std::string name = named(picker.thumbnail_image, n);
            const Design_Point at = L::Picker_Thumbnail(picker, n);
            const Box b = box(name, at.x, at.y);
            bool plain = true;
            for (double y = b.y0; y <= b.y1 && plain; y += 2)
                for (double x = b.x0; x <= b.x1 && plain; x += 2) {
                    const int px = std::clamp(static_cast<int>(x), 0, card.w() - 1);
                    const int py = std::clamp(static_cast<int>(card.h() - y), 0, card.h() - 1);
                    const Rgba c = card.at(px, py);
                    plain = std::abs(c.r - face.r) <= 6 && std::abs(c.g - face.g) <= 6 && std::abs(c.b - face.b) <= 6;
                }
            if (!plain) off.push_back(name);
        }
    EXPECT_TRUE(off.empty()) << "thumbnails over the card's border, shadow or edge:" << join(off);
}

TEST_F(HospitalPack, ColourPickerThumbnailsStayApartAndClearOfTheCloseButton) {
    for (const L::Picker_Row& picker : L::Pickers) {
        std::vector<std::pair<std::string, Box>> boxes{{"close.png", box("close.png", L::Picker_Close.x, L::Picker_Close.y)}};
        for (int n = 1; n <= picker.thumbnails; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, picker.thumbnail_image, n);
            const Design_Point at = L::Picker_Thumbnail(picker, n);
            boxes.push_back({name, box(name, at.x, at.y)});
        }
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
}

TEST_F(HospitalPack, ThumbnailsShowTheColourTheirChoiceApplies) {
    const auto rgba = [](const L::Colour& c) { return Rgba{c.r, c.g, c.b}; };
    std::vector<std::string> wrong;
    for (int n = 1; n <= 12; ++n) {
        for (const char* pattern : {"EnergyBottle%d_Color.png", "InjectionColor%d_Thumb.png"}) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            if (!hasColour(picture(name), rgba(L::Drink_Colours[static_cast<std::size_t>(n - 1)]), 3)) wrong.push_back(name);
        }
    }
    for (int n = 1; n <= 20; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Plaster_Color_Thumb%d.png", n);
        if (!hasColour(picture(name), rgba(L::Plaster_Colours[static_cast<std::size_t>(n - 1)]), 3)) wrong.push_back(name);
    }
    EXPECT_TRUE(wrong.empty()) << "thumbnails without their table colour:" << join(wrong);
}

namespace apart {

struct Lab {
    double l, a, b;
};

// CIE L*a*b* (D65) of an sRGB colour with 0..255 channels: distances in it follow what the eye sees.
Lab ToLab(double r, double g, double b) {
    const auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double lr = linear(r), lg = linear(g), lb = linear(b);
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// What the screen shows of pictures laid one over the other on a backdrop, each coloured by multiplying
// with a tint as the renderer does.
class Layers {
public:
    Layers(int w, int h, Rgba backdrop) : w_(w), h_(h), rgb_(static_cast<std::size_t>(w * h), {1.0 * backdrop.r, 1.0 * backdrop.g, 1.0 * backdrop.b}) {}
    // The picture with its top left pixel at (x0, y0).
    Layers& lay(const Picture& p, Rgba tint, int x0 = 0, int y0 = 0) {
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x) {
                const int tx = x0 + x, ty = y0 + y;
                if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
                const Rgba c = p.at(x, y);
                const double k = c.a / 255.0;
                auto& out = rgb_[static_cast<std::size_t>(ty * w_ + tx)];
                out[0] = out[0] * (1 - k) + c.r * tint.r / 255.0 * k;
                out[1] = out[1] * (1 - k) + c.g * tint.g / 255.0 * k;
                out[2] = out[2] * (1 - k) + c.b * tint.b / 255.0 * k;
            }
        return *this;
    }
    std::vector<Lab> lab() const {
        std::vector<Lab> out;
        for (const auto& c : rgb_) out.push_back(ToLab(c[0], c[1], c[2]));
        return out;
    }

private:
    int w_, h_;
    std::vector<std::array<double, 3>> rgb_;
};

// The share of the pixels of two views of one size that differ by more than a plain difference of
// colour (CIE76 delta E 20; two shades of one orange differ by less than 10).
double ShareApart(const std::vector<Lab>& a, const std::vector<Lab>& b) {
    int far = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        far += std::hypot(a[i].l - b[i].l, a[i].a - b[i].a, a[i].b - b[i].b) > 20;
    return a.empty() ? 0 : static_cast<double>(far) / static_cast<double>(a.size());
}

// The pairs of views that differ clearly over less than `least` of their pixels.
std::vector<std::string> TooAlike(const std::vector<std::pair<std::string, std::vector<Lab>>>& views, double least) {
    std::vector<std::string> alike;
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            const double share = ShareApart(views[i].second, views[j].second);
            if (share < least)
                alike.push_back(views[i].first + " / " + views[j].first + ": " + std::to_string(share * 100) + "% apart");
        }
    return alike;
}

}  // namespace apart

TEST_F(HospitalPack, PlasterChoicesTellApartOnThePickerAndOnTheHand) {
    // The plaster colours of the table come in close groups (three oranges, two reds, three pinks...).
    // Every two choices must still look clearly different over a fair share of the picture: the picker's
    // thumbnails as drawn on the card, and the plaster on each patient's hand, the light plaster tinted
    // with the table colour and the choice's sticker laid on its middle.
    const Picture card = picture("Color_Selection.png");
    ASSERT_TRUE(card.ok());
    const Rgba face = card.at(card.w() / 2, card.h() / 2), white{255, 255, 255, 255};
    std::vector<std::pair<std::string, std::vector<apart::Lab>>> thumbs;
    for (int n = 1; n <= 20; ++n) {
        const std::string name = named("Plaster_Color_Thumb%d.png", n);
        const Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        thumbs.push_back({name, apart::Layers(p.w(), p.h(), face).lay(p, white).lab()});
    }
    EXPECT_TRUE(apart::TooAlike(thumbs, 0.075).empty()) << join(apart::TooAlike(thumbs, 0.075));
    for (int patient = 1; patient <= 4; ++patient) {
        const std::string plaster_name = named("%d_Hand_Plaster.png", patient);
        const Picture plaster = picture(plaster_name);
        ASSERT_TRUE(plaster.ok()) << plaster_name;
        std::vector<std::pair<std::string, std::vector<apart::Lab>>> on_hand;
        for (int n = 1; n <= 20; ++n) {
            const Picture sticker = picture(named("Plaster_Imoji%d.png", n));
            ASSERT_TRUE(sticker.ok()) << n;
            const L::Colour t = L::Plaster_Colours[static_cast<std::size_t>(n - 1)];
            on_hand.push_back({plaster_name + " in colour " + std::to_string(n),
                               apart::Layers(plaster.w(), plaster.h(), white)
                                   .lay(plaster, {t.r, t.g, t.b, 255})
                                   .lay(sticker, white, (plaster.w() - sticker.w()) / 2, (plaster.h() - sticker.h()) / 2)
                                   .lab()});
        }
        EXPECT_TRUE(apart::TooAlike(on_hand, 0.10).empty()) << join(apart::TooAlike(on_hand, 0.10));
    }
}

TEST_F(HospitalPack, ChecklistLinesShowTheirTreatmentsPictureAboveTheCardsShade) {
    // Each line of the checklist card shows, for children who do not read, a picture of its treatment in
    // the box beside its word: ink on the box's ground over a fair share of it, and unlike every other
    // line's picture. No line lies in the card's shade, the face's colour darkened.
    const Picture p = picture("Note_Bg.png");
    ASSERT_TRUE(p.ok());
    const double left = L::Note_Card.x - p.w() / 2.0, top = L::Note_Card.y + p.h() / 2.0;
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            const Rgba c = p.at(x, y);
            if (c.a == 255) ++counts[{c.r, c.g, c.b}];
        }
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const Rgba face{std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first), 255};
    const auto in_shade = [&](Rgba c) {
        const double kr = 1.0 * c.r / face.r, kg = 1.0 * c.g / face.g, kb = 1.0 * c.b / face.b;
        return c.a == 255 && kr > 0.6 && kr < 0.92 && std::abs(kr - kg) < 0.02 && std::abs(kr - kb) < 0.02;
    };
    // A box of the card's picture, in design units, as the pixels that cover it.
    struct Pixels {
        int x0, y0, w, h;
    };
    const auto pixels = [&](L::Point at, L::Note_Box b) {
        const int x0 = static_cast<int>(std::lround(at.x + b.left - left)), y0 = static_cast<int>(std::lround(top - (at.y + b.top)));
        return Pixels{x0, y0, static_cast<int>(std::lround(b.right - b.left)), static_cast<int>(std::lround(b.top - b.bottom))};
    };
    const float half = L::Note_Picture_Size / 2;
    const L::Note_Box picture_box{L::Note_Picture_From_Mark.x - half, L::Note_Picture_From_Mark.y - half,
                                  L::Note_Picture_From_Mark.x + half, L::Note_Picture_From_Mark.y + half};
    std::vector<std::string> shaded, blank;
    std::vector<std::pair<std::string, std::vector<apart::Lab>>> pictures;
    for (int m = 0; m < L::Note_Mark_Count; ++m) {
        const L::Point at = L::Note_Marks[static_cast<std::size_t>(m)].at;
        const std::string line = "line " + std::to_string(m);
        const Pixels whole = pixels(at, L::Note_Line_From_Mark);
        int shade = 0;
        for (int y = whole.y0; y < whole.y0 + whole.h; ++y)
            for (int x = whole.x0; x < whole.x0 + whole.w; ++x)
                if (x >= 0 && y >= 0 && x < p.w() && y < p.h()) shade += in_shade(p.at(x, y));
        if (shade > whole.w * whole.h / 100) shaded.push_back(line + ": " + std::to_string(shade) + " pixels of shade");
        const Pixels box = pixels(at, picture_box);
        std::vector<apart::Lab> lab = apart::Layers(box.w, box.h, face).lay(p, {255, 255, 255, 255}, -box.x0, -box.y0).lab();
        // The box's ground is its most common colour; ink is what stands clearly off it.
        std::map<std::tuple<long, long, long>, int> grounds;
        for (const apart::Lab& c : lab) ++grounds[{std::lround(c.l), std::lround(c.a), std::lround(c.b)}];
        const auto ground = std::max_element(grounds.begin(), grounds.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        const apart::Lab g{1.0 * std::get<0>(ground->first), 1.0 * std::get<1>(ground->first), 1.0 * std::get<2>(ground->first)};
        int ink = 0;
        for (const apart::Lab& c : lab) ink += std::hypot(c.l - g.l, c.a - g.a, c.b - g.b) > 20;
        if (ink < box.w * box.h / 10) blank.push_back(line + ": " + std::to_string(ink) + " ink pixels in its picture's box");
        pictures.push_back({line, std::move(lab)});
    }
    EXPECT_TRUE(shaded.empty()) << "lines in the card's shade:" << join(shaded);
    EXPECT_TRUE(blank.empty()) << "lines without a picture:" << join(blank);
    EXPECT_TRUE(apart::TooAlike(pictures, 0.10).empty()) << "lines with like pictures:" << join(apart::TooAlike(pictures, 0.10));
}

TEST_F(HospitalPack, FrameSequencesChangeFromFrameToFrame) {
    const std::vector<Sequence> sequences = {
        {"Tv_Screen%d_Anim.png", 1, 29},   {"TakeBlood%d_Animation.png", 1, 18}, {"Energy_Bottle%d_Animation.png", 1, 9},
        {"Boy1_Eye%d_Close.png", 0, 3},     {"Santa_Eye%d_Close.png", 0, 3},      {"Shock_Electric_Light%d.png", 0, 1},
    };
    EXPECT_TRUE(stillFrames(sequences).empty()) << "frames that do not move:" << join(stillFrames(sequences));
}

TEST_F(HospitalPack, XRayBlendIsOpaqueEverywhere) { expectOpaqueEverywhere("XRay_Blend_Blue.png"); }

TEST_F(HospitalPack, XRayBlendHoldsASkeletonBrighterThanItsGround) {
    // Through the frame the room shows (one minus what lies under) times this picture, so bones must be
    // drawn in it: light pixels (the bones) that every channel of the ground (the rest) stays well below,
    // so that they show brighter than it over whatever colour the patient has there, covering a fair share
    // of the picture, with a spine down the middle column from the neck to the hips.
    const Picture p = picture("XRay_Blend_Blue.png");
    ASSERT_TRUE(p.ok());
    const auto is_bone = [](Rgba c) { return std::min({c.r, c.g, c.b}) >= 200; };
    int bones = 0, ground_max = 0, bone_min = 255;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            const Rgba c = p.at(x, y);
            if (is_bone(c)) {
                ++bones;
                bone_min = std::min({bone_min, c.r, c.g, c.b});
                continue;
            }
            // A pixel beside a bone is its smoothed edge, neither bone nor ground.
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    edge = nx >= 0 && ny >= 0 && nx < p.w() && ny < p.h() && is_bone(p.at(nx, ny));
                }
            if (!edge) ground_max = std::max({ground_max, c.r, c.g, c.b});
        }
    const double share = static_cast<double>(bones) / (p.w() * p.h());
    EXPECT_GE(share, 0.08) << "bones drawn in the X-ray view";
    EXPECT_LE(share, 0.45) << "the view is bones on a ground, not one light colour";
    EXPECT_LE(ground_max, bone_min * 0.6) << "bones against the ground: the ground well below them in every channel";
    int spine_rows = 0;
    for (int y = p.h() / 4; y < p.h() * 3 / 4; ++y) spine_rows += is_bone(p.at(p.w() / 2, y));
    EXPECT_GE(spine_rows, p.h() / 4) << "a spine down the middle column";
}

TEST_F(HospitalPack, ToolsReachTheirWorkingPoints) {
    // The plucker hangs from the finger by its top edge; its tips must be drawn down at the hit point
    // 270 below. The blood syringe's needle point is (-130, +175) from its bottom-right anchor.
    std::vector<std::string> short_;
    for (const char* plucker : {"Plucker_Craker_Remover1.png", "Plucker_Craker_Remover2.png"}) {
        Picture p = picture(plucker);
        ASSERT_TRUE(p.ok()) << plucker;
        bool covered = false;
        for (int y = std::max(0, 270 - 8); y <= std::min(p.h() - 1, 270 + 8) && !covered; ++y)
            for (int x = 0; x < p.w() && !covered; ++x) covered = p.at(x, y).a > 128;
        if (!covered) short_.push_back(plucker);
    }
    Picture syringe = picture("TakeBlood1_Animation.png");
    ASSERT_TRUE(syringe.ok());
    int nx = syringe.w() - 130, ny = syringe.h() - 175;
    bool needle = false;
    for (int y = ny - 10; y <= ny + 10; ++y)
        for (int x = nx - 10; x <= nx + 10; ++x)
            if (x >= 0 && y >= 0 && x < syringe.w() && y < syringe.h() && syringe.at(x, y).a > 128) needle = true;
    if (!needle) short_.push_back("TakeBlood1_Animation.png needle point");
    EXPECT_TRUE(short_.empty()) << join(short_);
}

TEST_F(HospitalPack, ToolsLeftOnTheirTargetsStillLieOnThem) {
    // A lift puts a tool back unless it still lies on its target: the thermometer in the mouth, the syringe
    // filling and the inserted drip must overlap their circle where the room sets them, at the circle's
    // smallest breath, or the treatment is cut short.
    const auto placed = [&](const std::string& name, L::Point at, L::Point anchor) {
        const Box centred = box(name, at.x, at.y);
        const double w = centred.x1 - centred.x0, h = centred.y1 - centred.y0;
        const double dx = (0.5 - anchor.x) * w, dy = (0.5 - anchor.y) * h;
        return Box{centred.x0 + dx, centred.y0 + dy, centred.x1 + dx, centred.y1 + dy};
    };
    const auto plus = [](L::Point p, L::Point d) { return L::Point{p.x + d.x, p.y + d.y}; };
    std::vector<std::string> off;
    for (std::size_t patient = 0; patient < L::Hint_Targets.size(); ++patient) {
        const auto& t = L::Hint_Targets[patient];
        const auto circle = [&](L::Hint_Target target) {
            return box("Circle_Notification.png", t[target].x, t[target].y, L::Circle_Breathe_Scale, L::Circle_Breathe_Scale);
        };
        const auto check = [&](const std::string& name, L::Point at, L::Point anchor, L::Hint_Target target) {
            if (!placed(name, at, anchor).overlaps(circle(target)))
                off.push_back(name + " of patient " + std::to_string(patient + 1));
        };
        check("Thermometer_Move2.png", plus(t[L::Mouth_Circle], L::Thermometer_From_Circle), L::Thermometer_Move.anchor,
              L::Mouth_Circle);
        for (int k = L::TakeBlood_First_Frame - 1; k <= L::TakeBlood_Last_Frame; ++k)
            check(named("TakeBlood%d_Animation.png", k), plus(t[L::TakeBlood_Circle], L::TakeBlood_From_Circle),
                  L::TakeBlood_Move.anchor, L::TakeBlood_Circle);
        check("Energy_Bottle_Needle1.png", plus(t[L::Energy_Circle], L::Energy_Needle_From_Circle), L::Energy_Needle.anchor,
              L::Energy_Circle);
    }
    EXPECT_TRUE(off.empty()) << "put back by the lift although left on the target:" << join(off);
}

TEST_F(HospitalPack, TintedPicturesAreLightSoTheTintShows) {
    // The game colours these by multiplying: a dark picture would hide the chosen colour.
    std::vector<std::string> names = {"Energy_Bottle_Pipe_Fix.png", "Energy_Bottle_Pipe_Move.png", "Injection_Color.png"};
    for (int k = 1; k <= 9; ++k) names.push_back("Energy_Bottle" + std::to_string(k) + "_Animation.png");
    for (int n = 1; n <= 4; ++n) names.push_back(std::to_string(n) + "_Hand_Plaster.png");
    EXPECT_TRUE(darkPictures(names).empty()) << join(darkPictures(names));
}


namespace thermometer {

// The digits of every reading, rendered as the room's label draws them, laid on the thermometer picture
// where the label stands from the picture's anchor and turned as the label is (clockwise, design y up):
// the ink pixels of the digits that do not land on the display's window.
int DigitsOffTheDisplay(const Picture& p, TTF_Font* font, const std::string& text, L::Point from_anchor, Rgba window) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (!raw) return -1;
    Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    const double ax = L::Thermometer_Move.anchor.x * p.w(), ay = (1 - L::Thermometer_Move.anchor.y) * p.h();
    const double cx = ax + from_anchor.x, cy = ay - from_anchor.y;  // picture rows count down
    const double turn = L::Thermometer_Label_Rotation * std::numbers::pi / 180;
    int off = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (px[3] < 128) continue;
            const double dx = x + 0.5 - s->w / 2.0, dy = y + 0.5 - s->h / 2.0;
            const int px_ = static_cast<int>(std::floor(cx + dx * std::cos(turn) - dy * std::sin(turn)));
            const int py_ = static_cast<int>(std::floor(cy + dx * std::sin(turn) + dy * std::cos(turn)));
            if (px_ < 0 || py_ < 0 || px_ >= p.w() || py_ >= p.h()) { ++off; continue; }
            const Rgba c = p.at(px_, py_);
            if (c.a < 255 || std::abs(c.r - window.r) > 8 || std::abs(c.g - window.g) > 8 || std::abs(c.b - window.b) > 8) ++off;
        }
    return off;
}

}  // namespace thermometer

TEST_F(HospitalPack, ThermometerReadingsLieOnItsDisplay) {
    // The reading is a label turned 45 degrees, drawn from the thermometer's anchor at one offset while the
    // finger carries it and at another once it sits in the mouth; every reading the room can show must
    // lie, turned as it is, on the display's window of the picture shown there, or the digits spill over
    // the thermometer's body and do not read.
    auto path = files_.findFont("Calculator");
    ASSERT_TRUE(path);
    TTF_Font* font = TTF_OpenFont(path->c_str(), static_cast<int>(L::Thermometer_Label_Size));
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const L::Point carried{L::Thermometer_Label_From_Finger.x, L::Thermometer_Label_From_Finger.y};
    struct Case {
        const char* picture;
        L::Point from_anchor;
        Rgba window;
    };
    const Case cases[] = {
        {"Thermometer_Move1.png", carried, {190, 210, 200, 255}},
        {"Thermometer_Move2.png", L::Thermometer_Label_From_Thermometer, {200, 255, 200, 255}},
    };
    std::vector<std::string> spilled;
    for (const Case& c : cases) {
        const Picture p = picture(c.picture);
        ASSERT_TRUE(p.ok()) << c.picture;
        for (int r = L::Thermometer_Base; r < L::Thermometer_Base + L::Thermometer_Spread; ++r) {
            const int off = thermometer::DigitsOffTheDisplay(p, font, std::to_string(r), c.from_anchor, c.window);
            if (off != 0) spilled.push_back(std::string(c.picture) + " reading " + std::to_string(r) + ": " + std::to_string(off) + " ink pixels off the window");
        }
    }
    TTF_CloseFont(font);
    EXPECT_TRUE(spilled.empty()) << join(spilled);
}

namespace ailments {

// Pixel classes of the ailment pictures: blood (the red of a cut or a gash, its dark core too), the
// dark outline, and redness (pink, well redder than skin, not blood).
bool Is_Blood(Rgba c) { return c.a >= 200 && c.r >= 120 && c.g <= 0.35 * c.r && c.b <= 0.4 * c.r; }
bool Is_Ink(Rgba c) { return c.a >= 200 && !Is_Blood(c) && luma(c) < 80; }
bool Is_Redness(Rgba c) { return c.a >= 200 && !Is_Blood(c) && !Is_Ink(c) && c.r - c.g >= 60; }

// An outline pixel or one beside it (its smoothed edge).
bool Beside_Ink(const Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < p.w() && ny < p.h() && Is_Ink(p.at(nx, ny))) return true;
        }
    return false;
}

// A set of pixels measured along its main axis: s along it, t across it.
struct Stretch {
    struct Pixel {
        int x, y;
        double s, t;
    };
    std::vector<Pixel> pixels;
    double s_min = 0, s_max = 0;
    double length() const { return pixels.empty() ? 0 : s_max - s_min + 1; }
    double thickness() const { return pixels.empty() ? 0 : pixels.size() / length(); }
    // Widest extent across the axis of the pixels between fractions a and b of the length.
    double width(double a, double b) const {
        double lo = 1e9, hi = -1e9;
        for (const Pixel& p : pixels)
            if (p.s >= s_min + a * length() && p.s <= s_min + b * length()) lo = std::min(lo, p.t), hi = std::max(hi, p.t);
        return hi < lo ? 0 : hi - lo + 1;
    }
};

template <typename Keep>
Stretch Measure(const Picture& p, Keep keep) {
    Stretch st;
    double mx = 0, my = 0;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x)
            if (keep(p.at(x, y))) st.pixels.push_back({x, y, 0, 0}), mx += x, my += y;
    if (st.pixels.empty()) return st;
    mx /= st.pixels.size(), my /= st.pixels.size();
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto& q : st.pixels) sxx += (q.x - mx) * (q.x - mx), syy += (q.y - my) * (q.y - my), sxy += (q.x - mx) * (q.y - my);
    const double a = 0.5 * std::atan2(2 * sxy, sxx - syy), ca = std::cos(a), sa = std::sin(a);
    st.s_min = 1e9, st.s_max = -1e9;
    for (auto& q : st.pixels) {
        q.s = (q.x - mx) * ca + (q.y - my) * sa;
        q.t = -(q.x - mx) * sa + (q.y - my) * ca;
        st.s_min = std::min(st.s_min, q.s), st.s_max = std::max(st.s_max, q.s);
    }
    return st;
}

// Mean of luma and channels over the pixels of a stretch between fractions a and b of its length that
// are not outline.
struct Mean {
    double luma = 0, r = 0, g = 0, b = 0;
    int n = 0;
};
Mean Mean_Colour(const Picture& p, const Stretch& st, double a, double b) {
    Mean m;
    for (const auto& q : st.pixels) {
        const Rgba c = p.at(q.x, q.y);
        if (Is_Ink(c) || q.s < st.s_min + a * st.length() || q.s > st.s_min + b * st.length()) continue;
        m.luma += luma(c), m.r += c.r, m.g += c.g, m.b += c.b, ++m.n;
    }
    if (m.n) m.luma /= m.n, m.r /= m.n, m.g /= m.n, m.b /= m.n;
    return m;
}

// Where a picture centred on a design point shows a design point: its pixel, or nothing off the picture.
// A mirrored picture (flipped left to right about its centre) shows the point's mirror image.
std::optional<Rgba> Seen_At(const Picture& p, L::Point centre, bool mirrored, double x, double y) {
    const double dx = (x - centre.x) * (mirrored ? -1 : 1), dy = y - centre.y;
    const int px = static_cast<int>(std::floor(p.w() / 2.0 + dx)), py = static_cast<int>(std::floor(p.h() / 2.0 - dy));
    if (px < 0 || py < 0 || px >= p.w() || py >= p.h()) return std::nullopt;
    return p.at(px, py);
}
// The design point at the middle of a picture's pixel, the picture centred on `centre`.
L::Point Design_At(const Picture& p, L::Point centre, bool mirrored, int x, int y) {
    const double dx = x + 0.5 - p.w() / 2.0, dy = p.h() / 2.0 - y - 0.5;
    return {static_cast<float>(centre.x + (mirrored ? -dx : dx)), static_cast<float>(centre.y + dy)};
}

std::string Splinter_Image(int i) { return named("Craker%d.png", i % 4 + 1); }
std::string Wound_Image(int i) { return named("Injury%d_Blood.png", i + 1); }

}  // namespace ailments

TEST_F(HospitalPack, HandCutIsASmallCutWithRednessUnlikeTheWounds) {
    // The cut a plaster is for: a short thin red line, far less blood than any wound's gash, bordered by
    // redness on skin rather than by the dark outline that draws a wound's gash.
    using namespace ailments;
    const Picture cut = picture("Plaster_Problem.png");
    ASSERT_TRUE(cut.ok());
    const Stretch line = Measure(cut, Is_Blood);
    ASSERT_FALSE(line.pixels.empty()) << "no red line in the cut";
    double least_wound_blood = 1e9, thinnest_gash = 1e9;
    for (int i = 0; i < L::Wound_Count; ++i) {
        const Picture w = picture(Wound_Image(i));
        ASSERT_TRUE(w.ok()) << Wound_Image(i);
        const Stretch gash = Measure(w, Is_Blood);
        least_wound_blood = std::min(least_wound_blood, static_cast<double>(gash.pixels.size()));
        thinnest_gash = std::min(thinnest_gash, gash.thickness());
    }
    EXPECT_LE(line.pixels.size(), 0.35 * least_wound_blood) << "the cut's red against the least of a wound's";
    EXPECT_LE(line.thickness(), 0.5 * thinnest_gash) << "the cut's line against the thinnest gash";
    EXPECT_GE(line.length(), 4 * line.thickness()) << "a line, not a spot";
    EXPECT_LE(line.length(), 0.6 * cut.w()) << "a short cut";
    int border = 0, ink = 0, redness = 0;
    for (int y = 0; y < cut.h(); ++y)
        for (int x = 0; x < cut.w(); ++x) {
            const Rgba c = cut.at(x, y);
            if (Is_Blood(c)) continue;
            bool beside = false;
            for (int dy = -2; dy <= 2 && !beside; ++dy)
                for (int dx = -2; dx <= 2 && !beside; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    beside = nx >= 0 && ny >= 0 && nx < cut.w() && ny < cut.h() && Is_Blood(cut.at(nx, ny));
                }
            if (!beside) continue;
            ++border, ink += Is_Ink(c), redness += Is_Redness(c);
        }
    ASSERT_GT(border, 0);
    EXPECT_LE(ink, border / 10) << "dark outline around the cut's line, of " << border << " pixels beside it";
    EXPECT_GE(redness, border / 2) << "redness around the cut's line, of " << border << " pixels beside it";
}

TEST_F(HospitalPack, HandPlasterCoversTheCutOnEitherSide) {
    // Once plastered, the cut's red line lies wholly under the patient's plaster wherever the table puts
    // the two on either side (side 1 draws both mirrored); none of it peeks out beside the plaster.
    using namespace ailments;
    const Picture cut = picture("Plaster_Problem.png");
    ASSERT_TRUE(cut.ok());
    std::vector<std::string> showing;
    for (int n = 1; n <= L::Patient_Count; ++n) {
        const Picture plaster = picture(named("%d_Hand_Plaster.png", n));
        ASSERT_TRUE(plaster.ok()) << n;
        const L::Face_Ailments_Row& row = L::Face_Ailments[static_cast<std::size_t>(n - 1)];
        for (int side = 0; side < 2; ++side) {
            int out = 0;
            for (int y = 0; y < cut.h(); ++y)
                for (int x = 0; x < cut.w(); ++x) {
                    if (!Is_Blood(cut.at(x, y))) continue;
                    const L::Point at = Design_At(cut, row.hand_cut[side], side == 1, x, y);
                    const auto over = Seen_At(plaster, row.hand_plaster[side], side == 1, at.x, at.y);
                    out += !over || over->a < 250;
                }
            if (out) showing.push_back("patient " + std::to_string(n) + " side " + std::to_string(side) + ": " +
                                       std::to_string(out) + " red pixels beside the plaster");
        }
    }
    EXPECT_TRUE(showing.empty()) << join(showing);
}

TEST_F(HospitalPack, WoundsAreDrawnWhollyInsideTheirPictures) {
    // A wound's patch, gash and drops end inside the picture: nothing solid on its outermost pixels.
    std::vector<std::string> cut;
    for (int i = 0; i < 7; ++i) {
        const std::string name = ailments::Wound_Image(i);
        const Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        int on_edge = 0;
        for (int x = 0; x < p.w(); ++x) on_edge += (p.at(x, 0).a >= 128) + (p.at(x, p.h() - 1).a >= 128);
        for (int y = 0; y < p.h(); ++y) on_edge += (p.at(0, y).a >= 128) + (p.at(p.w() - 1, y).a >= 128);
        if (on_edge > 0) cut.push_back(name + " (" + std::to_string(on_edge) + " edge pixels)");
    }
    EXPECT_TRUE(cut.empty()) << "cut off at the picture's edge:" << join(cut);
}

TEST_F(HospitalPack, SplintersAreThinTaperedSliversOfWoodWithALighterEnd) {
    // Each splinter: a slender sliver wholly inside its picture, narrowing to a point at one end, brown
    // wood along its body and lighter at its wide, broken end.
    using namespace ailments;
    std::vector<std::string> faults;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = named("Craker%d.png", k);
        const Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        const auto solid = [](Rgba c) { return c.a >= 220; };
        const Stretch sliver = Measure(p, solid);
        ASSERT_FALSE(sliver.pixels.empty()) << name;
        for (const auto& q : sliver.pixels)
            if (q.x == 0 || q.y == 0 || q.x == p.w() - 1 || q.y == p.h() - 1) {
                faults.push_back(name + ": cut off at the picture's edge");
                break;
            }
        const double slender = sliver.length() / sliver.thickness();
        if (slender < 5.5) faults.push_back(name + ": length " + std::to_string(slender) + " times its mean width, not a sliver");
        const double head = sliver.width(0.1, 0.25), tail = sliver.width(0.75, 0.9);
        const bool tail_wide = tail > head;
        const double narrow = std::min(head, tail), wide = std::max(head, tail);
        if (narrow > 0.55 * wide)
            faults.push_back(name + ": ends " + std::to_string(narrow) + " and " + std::to_string(wide) + " wide, not tapered");
        const Mean body = Mean_Colour(p, sliver, 0.3, 0.6);
        const Mean end = tail_wide ? Mean_Colour(p, sliver, 0.8, 1.0) : Mean_Colour(p, sliver, 0.0, 0.2);
        if (end.luma < body.luma + 40)
            faults.push_back(name + ": broken end " + std::to_string(end.luma) + " against the body's " + std::to_string(body.luma));
        const bool brown = body.r > body.g && body.g > body.b && body.g >= 0.5 * body.r && body.g <= 0.8 * body.r &&
                           body.b <= 0.5 * body.r;
        if (!brown)
            faults.push_back(name + ": body (" + std::to_string(body.r) + ", " + std::to_string(body.g) + ", " +
                             std::to_string(body.b) + ") is not brown wood");
    }
    EXPECT_TRUE(faults.empty()) << join(faults);
}

TEST_F(HospitalPack, SplintersStandOutFromTheWoundsTheyLieOn) {
    // Splinters lie above wounds (z 1 over 0), many of them across a wound's gash where the tables put
    // them: the wood there (its typical pixel, the outline and its smoothed edge aside) must stay well
    // lighter than the blood under it, so that the splinter does not sink into the gash.
    using namespace ailments;
    std::vector<std::string> sunk;
    int crossings = 0;
    for (int n = 0; n < L::Patient_Count; ++n)
        for (int i = 0; i < L::Splinter_Count; ++i) {
            const Picture s = picture(Splinter_Image(i));
            ASSERT_TRUE(s.ok()) << Splinter_Image(i);
            const L::Point sp = L::Splinters[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)];
            for (int j = 0; j < L::Wound_Count; ++j) {
                const Picture w = picture(Wound_Image(j));
                ASSERT_TRUE(w.ok()) << Wound_Image(j);
                const L::Point wp = L::Wounds[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
                std::vector<double> wood, blood;
                for (int y = 0; y < s.h(); ++y)
                    for (int x = 0; x < s.w(); ++x) {
                        const Rgba c = s.at(x, y);
                        if (c.a < 250 || Beside_Ink(s, x, y)) continue;
                        const L::Point at = Design_At(s, sp, false, x, y);
                        const auto under = Seen_At(w, wp, false, at.x, at.y);
                        if (!under || !Is_Blood(*under)) continue;
                        wood.push_back(luma(c)), blood.push_back(luma(*under));
                    }
                if (wood.size() < 10) continue;
                ++crossings;
                const auto median = [](std::vector<double> v) {
                    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
                    return v[v.size() / 2];
                };
                const double wood_luma = median(wood), blood_luma = median(blood);
                if (wood_luma < blood_luma + 40)
                    sunk.push_back("patient " + std::to_string(n + 1) + " splinter " + std::to_string(i) + " on wound " +
                                   std::to_string(j) + ": wood " + std::to_string(wood_luma) + ", blood " +
                                   std::to_string(blood_luma));
            }
        }
    EXPECT_GT(crossings, 0) << "no splinter lies across a gash: the check has nothing to see";
    EXPECT_TRUE(sunk.empty()) << join(sunk);
}

}  // namespace
}  // namespace pack_test
