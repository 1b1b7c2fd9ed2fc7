// The stomach room's pictures: the torch overlay and its spot, cavities that fill their boxes, and a
// heart that beats.

#include "game/rooms/stomach/Stomuch_Layout.h"
#include "pack_fixture.h"

namespace pack_test {
namespace {

class StomachPack : public AssetPack {};

TEST_F(StomachPack, StomachOverlayCoversTheScreenWithItsSpotOverTheFinder) {
    Picture hider = picture("Stomuch_Black_Hider.png");
    ASSERT_TRUE(hider.ok());
    // Drawn at the room's scale centred on the finger, anywhere on the 768 x 1024 screen.
    const double scale = Stomuch_Layout::Hider_Scale;
    EXPECT_GE(hider.w() * scale / 2, 768.0);
    EXPECT_GE(hider.h() * scale / 2, 1024.0);
    EXPECT_EQ(hider.at(hider.w() / 2, hider.h() / 2).a, 0) << "the see-through spot is at the centre";
    // Outside the spot it is dark and nearly opaque, so that the cavities stay dim, yet lets the stomach's
    // shape show through faintly.
    for (auto [x, y] : {std::pair{0, 0}, {hider.w() - 1, 0}, {0, hider.h() - 1}, {hider.w() - 1, hider.h() - 1}}) {
        EXPECT_GE(hider.at(x, y).a, 200);
        EXPECT_LE(hider.at(x, y).a, 245);
        EXPECT_LT(luma(hider.at(x, y)), 40);
    }
    // The spot, scaled, spans about the finder's width, so what the finder finds is what the player sees.
    int x = hider.w() / 2;
    while (x < hider.w() && hider.at(x, hider.h() / 2).a < 128) ++x;
    double spotRadius = (x - hider.w() / 2) * scale;
    Picture finder = picture("Stomuch_Cavities_Finder.png");
    ASSERT_TRUE(finder.ok());
    EXPECT_NEAR(spotRadius, finder.w() / 2.0, 12.0);
}

TEST_F(StomachPack, CavitiesFillTheirPicturesAndShowInTheSpot) {
    // The finder finds a cavity when their boxes meet; a cavity drawn small inside its box would be found
    // while hardly seen. Each cavity's drawing spans most of its box, and is big next to the spot.
    Picture finder = picture("Stomuch_Cavities_Finder.png");
    ASSERT_TRUE(finder.ok());
    std::vector<std::string> small;
    for (int k = 1; k <= 8; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "Stomuch_Cavities_%d.png", k);
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        int x0 = p.w(), x1 = -1, y0 = p.h(), y1 = -1;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (p.at(x, y).a > 128) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 - x0 + 1 < p.w() * 0.88 || y1 - y0 + 1 < p.h() * 0.88 || p.w() < finder.w() * 0.45)
            small.push_back(std::string(name) + " " + std::to_string(x1 - x0 + 1) + " x " + std::to_string(y1 - y0 + 1));
    }
    EXPECT_TRUE(small.empty()) << "cavities drawn small:" << join(small);
}

TEST_F(StomachPack, EveryCavityPlaceOfEveryPatternLiesInsideTheStomach) {
    // The cavities are in the stomach: each place, and the cavity's middle around it, shows the stomach's
    // pink, lit or shaded, not the deeper tissue around it (red 168 and below) nor its outline.
    Picture bg = picture("Stomuch_Bg.png");
    ASSERT_TRUE(bg.ok());
    const auto inStomach = [&](double x, double y) {
        const Rgba c = bg.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(1024 - y)));
        return c.r >= 180 && c.g >= 100;
    };
    std::vector<std::string> outside;
    for (int layout = 0; layout < Stomuch_Layout::Layout_Count; ++layout)
        for (int k = 0; k < Stomuch_Layout::Cavity_Count; ++k) {
            const Design_Point at = Stomuch_Layout::Cavities[layout][k];
            constexpr double r = 20;
            bool inside = true;
            for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-r, 0.0}, {r, 0.0}, {0.0, -r}, {0.0, r}})
                inside = inside && inStomach(std::clamp(at.x + dx, 0.0, 767.0), std::clamp(at.y + dy, 0.0, 1023.0));
            if (!inside)
                outside.push_back("pattern " + std::to_string(layout + 1) + " cavity " + std::to_string(k + 1) + " at (" +
                                  std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")");
        }
    EXPECT_TRUE(outside.empty()) << "cavity places outside the stomach:" << join(outside);
}

TEST_F(StomachPack, HeartFramesChange) {
    const std::vector<Sequence> sequences = {{"Stomuch_Heart%d.png", 1, 2}};
    EXPECT_TRUE(stillFrames(sequences).empty()) << "frames that do not move:" << join(stillFrames(sequences));
}

}  // namespace
}  // namespace pack_test
