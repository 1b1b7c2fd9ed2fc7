// Script and trace round trip through the real player: a script's touches reach the running scene, and
// a dump lists what that scene holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace {

TEST(ScriptRoundTrip, TouchesReachTheSceneAtTheirDesignPoints) {
    // Window pixels, origin top left: (100, 200) is the design point (100, 824). The splash logs where
    // each touch ended; a drag counts where it is released.
    const scenario::Result r = scenario::run(
        "wait 0.5\n"
        "tap 100 200\n"
        "wait 0.1\n"
        "drag 700 100 20 1000 0.25\n"
        "wait 0.1\n"
        "quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    EXPECT_EQ(r.logs("SplashActivity"), (std::vector<std::string>{"X: 100 -- Y: 824", "X:  20 -- Y:  24"}));
    const scenario::Json* first = r.first("log", "tag", "SplashActivity");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["frame"].asNumber(), 31);  // wait 0.5 = 30 frames, so the tap is in frame 31
    EXPECT_EQ(r.sceneNames(), std::vector<std::string>{"SplashActivity"});  // neither touched play
}

TEST(ScriptRoundTrip, DumpListsTheSceneAndATapOnWhatItShowsTakesEffect) {
    const scenario::Result r = scenario::run(
        "wait 0.1\n"
        "dump\n"
        "tap 398 788\n"  // the design point (398, 236): the splash's play picture
        "wait 0.1\n"
        "dump\n");
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    const auto dumps = r.all("dump");
    ASSERT_EQ(dumps.size(), 2u) << r.describe();

    const scenario::Json& splash = (*dumps[0])["nodes"];
    ASSERT_GE(splash.size(), 4u) << splash.text();
    EXPECT_EQ(splash[std::size_t{0}]["kind"].asString(), "Scene");
    EXPECT_TRUE(splash[std::size_t{0}]["parent"].isNull());
    EXPECT_EQ(splash[1]["class"].asString(), "SplashActivity");
    // The play picture draws above the splash picture, inside the layer.
    const auto sprites = scenario::findNodes(splash, "kind", "Sprite");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ((*sprites[0])["image"].asString(), "splash_quennet_portarit.png");
    EXPECT_EQ((*sprites[1])["image"].asString(), "play_portrait.png");
    EXPECT_EQ((*sprites[1])["parent"].asNumber(), 1);
    const scenario::Box play = scenario::boxOf(*sprites[1]);
    EXPECT_TRUE(play.x <= 398 && 398 <= play.x + play.w && play.y <= 236 && 236 <= play.y + play.h)
        << (*sprites[1]).text();

    // The tap on it opened the home scene with the title music at full volume.
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"SplashActivity", "HelloWorld"}));
    EXPECT_EQ(r.first("scene", "name", "HelloWorld")->operator[]("op").asString(), "replace");
    const scenario::Json* music = r.first("music");
    ASSERT_TRUE(music);
    EXPECT_EQ((*music)["file"].asString(), "Frostel.mp3");
    EXPECT_TRUE((*music)["loop"].asBool());
    ASSERT_TRUE(r.first("music_volume"));
    EXPECT_EQ((*r.first("music_volume"))["v"].asNumber(), 10);
    EXPECT_EQ((*dumps[1])["nodes"][1]["class"].asString(), "HelloWorld");
    EXPECT_GT((*dumps[1])["frame"].asNumber(), (*dumps[0])["frame"].asNumber());
}

TEST(ScriptRoundTrip, ABadScriptStopsTheRunWithItsFileLineAndReason) {
    const scenario::Result r = scenario::run("wait 1\ndrag 1 2 3\n");
    EXPECT_EQ(r.exitStatus, 2) << r.describe();
    EXPECT_NE(r.output.find("scenario.txt:2: drag needs 5 numbers, got 3"), std::string::npos) << r.output;
    EXPECT_TRUE(r.all("scene").empty()) << "nothing may run before the script is known to be good";
}

}  // namespace
