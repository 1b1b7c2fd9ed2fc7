// From the splash to the home screen in the headless player, read back from the trace.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

TEST(Splash_Home, TappingPlayStartsTheLoopingTitleMusicAtFullVolumeAndShowsHomeAtTheNextFrame) {
    const scenario::Result r = scenario::run("wait 0.5\ntap 398 788\nwait 0.5\nquit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"SplashActivity", "HelloWorld"})) << r.describe();

    const scenario::Json* music = r.first("music");
    ASSERT_NE(music, nullptr) << r.describe();
    EXPECT_TRUE((*music)["file"].is("Frostel.mp3"));
    EXPECT_TRUE((*music)["loop"].asBool());
    const scenario::Json* volume = r.first("music_volume");
    ASSERT_NE(volume, nullptr) << r.describe();
    EXPECT_DOUBLE_EQ((*volume)["v"].asNumber(), 10.0);

    const scenario::Json* home = r.first("scene", "name", "HelloWorld");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ((*home)["frame"].asNumber(), (*music)["frame"].asNumber() + 1) << "home runs at the next frame";
    EXPECT_EQ(r.hostOps(), (std::vector<std::string>{"setTrackerWithTrackingId", "hideMore", "showMore", "mainScreenTrue",
                                                     "sendScreen"}));
}

// The player keeps the game's 3:4 shape in a window of another shape: the play button (design (398, 236))
// is where the letterbox puts it, and a tap on a bar reaches nothing; --stretch fills the window instead.
TEST(Splash_Home, ThePlayButtonWorksAtItsLetterboxedPlaceAndATapOnABarReachesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int x, y;
        bool home;
    };
    const Case cases[] = {
        // 16:10: the design on columns 425..1174 at 1000 / 1024 of its size.
        {"16:10, on the button", {"--window", "1600x1000"}, 814, 770, true},
        {"16:10, the left bar", {"--window", "1600x1000"}, 200, 770, false},
        {"16:10, the right bar", {"--window", "1600x1000"}, 1400, 770, false},
        {"16:10 stretched, on the stretched button", {"--window", "1600x1000", "--stretch"}, 829, 770, true},
        // Taller than 3:4: bars of 188 pixels above and below.
        {"tall, on the button", {"--window", "768x1400"}, 398, 188 + 788, true},
        {"tall, the bottom bar", {"--window", "768x1400"}, 398, 1300, false},
        {"twice the pixels, on the button", {"--window", "1536x2048"}, 796, 1576, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::Options options;
        options.args = c.args;
        const scenario::Result r = scenario::run(
            "wait 0.5\ntap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 0.5\nquit\n", options);
        ASSERT_EQ(r.exitStatus, 0) << r.describe();
        EXPECT_EQ(r.sceneNames(), c.home ? (std::vector<std::string>{"SplashActivity", "HelloWorld"})
                                         : (std::vector<std::string>{"SplashActivity"}))
            << r.describe();
        EXPECT_EQ(r.count("music"), c.home ? 1u : 0u) << "the title music starts only from the button";
    }
}

TEST(Splash_Home, TheBackKeyOnTheSplashGoesToTheHostAndKeepsTheScene) {
    const scenario::Result r = scenario::run("wait 0.2\nback\nwait 0.2\nquit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"SplashActivity"}));
    EXPECT_EQ(r.count("host", "op", "getInstance"), 1u) << r.describe();
}

}  // namespace
