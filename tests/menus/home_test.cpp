// The home scene: its start, the play button, the settings panel, the sound switch and the share button.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/screenshot.h"
#include "game/menus/HelloWorld.h"
#include "../shell/game_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Records what the share button asked for, and what the screen showed at that moment.
class Recording_Screenshotter : public engine::Screenshotter {
public:
    // Writes no file: it notes the request and reads the live home layer during the call, because
    // the share code puts the play button and the panel back once the call has returned.
    bool saveNodePng(const engine::Node& root, int width, int height, const std::filesystem::path& file) override {
        ++shots;
        size = {static_cast<float>(width), static_cast<float>(height)};
        this->file = file;
        const auto* home = dynamic_cast<const HelloWorld*>(root.children().at(0).get());
        play_menu = home->Play_Btn_Menu->position();
        panel_visible = home->Panel_Setting_Btn->isVisible() || home->Panel_Sound_Btn->isVisible() ||
                        home->Panel_Share_Btn->isVisible();
        return succeed;
    }
    int shots = 0;
    bool succeed = true;
    engine::Size size;
    std::filesystem::path file;
    engine::Vec2 play_menu;
    // Starts true, so a test expecting false passes only if a shot was really taken with the panel
    // hidden.
    bool panel_visible = true;
};

class Home : public Game_Fixture {
protected:
    // The fixed picture sizes feed the panel layout: the sound item's width of 70 and the share
    // item's 60 decide where they stop, and the tap points below repeat that arithmetic.
    void SetUp() override {
        images->set("Menu_Setting.png", {80, 80});
        images->set("Menu_SoundOn.png", {70, 70});
        images->set("Menu_SoundOff.png", {70, 70});
        images->set("share.png", {60, 60});
        images->set("Home_Play.png", {150, 150});
    }
    // Launches, sets the sound switch and then builds a second home scene, so that the layer under
    // test reads the switch as it enters. The host and audio records are emptied last, so a test
    // sees only what it causes itself.
    void start(int sound = 1) {
        ASSERT_TRUE(Set_Start_Scene("HelloWorld", 1));
        launch();
        sound_On_Off = sound;  // the launch resets the globals only for a new process; this is what a scene left
        engine.director().replaceScene(HelloWorld::scene());
        frames();
        home = layer<HelloWorld>();
        ASSERT_NE(home, nullptr);
        host.clear();
        audio->clear();
    }
    // Screen points of the panel: the stack, and the two items folded out (menu at (0, 270)).
    void press_setting() { tap(90, 955); }
    // The y of 955 is the menu's 270 plus the item's 685. The x of 175 is the stack's 90 plus the
    // item's width of 70 and a gap of 15; share lands at 90 + 2 * 75 = 240. Both points hit their
    // item only once the panel has folded out.
    void press_sound() { tap(90 + 70 + 15, 955); }
    void press_share() { tap(90 + 2 * (60 + 15), 955); }

    // Points into the running scene and owns nothing; it is stale once that scene is replaced or
    // the director cleared, until start() sets it again.
    HelloWorld* home = nullptr;
};

TEST_F(Home, StartsWithTheMoreGamesButtonThePopupAndItsScreenName) {
    ASSERT_TRUE(Set_Start_Scene("HelloWorld", 1));
    launch();
    // The whole sequence is compared, so an extra, missing or reordered host call fails too.
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"setTrackerWithTrackingId", "showMore", "mainScreenTrue", "sendScreen"}));
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_HelloWorld"}));
}

TEST_F(Home, UsesTheAveragedScaleFactorsOnAnotherWindowSize) {
    ASSERT_TRUE(Set_Start_Scene("HelloWorld", 1));
    launch();
    // The layer works out its factors while it is built, so the new size needs a new scene; the
    // one from the launch was laid out for 768 x 1024.
    engine.director().setDesignResolution({1536, 1024});
    engine.director().replaceScene(HelloWorld::scene());
    frames();
    home = layer<HelloWorld>();
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->Scale_X, 1.5f);   // (2 + 1) / 2
    // The height's own ratio is 1024 / 1024 = 1, and it is averaged with the already averaged 1.5
    // of Scale_X, not with the raw 2, which would give 1.5 here as well.
    EXPECT_FLOAT_EQ(home->Scale_Y, 1.25f);  // (1.5 + 1) / 2
    EXPECT_EQ(home->Bg_Sprite->position(), (engine::Vec2{768, 512}));
    EXPECT_FLOAT_EQ(home->Bg_Sprite->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(home->Panel_Setting_Btn->scaleX(), 2.0f);  // W / 768
    EXPECT_FLOAT_EQ(home->Panel_Setting_Btn->scaleY(), 0.8f);  // H / 1024 * 0.8
}

TEST_F(Home, TheTitleDropsInTheLightsBlinkAndThePlayButtonGrowsInWhileTurning) {
    start();
    // This layer joins no scene, so its actions have not moved and it still shows the starting
    // values; the running one has already had frames. The title starts at 1200, above the 1024
    // high screen.
    const auto fresh = HelloWorld::create();
    EXPECT_EQ(fresh->Title_Sprite->position(), (engine::Vec2{384, 1200}));
    EXPECT_FLOAT_EQ(fresh->Play_Btn->scaleX(), 0.0f);
    EXPECT_EQ(home->Lights_Sprite->image(), "Home_Light1.png");
    seconds(0.5);  // the running scene's first frame has passed too
    EXPECT_NEAR(home->Play_Btn->scaleX(), 1.0f, 1e-4f);
    EXPECT_EQ(home->Lights_Sprite->image(), "Home_Light2.png");
    seconds(0.5);
    // The remainder after 360 is compared, so any number of full turns counts as upright.
    EXPECT_NEAR(std::fmod(home->Play_Btn->rotation(), 360.0f), 0.0f, 1e-3f);
    seconds(1.0);
    EXPECT_NEAR(home->Title_Sprite->position().y, 860.0f, 1e-3f);
}

TEST_F(Home, TheSoundPictureMatchesTheSwitchOnEntering) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        // Both passes run in one process, so the first one's game and scene are taken down before
        // start() launches again.
        Game_Shutdown();
        engine.director().clear();
        start(sound);
        const char* picture = sound == 1 ? "Menu_SoundOn.png" : "Menu_SoundOff.png";
        EXPECT_EQ(home->Panel_Sound_Btn->normalImage(), picture);
        // On entering, both pictures show the current state; after a press the selected one shows
        // the opposite state, as the sound switch test expects.
        EXPECT_EQ(home->Panel_Sound_Btn->selectedImage(), picture);
    }
}

TEST_F(Home, ThePanelStartsFoldedWithTheSettingsItemOnTopAndTheOthersDisabled) {
    start();
    EXPECT_FALSE(home->Panel_Open);
    EXPECT_EQ(home->Setting_Panel_Menu->zOrder(), 5);
    const auto& items = home->Setting_Panel_Menu->children();
    ASSERT_EQ(items.size(), 3u);
    // The three items share one position while folded, so child order decides which one covers the
    // others: the settings item comes last and lies on top.
    EXPECT_EQ(items[0].get(), home->Panel_Sound_Btn);
    EXPECT_EQ(items[1].get(), home->Panel_Share_Btn);
    EXPECT_EQ(items[2].get(), home->Panel_Setting_Btn);
    for (auto* item : {home->Panel_Setting_Btn, home->Panel_Sound_Btn, home->Panel_Share_Btn}) {
        EXPECT_EQ(item->position(), (engine::Vec2{90, 685}));
        EXPECT_FLOAT_EQ(item->scaleY(), 0.8f);
    }
    EXPECT_EQ(home->Panel_Setting_Btn->tag(), 1000);
    EXPECT_EQ(home->Panel_Sound_Btn->tag(), 1002);
    EXPECT_EQ(home->Panel_Share_Btn->tag(), 1003);
    EXPECT_FALSE(home->Panel_Sound_Btn->isEnabled());
    EXPECT_FALSE(home->Panel_Share_Btn->isEnabled());
}

TEST_F(Home, OpeningFoldsTheItemsOutInARowAndEnablesThemWhenTheyHaveArrived) {
    start();
    press_setting();
    EXPECT_TRUE(home->Panel_Open);
    const auto clicks = audio_events(Op::PlayEffect);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].file, "other button.mp3");
    // The layer keeps the id of its click so that the next press can stop that very sound.
    EXPECT_EQ(home->Panel_Effect_Id, clicks[0].id);
    // The two waits bracket the enabling: still off 0.9 s after the press, on by 1.1 s. An item
    // that is still moving therefore cannot be pressed.
    seconds(0.9);
    EXPECT_FALSE(home->Panel_Sound_Btn->isEnabled());
    seconds(0.2);
    EXPECT_TRUE(home->Panel_Sound_Btn->isEnabled());
    EXPECT_TRUE(home->Panel_Share_Btn->isEnabled());
    // Each item stops at a distance made from its own width: 90 + 70 + 15 = 175 for sound, 90 + 2
    // * (60 + 15) = 240 for share.
    EXPECT_EQ(home->Panel_Sound_Btn->position(), (engine::Vec2{175, 685}));
    EXPECT_EQ(home->Panel_Share_Btn->position(), (engine::Vec2{240, 685}));

    press_setting();  // and closed again
    EXPECT_FALSE(home->Panel_Open);
    // Closing disables the items at once, before they have moved back, whereas opening enables
    // them only at the end.
    EXPECT_FALSE(home->Panel_Sound_Btn->isEnabled());
    seconds(1.0);
    EXPECT_EQ(home->Panel_Sound_Btn->position(), (engine::Vec2{90, 685}));
    EXPECT_EQ(home->Panel_Share_Btn->position(), (engine::Vec2{90, 685}));
}

TEST_F(Home, TwoQuickPressesFoldTheItemsBackAndCancelThePendingEnabling) {
    start();
    press_setting();
    seconds(0.3);
    const engine::Vec2 midway = home->Panel_Sound_Btn->position();
    EXPECT_GT(midway.x, 90.0f);
    press_setting();
    EXPECT_FALSE(home->Panel_Open);
    const auto stops = audio_events(Op::StopEffect);
    // Other stops may come before it, so only the last one is matched with the first click's id.
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().id, audio_events(Op::PlayEffect).front().id) << "the first click is cut off";
    seconds(0.5);
    EXPECT_LT(home->Panel_Sound_Btn->position().x, midway.x) << "folding back from where it was";
    // Now 2.3 s have passed since the first press, well beyond the second or so after which its
    // enabling was due. Items that are still disabled show that the second press cancelled it.
    seconds(1.5);
    EXPECT_FALSE(home->Panel_Sound_Btn->isEnabled());
    EXPECT_FALSE(home->Panel_Share_Btn->isEnabled());
    EXPECT_EQ(home->Panel_Sound_Btn->position(), (engine::Vec2{90, 685}));
    tap(90, 955);  // the stack still opens: only the settings item is pressable
    EXPECT_TRUE(home->Panel_Open);
}

TEST_F(Home, ASecondFingerOnAnotherPanelItemFiresItAndNeitherFingerReachesTheScene) {
    start();
    press_setting();
    seconds(1.0);
    logs.clear();
    using Type = engine::InputEvent::Type;
    touch(Type::TouchesBegan, 90 + 70 + 15, 955, 0);  // sound, held
    frames();
    // The switch has changed while the finger is still down: panel items fire on the touch, not on
    // the release.
    ASSERT_EQ(sound_On_Off, 0);
    touch(Type::TouchesBegan, 90, 955, 1);  // the settings item, while the first finger stays down
    frames();
    EXPECT_FALSE(home->Panel_Open) << "the second finger folded the panel in";
    EXPECT_TRUE(home->Panel_Setting_Btn->isSelected());
    EXPECT_TRUE(home->Panel_Sound_Btn->isSelected());
    touch(Type::TouchesEnded, 90, 955, 1);
    frames();
    EXPECT_FALSE(home->Panel_Setting_Btn->isSelected());
    EXPECT_TRUE(home->Panel_Sound_Btn->isSelected()) << "the first finger is still on it";
    touch(Type::TouchesEnded, 90 + 70 + 15, 955, 0);
    frames();
    EXPECT_FALSE(home->Panel_Sound_Btn->isSelected());
    // Had the release fired the item again, the switch would be back at 1.
    EXPECT_EQ(sound_On_Off, 0) << "each finger fired its own item once";
    // The scene logs its touches with lines starting with "X:"; rfind from position 0 returns 0
    // exactly for such a line. The log was emptied after the panel opened, so both fingers'
    // touches are covered.
    for (const Log_Line& line : logs)
        EXPECT_NE(line.message.rfind("X:", 0), 0u) << "the scene saw a touch of the panel: " << line.message;
}

TEST_F(Home, TheSoundSwitchMutesAndRestoresMusicAndEffects) {
    start();
    press_setting();
    seconds(1.0);
    // Drops the click that opened the panel, so the single effect counted below is the sound
    // item's own.
    audio->clear();
    press_sound();
    EXPECT_EQ(sound_On_Off, 0);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_EQ(audio_events(Op::PlayEffect).size(), 1u) << "the click is requested all the same";
    EXPECT_EQ(home->Panel_Sound_Btn->normalImage(), "Menu_SoundOff.png");
    EXPECT_EQ(home->Panel_Sound_Btn->selectedImage(), "Menu_SoundOn.png");
    press_sound();
    EXPECT_EQ(sound_On_Off, 1);
    const auto music = audio_events(Op::MusicVolume);
    // One volume change for each press: first 0, then 10. A repeated setting would make the count
    // fail.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_FLOAT_EQ(music[1].volume, 10.0f);
    EXPECT_FLOAT_EQ(audio_events(Op::EffectsVolume).back().volume, 10.0f);
    EXPECT_EQ(home->Panel_Sound_Btn->normalImage(), "Menu_SoundOn.png");
}

TEST_F(Home, ShareSavesTheScreenWithoutPlayButtonAndPanelThenHandsItToTheHost) {
    Recording_Screenshotter shooter;
    // Installed before the scene starts and removed at the end, because the shooter is a local of
    // this test while the engine belongs to the fixture and outlives it.
    engine.setScreenshotter(&shooter);
    start();
    press_setting();
    seconds(1.0);
    host.clear();
    press_share();

    ASSERT_EQ(shooter.shots, 1);
    EXPECT_EQ(shooter.file, engine.files().writableDir() / "Image_Save.png");
    EXPECT_EQ(shooter.size, (engine::Size{768, 1024}));
    // The play menu is moved far off the screen for the shot, not made invisible, and is back at
    // (378, 515) afterwards; the panel items are hidden by their visibility instead.
    EXPECT_EQ(shooter.play_menu, (engine::Vec2{1e8f, 1e8f}));
    EXPECT_FALSE(shooter.panel_visible);
    EXPECT_TRUE(logged("HelloWorld", "Image Captured Successfully"));
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "SaveImageAndroidJNI"}));
    // The host gets the bare file name, while the screenshotter was given the full path in the
    // writable directory.
    EXPECT_EQ(host.arguments("SaveImageAndroidJNI"), (std::vector<std::string>{"Image_Save.png"}));
    EXPECT_EQ(home->Play_Btn_Menu->position(), (engine::Vec2{378, 515}));
    EXPECT_TRUE(home->Panel_Setting_Btn->isVisible());

    // Play and the layer's touches are off for 2 s, the more-games button hidden for 0.5 s.
    EXPECT_FALSE(home->Play_Btn->isEnabled());
    EXPECT_FALSE(home->isTouchEnabled());
    EXPECT_FALSE(home->Panel_Share_Btn->isEnabled());
    // The waits run just past each limit: 0.55 s for the more-games button, then 0.55 + 1.5 = 2.05
    // s for the touches.
    seconds(0.55);
    EXPECT_EQ(host.count("showMore"), 1u);
    seconds(1.5);
    EXPECT_TRUE(home->Play_Btn->isEnabled());
    EXPECT_TRUE(home->isTouchEnabled());
    EXPECT_TRUE(home->Panel_Share_Btn->isEnabled());
    engine.setScreenshotter(nullptr);
}

TEST_F(Home, ShareOpensNoSheetWhenTheScreenshotCannotBeSaved) {
    start();  // no screenshotter installed: saving fails, as on a full disk
    press_setting();
    seconds(1.0);
    host.clear();
    press_share();
    // Both the success line and the call to the host depend on the result of the save, while
    // showing the panel again does not.
    EXPECT_FALSE(logged("HelloWorld", "Image Captured Successfully"));
    EXPECT_EQ(host.count("SaveImageAndroidJNI"), 0u) << "nothing to share";
    EXPECT_TRUE(home->Panel_Setting_Btn->isVisible()) << "the panel is back, the home screen goes on";
}

TEST_F(Home, PlayClicksPulsesAndLeavesForPatientSelectionOnce) {
    start();
    // The button starts at scale 0, so a tap made at once would find next to nothing to hit.
    seconds(1.0);  // grown in
    // Two taps land on play before the scene changes: the second finds the button spent.
    down(378, 515);
    up(378, 515);
    tap(378, 515);
    const auto clicks = audio_events(Op::PlayEffect);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].file, "other button.mp3");
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Character_Selection"}))
        << "one patient selection is built";
}

}  // namespace
