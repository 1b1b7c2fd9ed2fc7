// The hospital's pictures: shelf buttons and colour thumbnails that never share a touch, thumbnails in
// their table colours, frames that move, tools that reach their working points, light tinted pictures
// and an opaque X-ray blend.

#include "pack_fixture.h"

namespace pack_test {
namespace {

class HospitalPack : public AssetPack {};

TEST_F(HospitalPack, ShelfButtonsNeverShareATouch) {
    // Shelf pages of the hospital (x, y of each button) with the two page buttons at y 225.
    const std::vector<std::vector<std::pair<const char*, std::pair<double, double>>>> pages = {
        {{"X-Ray_Btn.png", {130, 65}}, {"Stethoscope_Btn.png", {400, 90}}, {"BloodPressor_Btn.png", {630, 75}}},
        {{"Shock_Btn.png", {130, 90}}, {"Energy_Bottle_Btn.png", {400, 90}}, {"Thermometer_Btn.png", {630, 90}}},
        {{"Plucker_Btn.png", {130, 75}}, {"Take_Blood_Btn.png", {400, 90}}, {"Cotton_Btn.png", {630, 75}}},
        {{"Bandages_Btn.png", {130, 75}}, {"Eye_Drop_Btn.png", {400, 90}}, {"Injection_Btn.png", {630, 75}}},
        {{"Plaster_Btn.png", {100, 90}}, {"Tisue_Btn.png", {300, 90}}, {"Pills_Btn.png", {500, 90}},
         {"Sirup_Bottle_Btn.png", {700, 90}}},
    };
    for (const auto& page : pages) {
        std::vector<std::pair<std::string, Box>> boxes{{"Menu_Previous.png", box("Menu_Previous.png", 40, 225)},
                                                       {"Menu_Next.png", box("Menu_Next.png", 728, 225)}};
        for (const auto& [name, at] : page) boxes.push_back({name, box(name, at.first, at.second)});
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
}

TEST_F(HospitalPack, ColourPickerThumbnailsStayApartAndClearOfTheCloseButton) {
    struct Grid {
        const char* pattern;
        int count;
        std::vector<double> rows;
    };
    const Grid grids[] = {{"EnergyBottle%d_Color.png", 12, {800, 500, 200}},
                          {"InjectionColor%d_Thumb.png", 12, {800, 500, 200}},
                          {"Bandaid_Color_Thumb%d.png", 20, {860, 680, 500, 320, 140}},
                          {"Plaster_Color_Thumb%d.png", 20, {860, 680, 500, 320, 140}}};
    const double cols[] = {100, 290, 480, 670};
    for (const Grid& g : grids) {
        std::vector<std::pair<std::string, Box>> boxes{{"close.png", box("close.png", 720, 35)}};
        for (int n = 1; n <= g.count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, g.pattern, n);
            boxes.push_back({name, box(name, cols[(n - 1) % 4], g.rows[(n - 1) / 4])});
        }
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
}

TEST_F(HospitalPack, ThumbnailsShowTheColourTheirChoiceApplies) {
    const Rgba drink[] = {{187, 33, 46}, {250, 167, 26}, {238, 56, 55}, {169, 207, 56}, {133, 80, 167}, {254, 194, 76},
                          {157, 43, 45}, {160, 53, 92},  {253, 230, 100}, {220, 60, 25}, {209, 198, 4}, {251, 186, 61}};
    const Rgba plaster[] = {{245, 168, 51}, {62, 224, 38},  {222, 41, 37},  {245, 235, 51}, {222, 37, 146},
                            {170, 221, 36}, {254, 126, 41}, {40, 187, 228}, {38, 223, 207}, {181, 39, 217},
                            {213, 205, 29}, {146, 146, 146}, {233, 149, 43}, {43, 132, 253}, {75, 220, 159},
                            {227, 147, 40}, {242, 42, 122}, {227, 46, 42},  {230, 229, 58}, {225, 54, 136}};
    std::vector<std::string> wrong;
    for (int n = 1; n <= 12; ++n) {
        for (const char* pattern : {"EnergyBottle%d_Color.png", "InjectionColor%d_Thumb.png"}) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            if (!hasColour(picture(name), drink[n - 1], 3)) wrong.push_back(name);
        }
    }
    for (int n = 1; n <= 20; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Plaster_Color_Thumb%d.png", n);
        if (!hasColour(picture(name), plaster[n - 1], 3)) wrong.push_back(name);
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

TEST_F(HospitalPack, TintedPicturesAreLightSoTheTintShows) {
    // The game colours these by multiplying: a dark picture would hide the chosen colour.
    std::vector<std::string> names = {"Energy_Bottle_Pipe_Fix.png", "Energy_Bottle_Pipe_Move.png", "Injection_Color.png"};
    for (int k = 1; k <= 9; ++k) names.push_back("Energy_Bottle" + std::to_string(k) + "_Animation.png");
    for (int n = 1; n <= 4; ++n) names.push_back(std::to_string(n) + "_Hand_Plaster.png");
    EXPECT_TRUE(darkPictures(names).empty()) << join(darkPictures(names));
}

}  // namespace
}  // namespace pack_test
