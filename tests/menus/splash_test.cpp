// The splash scene: its layout, the play tap and the back key.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/menus/SplashActivity.h"
#include "../shell/game_fixture.h"

namespace {

class Splash : public Game_Fixture {
protected:
    // The picture sizes must be set before the launch, which already builds the splash scene.
    void SetUp() override {
        images->set("splash_quennet_portarit.png", {768, 1024});
        images->set("play_portrait.png", {200, 100});  // covers x 298..498, y 186..286
        launch();
        ASSERT_EQ(running_name(), "SplashActivity");
    }
};

TEST_F(Splash, ShowsThePlayPictureOverTheSplashAndHidesTheMoreGamesButton) {
    SplashActivity* splash = layer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    const auto& kids = splash->children();
    // The order of the children matters: the play picture comes second and is drawn over the
    // splash.
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0].get(), splash->Splash_Sprite);
    EXPECT_EQ(kids[1].get(), splash->Play_Sprite);
    EXPECT_EQ(splash->Splash_Sprite->position(), (engine::Vec2{384, 512}));
    EXPECT_EQ(splash->Play_Sprite->position(), (engine::Vec2{398, 236}));
    EXPECT_FLOAT_EQ(splash->Play_Sprite->scaleX(), 1.0f);
    // Here the more-games button is hidden, where the home scene shows it, and no screen name is
    // sent.
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"setTrackerWithTrackingId", "hideMore"}));
    EXPECT_EQ(host.count("sendScreen"), 0u);
}

TEST_F(Splash, ReleasingOnPlayStartsTheTitleMusicAtFullVolumeAndOpensHomeAtTheNextFrame) {
    sound_On_Off = 0;  // the music starts at full volume all the same
    down(398, 236);
    frames();
    EXPECT_TRUE(audio->events().empty()) << "only the release counts";
    up(398, 236);
    frames();
    const auto music = audio_events(engine::RecordingAudio::Op::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "Frostel.mp3");
    EXPECT_TRUE(music[0].loop);
    const auto volume = audio_events(engine::RecordingAudio::Op::MusicVolume);
    // Exactly one volume is set, and it is 10 although the sound switch is off.
    ASSERT_EQ(volume.size(), 1u);
    EXPECT_FLOAT_EQ(volume[0].volume, 10.0f);
    EXPECT_TRUE(logged("SplashActivity", "method called"));
    EXPECT_EQ(running_name(), "SplashActivity") << "the scene changes at the next frame";
    // The first frame after the release handles the touch and asks for the change; this second one
    // carries it out.
    frames();
    EXPECT_EQ(running_name(), "HelloWorld");
}

TEST_F(Splash, TwoFingersLiftedOnPlayInOneFrameOpenHomeOnce) {
    touch(engine::InputEvent::Type::TouchesBegan, 398, 236, 0);
    touch(engine::InputEvent::Type::TouchesBegan, 420, 240, 1);
    frames();
    // Both releases wait for the same frame, so the second is handled while the splash is still
    // running and must not start the music or the home scene again.
    touch(engine::InputEvent::Type::TouchesEnded, 398, 236, 0);
    touch(engine::InputEvent::Type::TouchesEnded, 420, 240, 1);
    frames(2);
    EXPECT_EQ(audio_events(engine::RecordingAudio::Op::PlayMusic).size(), 1u);
    EXPECT_EQ(running_name(), "HelloWorld");
    // The splash sends no screen name, so the one counted here comes from a single home scene.
    EXPECT_EQ(host.count("sendScreen"), 1u) << "one home scene is built";
}

// The cases share one splash scene: the first two must leave it running for the next. The drag out
// ends at y 400, above the picture's top edge at 286, and the drag in ends at (300, 190), just
// inside its corner at (298, 186).
TEST_F(Splash, OnlyWhereTheFingerIsReleasedMatters) {
    struct Case {
        const char* what;
        engine::Vec2 from, to;
        bool opens_home;
    };
    const Case cases[] = {
        {"a tap outside play", {100, 800}, {100, 800}, false},
        {"a drag from play to outside", {398, 236}, {398, 400}, false},
        {"a drag from outside onto play", {100, 800}, {300, 190}, true},  // last: it leaves the splash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that a line logged by an earlier one cannot satisfy the checks
        // below.
        logs.clear();
        down(c.from.x, c.from.y);
        frames();
        move(c.to.x, c.to.y);
        up(c.to.x, c.to.y);
        frames(2);
        char line[64];
        // Builds the line the scene should log, with no decimals and at least three places per
        // number: a release at (398, 400) gives "X: 398 -- Y: 400".
        std::snprintf(line, sizeof line, "X: %3.0f -- Y: %3.0f", static_cast<double>(c.to.x), static_cast<double>(c.to.y));
        EXPECT_TRUE(logged("SplashActivity", line)) << "every release logs where it was";
        EXPECT_EQ(running_name(), c.opens_home ? "HelloWorld" : "SplashActivity");
        EXPECT_EQ(logged("SplashActivity", "method called"), c.opens_home);
    }
}

}  // namespace
