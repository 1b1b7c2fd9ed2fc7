// The stomach room played as a person would: from the splash through patient and room selection into
// the stomach, then the finder dragged onto each of the eight cavities until the popup and the praise.
// The cavities are read from a first run's dump; a second run with the same seed and the same moves up to
// the room finds them where the dump showed them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/shell/Patient_Pictures_Layout.h"
#include "scenario.h"

namespace {

constexpr Design_Point kGirl = Patient_Pictures_Layout::Selection_Buttons[2].place;
constexpr Design_Point kRoomPicture = Patient_Pictures_Layout::Story_Picture;

// Splash play, home play, the Girl once she has landed, a look at room selection, then the room picture
// once it has landed, and a look at the room.
const std::string kIntoTheRoom = "wait 0.5\ntap 398 788\n"
                                 "wait 1\ntap 378 509\n"
                                 "wait 3\ntap " + scenario::scriptPoint(kGirl.x, kGirl.y) + "\n"
                                 "wait 1.5\ndump\n"
                                 "wait 3.5\ntap " + scenario::scriptPoint(kRoomPicture.x, kRoomPicture.y) + "\n"
                                 "wait 1\ndump\n";

struct Cavity {
    std::string image;
    double x, y;  // window pixels of the box centre
};

std::vector<Cavity> Cavities_In(const scenario::Json& dump) {
    std::vector<Cavity> out;
    for (int k = 1; k <= 8; ++k) {
        const std::string image = "Stomuch_Cavities_" + std::to_string(k) + ".png";
        if (const scenario::Json* node = scenario::findNode(dump, "image", image)) {
            const scenario::Box box = scenario::boxOf(*node);
            out.push_back({image, box.midX(), 1024.0 - box.midY()});
        }
    }
    return out;
}

bool On_Screen(const Cavity& c) { return c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024; }

TEST(Stomach_Scenario, DraggingTheFinderOntoEachCavityFindsAllEightAndShowsThePopup) {
    // The room is drawn at random: take the first seed whose draw is the stomach.
    std::uint32_t seed = 0;
    scenario::Result look;
    for (std::uint32_t s = 1; s <= 40 && seed == 0; ++s) {
        scenario::Options options;
        options.seed = s;
        look = scenario::run(kIntoTheRoom + "quit\n", options);
        ASSERT_EQ(look.exitStatus, 0) << look.describe();
        const auto names = look.sceneNames();
        if (!names.empty() && names.back() == "Stomuch_View") seed = s;
    }
    ASSERT_NE(seed, 0u) << "no seed of 40 drew the stomach room";
    EXPECT_EQ(look.sceneNames(), (std::vector<std::string>{"SplashActivity", "HelloWorld", "Character_Selection",
                                                           "Story_View", "Stomuch_View"}));
    const auto dumps = look.all("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(scenario::findNode(*dumps[0], "image", "Char3_Story_Stomuch.png"), nullptr) << "the Girl's picture";
    const std::vector<Cavity> cavities = Cavities_In(*dumps[1]);
    ASSERT_EQ(cavities.size(), 8u);
    for (const Cavity& c : cavities) ASSERT_TRUE(On_Screen(c)) << c.image;

    std::string script = kIntoTheRoom;
    for (const Cavity& c : cavities) {
        char drag[96];
        std::snprintf(drag, sizeof drag, "drag 384 512 %.0f %.0f 0.5\nwait 0.3\n", c.x, c.y);
        script += drag;
    }
    script += "wait 1\ndump\nquit\n";
    scenario::Options options;
    options.seed = seed;
    const scenario::Result r = scenario::run(script, options);
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    const auto r_dumps = r.all("dump");
    ASSERT_EQ(r_dumps.size(), 3u);
    const std::vector<Cavity> again = Cavities_In(*r_dumps[1]);
    ASSERT_EQ(again.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(again[k].y, cavities[k].y, 11.0) << "same seed, same layout";

    EXPECT_EQ(r.count("effect", "file", "Stomuch_Remove.mp3"), 8u) << r.describe();
    const auto praise = r.all("effect", "file", "GoodJob.mp3");
    ASSERT_EQ(praise.size(), 1u) << r.describe();
    const auto removals = r.all("effect", "file", "Stomuch_Remove.mp3");
    ASSERT_FALSE(removals.empty());
    EXPECT_EQ((*praise[0])["frame"].asNumber(), (*removals.back())["frame"].asNumber())
        << "the eighth find and the completion happen in one release";

    const scenario::Json& end = *r_dumps[2];
    for (const char* image : {"LVL_Bg.png", "LVL_Stripe.png", "LVL_GoodJob.png", "LVL_Char3_Animation1.png"})
        EXPECT_NE(scenario::findNode(end, "image", image), nullptr) << image;
    EXPECT_EQ(scenario::findNodes(end, "image", "LVL_Star.png").size(), 3u);
    const scenario::Json* hider = scenario::findNode(end, "image", "Stomuch_Black_Hider.png");
    ASSERT_NE(hider, nullptr);
    EXPECT_FALSE((*hider)["visible"].asBool(true));
    for (const Cavity& c : Cavities_In(end)) EXPECT_FALSE(On_Screen(c)) << c.image << " was found and parked";
    EXPECT_EQ(r.sceneNames().back(), "Stomuch_View") << "the popup stays until the player leaves";
}

}  // namespace
