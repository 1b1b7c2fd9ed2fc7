// The blood-pressure check: its layout per patient, pumping with the count, readings and verdicts, the
// finish, and the ways out (back button pops, back key leaves for patient selection and frees the stack).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/blood_pressure/Blood_Pressure.h"
#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/shell/Globals.h"
#include "../navigation/navigation_fixture.h"

namespace {

namespace layout = Blood_Pressure_Layout;
// These design points also serve as touch points: at the fixture's own window size the layer
// places its parts at them unscaled. In a window of another size a tap would need the scaled
// point, as the doubled positions in the 1536 x 2048 test show.
constexpr Design_Point kPump = layout::Pump;
constexpr Design_Point kBack = layout::Back_Menu;

class Blood_Pressure_Check : public Navigation_Fixture {
protected:
    // The base SetUp is not called from here, so `images` must already exist when this runs.
    void SetUp() override { images->set("Blood_Pressure_Meter_Play.png", {80, 80}); }
    // Runs the check as the bottom scene, with no room beneath it. The returned pointer is
    // borrowed: the director owns the scene, so clearing or leaving it ends the pointer's life.
    Blood_Pressure* open() {
        show(Blood_Pressure::scene());
        return layer<Blood_Pressure>();
    }
    // Looks at direct children only; a child that is not a sprite, such as a label, gives a null
    // cast and is skipped. One finished popup adds three stars, so a count of 3 also shows that no
    // second popup was built.
    std::size_t stars(const Blood_Pressure& check) const {
        std::size_t n = 0;
        for (const auto& child : check.children())
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && sprite->image() == "LVL_Star.png") ++n;
        return n;
    }
};

TEST_F(Blood_Pressure_Check, DressesEachPatientInTheCuffWithTheTubeUnderTheBelt) {
    struct Case {
        int patient;
        const char* character;
        const char* belt;
    };
    const Case cases[] = {
        {1, "Boy1_BloodPressor_Character.png", "Boy1_BloodPressor_Belt.png"},
        {2, "Boy2_BloodPressor_Character.png", "Boy2_BloodPressor_Belt.png"},
        {3, "Girl_BloodPressor_Character.png", "Girl_BloodPressor_Belt.png"},
        {4, "Santa_BloodPressor_Character.png", "Santa_BloodPressor_Belt.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // The host's record has to start empty for each patient, because the exact lists compared
        // below would otherwise hold the previous patients' calls as well.
        engine.director().clear();
        host.clear();
        Patient_Selection_Global = c.patient;
        Blood_Pressure* check = open();
        // Patients count from 1 and the layout's table from 0.
        const Design_Point belt_at = layout::Belt[c.patient - 1];
        EXPECT_EQ(check->Character_Sprite->image(), c.character);
        EXPECT_EQ(check->Belt_Sprite->image(), c.belt);
        EXPECT_EQ(check->Belt_Sprite->position(), (engine::Vec2{belt_at.x, belt_at.y}));
        EXPECT_EQ(check->Tube_Sprite->position(), (engine::Vec2{belt_at.x, belt_at.y}));
        // Tube and belt share one position, so the anchor makes the difference: at the middle of
        // its top edge, it lets the tube hang down from the belt's point.
        EXPECT_EQ(check->Tube_Sprite->anchor(), (engine::Vec2{0.5f, 1.0f}));
        const auto& kids = check->children();
        std::size_t tube = 0, belt = 0;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            if (kids[i].get() == check->Tube_Sprite) tube = i;
            if (kids[i].get() == check->Belt_Sprite) belt = i;
        }
        EXPECT_LT(tube, belt) << "the belt is drawn over its tube";
        EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "sendScreen"}));
        EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Blood_Pressure"}));
    }
    // The last patient's scene is still running, and the starting texts are checked once on it. It
    // has to be fetched again because the pointer in the loop is out of scope.
    Blood_Pressure* check = layer<Blood_Pressure>();
    EXPECT_EQ(check->Count_Label->text(), "5");
    EXPECT_EQ(check->Count_Label->font(), "AVENGEANCE MIGHTIEST AVENGER");
    EXPECT_EQ(check->Count_Label->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(check->Pressure_Label->text(), "0");
    EXPECT_EQ(check->Status_Label->text(), "LOW");
    EXPECT_EQ(check->Back_Btn_Menu->zOrder(), layout::Back_Menu_Z);
    EXPECT_EQ(check->Back_Btn_Menu->position(), (engine::Vec2{kBack.x, kBack.y}));
    EXPECT_FLOAT_EQ(check->Back_Btn->scaleY(), 0.8f);
}

TEST_F(Blood_Pressure_Check, OnATwiceAsLargeWindowBoy2sCuffAndThePumpSitAtTwiceTheirDesignPoints) {
    // Worked by hand from the pictures, not read from the layout: a 1536 x 2048 window doubles both axes;
    // Boy2's cuff is on his arm left of the middle, the pump below the meter on the right.
    engine.director().setDesignResolution({1536, 2048});
    // Patient and window size are both set before the scene is built. Halved, the expected points
    // are 389, 375 for the cuff and 600, 235 for the pump.
    Patient_Selection_Global = 2;
    Blood_Pressure* check = open();
    EXPECT_EQ(check->Belt_Sprite->position(), (engine::Vec2{778, 750}));
    EXPECT_EQ(check->Tube_Sprite->position(), (engine::Vec2{778, 750})) << "the tube hangs from the cuff";
    EXPECT_EQ(check->Pump_Btn_Sprite->position(), (engine::Vec2{1200, 470}));
    EXPECT_FLOAT_EQ(check->Belt_Sprite->scaleX(), 2.0f);
}

TEST_F(Blood_Pressure_Check, TheVerdictFollowsTheReading) {
    struct Case {
        float reading;
        const char* text;
        engine::Color3B colour;
    };
    // The pairs 109/110 and 119/120 pin both limits: each limit belongs to the upper verdict.
    // Pumping is expected to read 100 to 119, so HIGH is tested only here.
    const Case cases[] = {
        {100, "LOW", {255, 255, 0}},    {109, "LOW", {255, 255, 0}},  {110, "NORMAL", {0, 255, 0}},
        {119, "NORMAL", {0, 255, 0}},   {120, "HIGH", {255, 0, 0}},   {180, "HIGH", {255, 0, 0}},
    };
    for (const Case& c : cases) {
        const Blood_Pressure::Verdict& v = Blood_Pressure::Verdict_Of(c.reading);
        EXPECT_STREQ(v.text, c.text) << c.reading;
        EXPECT_EQ(v.colour, c.colour) << c.reading;
    }
}

TEST_F(Blood_Pressure_Check, HoldingThePumpCountsDownOnceASecondAndThenShowsThePopup) {
    Blood_Pressure* check = open();
    audio->clear();
    down(kPump.x, kPump.y);
    frames();
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    // The press itself makes the first step, which shows the 5 already on the label. The list
    // therefore starts with "5", and five more steps, one a second, bring it to "0".
    std::vector<std::string> counts{check->Count_Label->text()};
    for (int s = 1; s <= 5; ++s) {
        // 60 frames make one second of game time. Stopping one frame short proves that the step
        // comes neither early nor twice.
        frames(59);
        EXPECT_EQ(check->Count_Label->text(), counts.back()) << "not before the second is up";
        frames(1);
        counts.push_back(check->Count_Label->text());
        const float reading = check->Pressure_Value;
        EXPECT_GE(reading, 100.0f);
        EXPECT_LE(reading, 119.0f);
        // The trip through int drops any fraction, so a reading of 104.5 would come back as 104
        // and fail.
        EXPECT_EQ(reading, static_cast<float>(static_cast<int>(reading))) << "whole numbers";
        char shown[16];
        // A reading of 104 is shown as "104.0". The label's starting "0" does not have this form.
        std::snprintf(shown, sizeof shown, "%3.1f", static_cast<double>(reading));
        EXPECT_EQ(check->Pressure_Label->text(), shown);
        const Blood_Pressure::Verdict& verdict = Blood_Pressure::Verdict_Of(reading);
        EXPECT_EQ(check->Status_Label->text(), verdict.text);
        EXPECT_EQ(check->Status_Label->color(), verdict.colour);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // Read in the frame of the last step, before the deflating has had time to show: 1 + 6 x 0.02
    // = 1.12. The tolerance allows for rounding in the repeated float additions.
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), 1.12f, 1e-4f) << "six steps of 0.02";
    EXPECT_FLOAT_EQ(check->Belt_Sprite->scaleY(), 1.0f);
    // The step that shows 0, at 5 s, finishes the check: a child who lets go at 0 is not left waiting.
    ASSERT_NE(check->Popup.LVL_Bg_Sprite, nullptr);
    EXPECT_EQ(check->Popup.LVL_Badge_Sprite->image(), "LVL_BloodPressor.png");
    EXPECT_FALSE(check->isTouchEnabled());
    EXPECT_FALSE(check->Bp_Notify_Sprite->isVisible());
    EXPECT_FALSE(check->Count_Label->isVisible());
    EXPECT_FALSE(check->isScheduled("Blood_Pressure_Meter_StartAction"));
    seconds(2.0);
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), 1.0f, 1e-4f) << "deflated";
    EXPECT_EQ(stars(*check), 3u);
}

TEST_F(Blood_Pressure_Check, LiftingPausesTheCountAndTheNextPressContinuesAtOnce) {
    Blood_Pressure* check = open();
    down(kPump.x, kPump.y);
    frames();
    seconds(1.5);
    up(kPump.x, kPump.y);
    frames();
    // The label shows the count as it was before the step lowered it. The press shows 5 and leaves
    // 4; the step at 1 s shows 4 and leaves 3. At 1.5 s the label thus reads one more than
    // Count_Left.
    EXPECT_EQ(check->Count_Left, 3);
    EXPECT_EQ(check->Count_Label->text(), "4");
    const float swollen = check->Belt_Sprite->scaleX();
    seconds(1.0);
    EXPECT_LT(check->Belt_Sprite->scaleX(), swollen) << "the cuff deflates over 2 s";
    seconds(2.0);
    EXPECT_EQ(check->Count_Label->text(), "4") << "paused";
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), 1.0f, 1e-4f);
    // The new press makes its own step at once, showing the 3 that was left, instead of waiting
    // for a second to pass.
    tap(kPump.x, kPump.y);
    EXPECT_EQ(check->Count_Label->text(), "3");
}

TEST_F(Blood_Pressure_Check, APressTheSystemCancelsStopsThePumpingLikeALift) {
    Blood_Pressure* check = open();
    down(kPump.x, kPump.y);
    frames();
    seconds(1.5);
    touch(engine::InputEvent::Type::TouchesCancelled, kPump.x, kPump.y);
    frames();
    EXPECT_FALSE(check->isScheduled("Blood_Pressure_Meter_StartAction"));
    // Had the count gone on, the steps for 3, 2, 1 and 0 would have finished the check 3.5 s after
    // the cancel, so 8 s is ample to reveal it.
    seconds(8.0);
    EXPECT_EQ(check->Count_Label->text(), "4") << "no finger, no count";
    EXPECT_TRUE(check->isTouchEnabled()) << "not finished by itself";
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), 1.0f, 1e-4f) << "the cuff deflates";
}

TEST_F(Blood_Pressure_Check, PressingAgainWhileTheCuffDeflatesStopsTheDeflate) {
    Blood_Pressure* check = open();
    down(kPump.x, kPump.y);
    frames();
    seconds(1.5);  // two steps: 1.04
    up(kPump.x, kPump.y);
    frames();
    seconds(0.5);
    const float deflating = check->Belt_Sprite->scaleX();
    EXPECT_LT(deflating, 1.04f);
    EXPECT_GT(deflating, 1.0f);
    down(kPump.x, kPump.y);
    frames();
    // The expected width builds on the one measured just before the press, not on 1.04: the step
    // adds to whatever width the cuff has shrunk to.
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), deflating + 0.02f, 1e-4f) << "the press's step swells it from there";
    seconds(0.9);
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), deflating + 0.02f, 1e-4f) << "held, the cuff no longer shrinks";
    // Brings the hold to 1.1 s, past the next step at 1 s, which adds the second 0.02.
    seconds(0.2);
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), deflating + 0.04f, 1e-4f);
}

TEST_F(Blood_Pressure_Check, ATouchOffThePumpNeverStartsTheMeterButLiftingItDeflates) {
    Blood_Pressure* check = open();
    // Widened by hand, because a cuff at its resting width of 1.0 could not show whether the lift
    // deflates it.
    check->Belt_Sprite->setScaleX(1.1f);
    down(300, 800);
    frames();
    seconds(1.5);
    EXPECT_EQ(check->Count_Left, 5);
    EXPECT_EQ(check->Pressure_Label->text(), "0");
    EXPECT_FLOAT_EQ(check->Belt_Sprite->scaleX(), 1.1f);
    up(300, 800);
    frames();
    seconds(2.0);
    EXPECT_NEAR(check->Belt_Sprite->scaleX(), 1.0f, 1e-4f);
    EXPECT_TRUE(audio_events(engine::RecordingAudio::Op::PlayEffect).empty());
}

TEST_F(Blood_Pressure_Check, SixQuickTapsFinishAndThePopupIsBuiltOnce) {
    Blood_Pressure* check = open();
    // Each tap is one step, so five taps show 5, 4, 3, 2 and 1. The five frames between them are
    // far less than a second, so no timed step joins in.
    for (int k = 0; k < 5; ++k) {
        tap(kPump.x, kPump.y);
        frames(5);
    }
    EXPECT_EQ(check->Count_Label->text(), "1");
    EXPECT_EQ(check->Popup.LVL_Bg_Sprite, nullptr);
    tap(kPump.x, kPump.y);
    EXPECT_EQ(check->Count_Label->text(), "0");
    ASSERT_NE(check->Popup.LVL_Bg_Sprite, nullptr) << "the sixth tap shows 0 and finishes";
    EXPECT_FALSE(check->isScheduled("Blood_Pressure_Meter_StartAction")) << "the finishing press schedules nothing";
    seconds(3.0);
    EXPECT_EQ(stars(*check), 3u) << "one popup";

    const std::string reading = check->Pressure_Label->text();
    tap(kPump.x, kPump.y);
    seconds(1.0);
    EXPECT_EQ(check->Pressure_Label->text(), reading) << "the pump does nothing after the finish";
}

TEST_F(Blood_Pressure_Check, TheBackButtonReturnsToTheHospitalRoomEvenOverThePopup) {
    show(Hospital_View::scene());
    engine.director().pushScene(Blood_Pressure::scene());
    frames();
    ASSERT_EQ(running_name(), "Blood_Pressure");
    // Builds the popup directly, without pumping, to have it on screen when the button is tapped.
    // The sounds are cleared afterwards so that only the tap's own are compared.
    layer<Blood_Pressure>()->LVL_Complete_Create();
    audio->clear();
    tap(kBack.x, kBack.y);
    ASSERT_EQ(audio->events().size(), 2u);
    // The order matters: stopping all effects after the click had started would silence the click
    // too.
    EXPECT_EQ(audio->events()[0].op, engine::RecordingAudio::Op::StopAllEffects);
    EXPECT_EQ(audio->events()[1].file, "BtnpressSound.mp3");
    frames();
    EXPECT_EQ(running_name(), "Hospital_View");
    EXPECT_EQ(engine.director().sceneCount(), 1u);
}

TEST_F(Blood_Pressure_Check, TheBackKeyLeavesForPatientSelectionAndReleasesTheRoomBelow) {
    show(Hospital_View::scene());
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        engine.director().pushScene(Blood_Pressure::scene());
        frames();
        ASSERT_EQ(engine.director().sceneCount(), 2u);
        back_key();
        frames();
        EXPECT_EQ(running_name(), "Character_Selection");
        EXPECT_EQ(engine.director().sceneCount(), 1u) << "the paused hospital room is gone too";
        // Puts the hospital room in place of patient selection, keeping the stack at one scene, so
        // each visit starts alike and a scene left behind would show in the count.
        engine.director().replaceScene(Hospital_View::scene());
        frames();
    }
}

TEST_F(Blood_Pressure_Check, TheBackKeyAndTheBackButtonInOneFrameLeaveByTheFirst) {
    // Applied both, a pop after the back key's new stack would pop patient selection and end the game.
    struct Case {
        bool key_first;
        const char* lands_in;
        std::size_t scenes;
    };
    for (const Case c : {Case{true, "Character_Selection", 1}, Case{false, "Hospital_View", 1}}) {
        SCOPED_TRACE(c.lands_in);
        engine.director().clear();
        show(Hospital_View::scene());
        engine.director().pushScene(Blood_Pressure::scene());
        frames();
        // The key is queued before or after the touch, and no frame runs in between, so both
        // requests fall into one frame in a known order.
        if (c.key_first) loop.queueInput({engine::InputEvent::Type::BackKey, {}});
        down(kBack.x, kBack.y);
        up(kBack.x, kBack.y);
        if (!c.key_first) loop.queueInput({engine::InputEvent::Type::BackKey, {}});
        frames(2);
        EXPECT_FALSE(engine.director().hasEnded());
        // Either way one scene remains, so the name tells the cases apart: the key builds a new
        // stack, while the button pops back to the hospital room.
        EXPECT_EQ(running_name(), c.lands_in);
        EXPECT_EQ(engine.director().sceneCount(), c.scenes);
    }
}

TEST_F(Blood_Pressure_Check, PoppingTheOnlySceneEndsTheRun) {
    // Opened with no room beneath, so the button's pop leaves the stack empty.
    open();
    tap(kBack.x, kBack.y);
    frames();
    EXPECT_TRUE(engine.director().hasEnded());
}

}  // namespace
