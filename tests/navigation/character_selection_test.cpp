// Patient selection: the stored number of each picture, the 0.8 s wait for room selection, leaving first,
// the bursts, the home button and the back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/Character_Selection.h"
#include "game/shell/Globals.h"
#include "game/shell/Patient_Pictures_Layout.h"
#include "navigation_fixture.h"

namespace {

// Plays the patient selection scene with simulated taps and checks what it leaves behind: the
// calls made to the host, the positions of the buttons, the stored patient number and the scene
// that runs afterwards. The fixture shows a scene and moves time on in frames, and the tests read
// results from the layer, the recording host and audio, and the global patient number. That global
// outlives a scene, so a test that compares it repeatedly resets it first. Buttons slide in over
// the first seconds, so tests that tap a landed button call settle() before.
engine::Vec2 At(Design_Point p) { return {p.x, p.y}; }
// The patient buttons' places, in the order they slide in.
const auto& kButtons = Patient_Pictures_Layout::Selection_Buttons;
const engine::Vec2 kSanta = At(kButtons[0].place), kGirl = At(kButtons[2].place);

class Patient_Selection : public Navigation_Fixture {
protected:
    void SetUp() override {
        show(Character_Selection::scene());
        selection = layer<Character_Selection>();
        ASSERT_NE(selection, nullptr);
    }
    // Lets every button land.
    void settle() { seconds(3.0); }

    // The scene owns the layer, so this pointer is good only until the director is cleared. A test
    // that shows a new scene and still needs the layer must fetch it again.
    Character_Selection* selection = nullptr;
};

TEST_F(Patient_Selection, StartsWithTheHostCallsAndTheButtonsSlidingIn) {
    // Drops the scene and the host calls left by SetUp, so that the list compared below comes from
    // one scene only.
    engine.director().clear();
    host.clear();
    auto scene = Character_Selection::scene();
    // The scene is not shown yet, so the layer is taken from its first child and the start
    // positions can be read before any frame moves them.
    selection = dynamic_cast<Character_Selection*>(scene->children().front().get());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"showMore", "mainScreenFalse", "showInterstitialAd", "sendScreen"}));
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Character_Selection"}));
    EXPECT_EQ(selection->Santa_Btn_Menu->position(), At(kButtons[0].start));
    EXPECT_EQ(selection->Home_Btn_Menu->position(), (engine::Vec2{-90, 1500}));
    EXPECT_EQ(selection->Foreground_Sprite->zOrder(), 100);
    show(std::move(scene));
    seconds(1.0);
    EXPECT_EQ(selection->Santa_Btn_Menu->position(), kSanta) << "no delay, 1 s";
    EXPECT_EQ(selection->Boy1_Btn_Menu->position(), At(kButtons[3].start)) << "still waiting its 1.5 s";
    EXPECT_EQ(selection->Home_Btn_Menu->position(), (engine::Vec2{90, 875}));
    // This makes 2.5 s in all, enough for Boy1's 1.5 s wait and the slide of up to 1 s that
    // follows.
    seconds(1.5);
    EXPECT_EQ(selection->Boy2_Btn_Menu->position(), At(kButtons[1].place));
    EXPECT_EQ(selection->Girl_Btn_Menu->position(), kGirl);
    EXPECT_EQ(selection->Boy1_Btn_Menu->position(), At(kButtons[3].place));
}

TEST_F(Patient_Selection, OnATwiceAsLargeWindowSantaLandsAndBurstsAtTwiceItsDesignPoint) {
    // Worked by hand, not read from the layout: Santa's button is the top-left one, its burst a little
    // below its centre; a 1536 x 2048 window doubles both axes.
    engine.director().clear();
    engine.director().setDesignResolution({1536, 2048});
    show(Character_Selection::scene());
    selection = layer<Character_Selection>();
    settle();
    // Halved, this is design point (200, 650). The burst at (400, 1130) halves to (200, 565), 85
    // design points lower.
    EXPECT_EQ(selection->Santa_Btn_Menu->position(), (engine::Vec2{400, 1300}));
    selection->Boy1Action(*selection->Santa_Btn);  // Santa's handler
    EXPECT_EQ(Patient_Selection_Global, 4);
    ASSERT_NE(selection->Select_Particle, nullptr);
    EXPECT_EQ(selection->Select_Particle->position(), (engine::Vec2{400, 1130}));
}

TEST_F(Patient_Selection, EachPictureStoresItsOwnPatientWhateverItsHandlerIsCalled) {
    settle();
    // The loop uses one index for this table and for kButtons, so row i must describe button i.
    // Handler names do not tell the patient: Boy1Action stores 4 for Santa, and SantaAction stores
    // 1 for Boy1.
    struct Case {
        const char* picture;
        void (Character_Selection::*handler)(engine::MenuItem&);
        int stored;
    };
    // In the order of the layout's buttons.
    const Case cases[] = {
        {"Santa1.png", &Character_Selection::Boy1Action, 4},
        {"Boy2_Char1.png", &Character_Selection::Boy2Action, 2},
        {"Girl1.png", &Character_Selection::GirlAction, 3},
        {"Boy1_Char1.png", &Character_Selection::SantaAction, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.picture);
        // No row expects 0, so a number left by the previous press cannot pass for this one.
        Patient_Selection_Global = 0;
        tap(kButtons[i].place.x, kButtons[i].place.y);
        EXPECT_EQ(Patient_Selection_Global, c.stored);
        ASSERT_NE(selection->Select_Particle, nullptr);
        EXPECT_EQ(selection->Select_Particle->position(), At(kButtons[i].burst));
        EXPECT_EQ(selection->Select_Particle->zOrder(), 45);
        EXPECT_EQ(selection->Select_Particle->sourceFile(), "Character_Selection_Particals.plist");

        Patient_Selection_Global = 0;
        // A stand-alone item with the same picture, not part of the layer, shows that the handler
        // stores its number without needing the real button.
        engine::MenuItemImage item(c.picture, c.picture, {});
        Character_Selection& pressed_on = *selection;
        (pressed_on.*c.handler)(item);
        EXPECT_EQ(Patient_Selection_Global, c.stored) << "by the handler itself";
    }
    // Four rows, each pressed once by tap and once by direct call, give 8 stops.
    EXPECT_EQ(audio_events(engine::RecordingAudio::Op::StopAllEffects).size(), 8u);
}

TEST_F(Patient_Selection, ThePressedPatientWigglesAndASecondPressRestartsIt) {
    settle();
    tap(kSanta.x, kSanta.y);
    seconds(0.2);
    EXPECT_FLOAT_EQ(selection->Santa_Btn->rotation(), 10.0f);
    tap(kSanta.x, kSanta.y);
    seconds(0.2);
    // Without a restart the wiggle would be 0.4 s old here and stand at -10, as it does after the
    // next 0.2 s.
    EXPECT_FLOAT_EQ(selection->Santa_Btn->rotation(), 10.0f) << "the wiggle started over";
    seconds(0.2);
    EXPECT_FLOAT_EQ(selection->Santa_Btn->rotation(), -10.0f);
    std::size_t bursts = 0;
    for (const auto& child : selection->children())
        if (child->zOrder() == 45) ++bursts;
    EXPECT_EQ(bursts, 2u) << "the earlier burst stays";
}

TEST_F(Patient_Selection, RoomSelectionOpensPointEightSecondsAfterTheFirstTapWithTheLastPatient) {
    settle();
    host.clear();
    tap(kSanta.x, kSanta.y);
    frames(17);     // about 0.3 s later
    tap(kGirl.x, kGirl.y);
    // The second tap takes a frame itself, so 17 + 1 + 29 = 47 frames have passed since Santa's
    // tap. The next one is the 48th, and 48 frames at 60 per second are 0.8 s.
    frames(47 - 18);
    EXPECT_FALSE(engine.director().hasPendingSceneChange());
    frames();  // 0.8 s after the Santa tap
    EXPECT_TRUE(engine.director().hasPendingSceneChange());
    // Open_Level hides the more-games button, then room selection starts with its own calls.
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "hideMore", "mainScreenFalse", "sendScreen"}));
    // The change was only pending until now; it takes effect in this frame.
    frames();
    EXPECT_EQ(running_name(), "Story_View");
    EXPECT_EQ(Patient_Selection_Global, 3);
    EXPECT_EQ(engine.director().sceneCount(), 1u);
    // The Girl was tapped 18 frames after Santa, so a wait of her own would end well within this
    // second.
    seconds(1.0);
    EXPECT_EQ(host.count("sendScreen"), 1u) << "the Girl's own wait never opens a second room selection";
}

TEST_F(Patient_Selection, LeavingBeforeTheWaitEndsGoesHomeAndTheWaitNeverFires) {
    struct Case {
        const char* what;
        // With 47, the leaving input lands in the 48th frame together with the end of the wait,
        // and leaving must win.
        int frames_after_tap;  // the wait ends 48 frames after the tap
        bool home_button;
    };
    const Case cases[] = {
        {"back key half way", 30, false},
        {"home button half way", 30, true},
        {"home button in the very frame the wait ends", 47, true},
        {"back key in the very frame the wait ends", 47, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.director().clear();
        show(Character_Selection::scene());
        settle();
        tap(kSanta.x, kSanta.y);
        frames(c.frames_after_tap);
        if (c.home_button) {
            tap(90, 875);
        } else {
            back_key();
        }
        // Long enough for the rest of the 48 frames to pass, so a wait still alive would have
        // opened room selection by now.
        seconds(1.0);
        EXPECT_EQ(running_name(), "HelloWorld");
    }
    EXPECT_TRUE(audio_events(engine::RecordingAudio::Op::PlayEffect).size() >= 2u);
    EXPECT_EQ(effects_played().front(), "BtnpressSound.mp3");
}

TEST_F(Patient_Selection, APatientCanBeTappedWhileSlidingIn) {
    seconds(0.5);  // Santa is on its way
    const engine::Vec2 at = selection->Santa_Btn_Menu->position();
    // If the button had already landed, the tap below would say nothing about tapping one in
    // motion.
    ASSERT_NE(at, kSanta);
    tap(at.x, at.y);
    EXPECT_EQ(Patient_Selection_Global, 4);
}

}  // namespace
