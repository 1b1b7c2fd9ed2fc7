// The dentist room's pictures: shelf tools and water tools that never share a touch, frames that move,
// light decayed teeth under their tint and an opaque X-ray lens.

#include "pack_fixture.h"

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

}  // namespace
}  // namespace pack_test
