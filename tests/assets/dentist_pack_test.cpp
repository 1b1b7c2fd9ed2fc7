// The dentist room's pictures: shelf tools and water tools that never share a touch, shelf tools drawn
// above the screen's bottom edge on the shelf and in the hand, frames that move, light decayed teeth under
// their tint, an opaque X-ray lens, and the opening pictures listed for decoding ahead.

#include <numbers>

#include "pack_fixture.h"
#include "game/rooms/dentist/Dentist_Layout.h"

namespace pack_test {
namespace {

class DentistPack : public AssetPack {};

TEST_F(DentistPack, ShelfAndWaterToolsNeverShareATouch) {
    // Dentist shelf tools, and the two water tools' touch areas (the saver's turned 90 degrees).
    std::vector<std::pair<std::string, Box>> dentist;
    const std::pair<const char*, double> shelf[] = {{"Tooth Brush1.png", 50}, {"Germs Remover.png", 150},
                                                    {"Green Mark Brush.png", 240}, {"Tooth_Cutter1.png", 355},
                                                    {"Yellow_Mark_Remover.png", 470}, {"Black Mark Drill.png", 585},
                                                    {"Tooth Joiner.png", 700}};
    for (const auto& [name, x] : shelf) dentist.push_back({name, box(name, x, 130)});
    dentist.push_back({"shower area", box("Color_Bottle_Color.png", 32, 387)});
    Picture area = picture("Color_Bottle_Color.png");
    ASSERT_TRUE(area.ok());
    dentist.push_back({"saver area", Box{705 - area.h() / 2.0, 332 - area.w() / 2.0, 705 + area.h() / 2.0, 332 + area.w() / 2.0}});
    EXPECT_TRUE(overlapping(dentist).empty()) << join(overlapping(dentist));
}

TEST_F(DentistPack, ShelfToolsAreDrawnAboveTheScreensBottomOnTheShelfAndInTheHand) {
    // On the shelf a tool is centred on its place. In the hand it shows only once the finger is above the
    // lift line, held at its anchor and turned as the room turns it; the lowest the finger can be there is
    // the line itself. Either way no drawn pixel may fall below the screen's bottom edge, where it is cut.
    namespace D = Dentist_Layout;
    struct Pictures {
        int tool;
        const char* shelf;
        const char* held;
    };
    const Pictures tools[] = {{D::ToothBrush, "Tooth Brush1.png", "Tooth Brush2.png"},
                              {D::GermRemover, "Germs Remover.png", "Germs Remover.png"},
                              {D::GreenBrush, "Green Mark Brush.png", "Green Mark Brush1.png"},
                              {D::ToothCutter, "Tooth_Cutter1.png", "Tooth_Cutter2.png"},
                              {D::YellowRemover, "Yellow_Mark_Remover.png", "Yellow_Mark_Remover.png"},
                              {D::Drill, "Black Mark Drill.png", "Black Mark Drill.png"},
                              {D::ToothJoiner, "Tooth Joiner.png", "Tooth Joiner.png"}};
    // The design y of the lowest drawn pixel of `name` held at `anchor` (fractions of its size) at
    // `at_y` and turned `degrees` clockwise.
    const auto lowest = [&](const char* name, Design_Point anchor, double at_y, double degrees) {
        Picture p = picture(name);
        EXPECT_TRUE(p.ok()) << name;
        const double turn = degrees * std::numbers::pi / 180, c = std::cos(turn), s = std::sin(turn);
        double low = 1e9;
        for (int py = 0; p.ok() && py < p.h(); ++py)
            for (int px = 0; px < p.w(); ++px) {
                if (p.at(px, py).a <= 16) continue;
                for (const double cx : {0.0, 1.0})  // the pixel's lower corners, where turning brings it lowest
                    low = std::min(low, at_y - (px + cx - anchor.x * p.w()) * s + (p.h() - py - 1 - anchor.y * p.h()) * c);
            }
        return low;
    };
    std::vector<std::string> cut;
    for (const Pictures& t : tools) {
        const D::Tool_Row& row = D::Tools[t.tool - 1];
        ASSERT_EQ(row.tool, t.tool);
        const bool tilted = t.tool == D::YellowRemover || t.tool == D::Drill || t.tool == D::ToothJoiner;
        const double on_shelf = lowest(t.shelf, {0.5f, 0.5f}, row.place.y, 0);
        const double in_hand = lowest(t.held, row.held_anchor, D::Lift_Y, tilted ? D::Held_Tilt : row.held_rotation);
        if (on_shelf < 0) cut.push_back(std::string(t.shelf) + " on the shelf reaches y " + std::to_string(on_shelf));
        if (in_hand < 0) cut.push_back(std::string(t.held) + " in the hand reaches y " + std::to_string(in_hand));
    }
    EXPECT_TRUE(cut.empty()) << "tools drawn below the screen:" << join(cut);
}

TEST_F(DentistPack, TheSticksEndAtTheBottomOfTheirHandles) {
    // The yellow remover and the joiner are held by their handles at the picture's bottom; their shafts
    // run up from inside the handle. Below the handle's outline nothing is drawn: a shaft poking out there
    // reads as a stub under the handle.
    std::vector<std::string> stubs;
    for (const char* name : {"Yellow_Mark_Remover.png", "Tooth Joiner.png"}) {
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        const Rgba handle = p.at(35, p.h() - 1 - 41);  // the handle's middle
        const auto near = [](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 12; };
        int last_handle_row = -1;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (near(p.at(x, y), handle)) last_handle_row = y;
        ASSERT_GT(last_handle_row, p.h() / 2) << name << ": its handle is at the bottom";
        int below = 0;
        for (int y = last_handle_row + 6; y < p.h(); ++y)  // its shade and outline take five rows
            for (int x = 0; x < p.w(); ++x) below += p.at(x, y).a > 16;
        if (below > 0) stubs.push_back(std::string(name) + ": " + std::to_string(below) + " pixels below its handle");
    }
    EXPECT_TRUE(stubs.empty()) << join(stubs);
}

TEST_F(DentistPack, TheRestingShowerShowsOnlyInsideItsTouchAreaAndSpraysFromItsHead) {
    // Lying at (-20, 118) turned 25 degrees clockwise, whatever of the shower reaches into the screen must
    // be inside its touch area, or a child touching the head picks up nothing.
    Picture shower = picture("Water_Shower.png");
    ASSERT_TRUE(shower.ok());
    const Box area = box("Color_Bottle_Color.png", 32, 387);
    const double turn = 25 * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
    int shown = 0, outside = 0;
    for (int py = 0; py < shower.h(); ++py)
        for (int px = 0; px < shower.w(); ++px) {
            if (shower.at(px, py).a < 128) continue;
            const double dx = px + 0.5 - shower.w() / 2.0, dy = shower.h() / 2.0 - py - 0.5;
            const double x = -20 + dx * c + dy * s, y = 118 - dx * s + dy * c;
            if (x < 0 || x >= 768 || y < 0 || y >= 1024) continue;
            ++shown;
            outside += x <= area.x0 || x >= area.x1 || y <= area.y0 || y >= area.y1;
        }
    EXPECT_GT(shown, 500) << "the resting shower shows";
    EXPECT_EQ(outside, 0) << "of " << shown << " pixels on screen";
    // In the hand the spray starts at (+120, +86) from the finger, which holds the picture at (0.3, 0.85).
    const int head_x = static_cast<int>(shower.w() * 0.3 + 120), head_row = static_cast<int>(shower.h() * 0.15 - 86);
    ASSERT_GE(head_row, 0) << "the head is inside the picture";
    bool head = false;
    for (int y = std::max(0, head_row - 6); y <= head_row + 6; ++y)
        for (int x = head_x - 6; x <= head_x + 6; ++x) head = head || shower.at(x, y).a >= 128;
    EXPECT_TRUE(head) << "the shower's head is where the spray starts";
}

TEST_F(DentistPack, FrameSequencesChangeFromFrameToFrame) {
    const std::vector<Sequence> sequences = {
        {"water_ani%d.png", 1, 26},     {"Tounge%d.png", 1, 9},         {"greengerms (%d).png", 2, 20},
        {"bluegerms (%d).png", 2, 20},  {"pinkgerms (%d).png", 2, 20},  {"Character%d_cry_eye1_ipad.png", 1, 4},
    };
    EXPECT_TRUE(stillFrames(sequences).empty()) << "frames that do not move:" << join(stillFrames(sequences));
}

TEST_F(DentistPack, XRayLensIsOpaqueEverywhere) { expectOpaqueEverywhere("111111111.png"); }

TEST_F(DentistPack, DecayedTeethAreLightSoTheirTintShows) {
    std::vector<std::string> names;
    for (int n = 1; n <= 9; ++n) names.push_back("Grayscale_Teeth" + std::to_string(n) + ".png");
    EXPECT_TRUE(darkPictures(names).empty()) << join(darkPictures(names));
}

TEST_F(DentistPack, EveryHintCardShowsAPictureAboveItsWord) {
    // A hint is a white card with a picture over a word; a picture drawn off the card leaves it blank.
    std::vector<std::string> blank;
    for (const char* name : {"hint8.png", "Hint_Image2.png", "Hint_Image3.png", "Hint_Image5.png", "Hint_Image6.png",
                             "Hint_Image7.png", "Hint_Image8.png"}) {
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        // The picture's half of the card, inside its border: pixels that are neither the white card nor ink.
        int coloured = 0;
        for (int y = p.h() / 8; y < p.h() / 2; ++y)
            for (int x = p.w() / 6; x < p.w() * 5 / 6; ++x) {
                Rgba c = p.at(x, y);
                coloured += c.a > 200 && (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 40 || luma(c) < 200);
            }
        if (coloured < p.w() * p.h() / 40) blank.push_back(std::string(name) + " " + std::to_string(coloured));
    }
    EXPECT_TRUE(blank.empty()) << "hint cards with no picture:" << join(blank);
}

// The room's spray emits from its first frame (parked off screen), and the renderers load the picture of
// a system with live particles: it is decoded ahead with the rest, and every listed picture is in the pack.
TEST_F(DentistPack, ThePrefetchListsHoldTheRoomsPicturesAndItsSprayDrop) {
    for (int patient = 1; patient <= 4; ++patient) {
        const fs::path list = fs::path(PAVRELO_PACK_DIR) / "prefetch" / ("Dentist_View." + std::to_string(patient) + ".txt");
        std::ifstream in(list);
        ASSERT_TRUE(in) << list;
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) names.push_back(line);
        EXPECT_NE(std::find(names.begin(), names.end(), "waterdrop11_ipad.png"), names.end()) << list;
        EXPECT_NE(std::find(names.begin(), names.end(), "Dentist_Play_Bg.png"), names.end()) << list;
        for (const std::string& name : names) EXPECT_TRUE(files_.find(name)) << name << " in " << list;
    }
}

}  // namespace
}  // namespace pack_test
