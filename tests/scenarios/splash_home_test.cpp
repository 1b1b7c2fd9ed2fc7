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

TEST(Splash_Home, TheBackKeyOnTheSplashGoesToTheHostAndKeepsTheScene) {
    const scenario::Result r = scenario::run("wait 0.2\nback\nwait 0.2\nquit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"SplashActivity"}));
    EXPECT_EQ(r.count("host", "op", "getInstance"), 1u) << r.describe();
}

}  // namespace
