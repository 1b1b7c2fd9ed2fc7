// The hospital's pictures: shelf buttons and colour thumbnails that never share a touch, thumbnails in
// their table colours, frames that move, tools that reach their working points, light tinted pictures,
// an opaque X-ray blend holding a skeleton and thermometer readings that lie on its display.

#include <numbers>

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

}  // namespace
}  // namespace pack_test
