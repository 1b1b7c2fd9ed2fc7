// The menus' and popups' pictures: patient buttons, level-complete stars and rotation controls that never
// share a touch, the patient selection's foreground clear of the buttons, the home title clear of the
// settings panel, and frames that move.

#include <utility>

#include "game/shell/Patient_Pictures_Layout.h"
#include "pack_fixture.h"

namespace pack_test {
namespace {

class MenusPack : public AssetPack {};

// The patient buttons' places, in the order they slide in: Santa, Boy2, Girl, Boy1.
constexpr const auto& kButtons = Patient_Pictures_Layout::Selection_Buttons;

TEST_F(MenusPack, NeighbouringButtonsNeverShareATouch) {
    // Patient selection buttons; the level-complete stars; the rotation controls.
    std::vector<std::pair<std::string, Box>> patients{
        {"Santa1", box("Santa1.png", kButtons[0].place.x, kButtons[0].place.y)},
        {"Boy2", box("Boy2_Char1.png", kButtons[1].place.x, kButtons[1].place.y)},
        {"Girl", box("Girl1.png", kButtons[2].place.x, kButtons[2].place.y)},
        {"Boy1", box("Boy1_Char1.png", kButtons[3].place.x, kButtons[3].place.y)}};
    EXPECT_TRUE(overlapping(patients).empty()) << join(overlapping(patients));
    std::vector<std::pair<std::string, Box>> stars{{"star 1", box("LVL_Star.png", 270, 390)},
                                                   {"star 2", box("LVL_Star.png", 385, 390)},
                                                   {"star 3", box("LVL_Star.png", 500, 390)},
                                                   {"rotate left", box("Left_Rotate.png", 730, 400)},
                                                   {"rotate right", box("Right_Rotate.png", 730, 300)}};
    EXPECT_TRUE(overlapping(stars).empty()) << join(overlapping(stars));
}

TEST_F(MenusPack, FrameSequencesChangeFromFrameToFrame) {
    const std::vector<Sequence> sequences = {{"Home_Light%d.png", 1, 3}, {"LVL_Char%d_Animation1.png", 1, 4}};
    std::vector<std::string> still = stillFrames(sequences);
    for (int n = 1; n <= 4; ++n) {
        std::string a = named("LVL_Char%d_Animation1.png", n), b = named("LVL_Char%d_Animation2.png", n);
        if (picture(a).samePixels(picture(b))) still.push_back(a + " = " + b);
    }
    EXPECT_TRUE(still.empty()) << "frames that do not move:" << join(still);
}

TEST_F(MenusPack, PatientSelectionForegroundLeavesThePatientButtonsUncovered) {
    // "Level_Bg_Santa.png" at (384, 150) is drawn above the four patient buttons: it may only touch the lower
    // buttons' bottom edge, never hide the children's feet or cut the cards off.
    Picture front = picture("Level_Bg_Santa.png");
    ASSERT_TRUE(front.ok());
    double left = 384 - front.w() / 2.0, bottom = 150 - front.h() / 2.0;
    std::vector<std::string> covered;
    for (const auto& [name, at] : {std::pair{"Girl1.png", kButtons[2].place}, std::pair{"Boy1_Char1.png", kButtons[3].place}}) {
        Box b = box(name, at.x, at.y);
        int hits = 0;
        for (int py = 0; py < front.h(); ++py)
            for (int px = 0; px < front.w(); ++px) {
                double dx = left + px, dy = bottom + front.h() - py;
                if (dx > b.x0 && dx < b.x1 && dy > b.y0 + 6 && dy < b.y1 && front.at(px, py).a > 64) ++hits;
            }
        if (hits > 0) covered.push_back(std::string(name) + ": " + std::to_string(hits) + " pixels");
    }
    EXPECT_TRUE(covered.empty()) << "the foreground covers:" << join(covered);
}

TEST_F(MenusPack, HomeTitleStaysBelowTheSettingsPanel) {
    // The title ("Home_Label.png") comes to rest at (384, 860) and hops 15 up; the settings panel's items sit
    // at y 955, shown at 0.8 of their height, and fold out in a row to the right of x 90. The snow on the
    // letters must stay below the items' lower edge.
    Picture title = picture("Home_Label.png");
    Picture item = picture("Menu_Setting.png");
    ASSERT_TRUE(title.ok() && item.ok());
    const double itemsBottom = 955 - 0.8 * item.h() / 2.0;
    int top = title.h();
    for (int y = 0; y < title.h() && top == title.h(); ++y)
        for (int x = 0; x < title.w(); ++x)
            if (title.at(x, y).a > 64) top = y;
    const double titleTop = 860 + 15 + title.h() / 2.0 - top;
    EXPECT_LT(titleTop, itemsBottom - 4) << "the title's snow reaches y " << titleTop;
}

}  // namespace
}  // namespace pack_test
