// The hospital room's drags: the touch callbacks, what each tool does as the finger moves and lifts, and
// the blood-pressure check pushed over the room. Tools are readied by their button handlers, then the
// touches arrive as the device reports them; places are the room's own sprites, so that every case holds
// for whatever patient layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/accessors.h"
#include "engine/core/director.h"
#include "engine/core/random.h"
#include "game/Scenes.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/shell/Globals.h"
#include "../navigation/navigation_fixture.h"

namespace {

namespace L = Hospital_Layout;
using Op = engine::RecordingAudio::Op;
using engine::Vec2;

// Where tool sprites sit while out of use, far beyond the design points used here. A sprite
// standing exactly here has been put away, and one standing elsewhere is still in play.
constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kLeave_Rest{90, 900};

// The usual order in a test is open(), ready(), move_to() and lift(). Each helper that sends a
// touch runs frames afterwards, so the room has reacted before the next check.
class Hospital_Drag : public Navigation_Fixture {
protected:
    // Contact is found by comparing bounding boxes, so these sizes decide which drags touch what.
    // They must be in place before open() builds the room.
    void SetUp() override {
        // Pictures at about their pack sizes, so that overlaps are what the room sees.
        for (const char* hint : {"Circle_Notification.png", "HeartBeatChecker.png", "BloodPressureChecker.png"})
            images->set(hint, {76, 76});
        for (int k = 1; k <= 4; ++k) images->set("Craker" + std::to_string(k) + ".png", {56, 40});
        for (int k = 1; k <= 7; ++k) images->set("Injury" + std::to_string(k) + "_Blood.png", {56, 44});
        images->set("Craker_Intersect.png", {24, 24});
        images->set("Intersect_Point.png", {20, 20});
        images->set("Tisue_Intersect.png", {30, 30});
        images->set("Energy_Bottle_Needle0.png", {70, 50});
        images->set("Bandaid_Color0.png", {110, 44});
        images->set("Shock_Move.png", {100, 100});
        for (int k = 1; k <= 6; ++k) images->set("Pills_" + std::to_string(k) + ".png", {30, 22});
        for (int k = 1; k <= 18; ++k) images->set("TakeBlood" + std::to_string(k) + "_Animation.png", {200, 220});
        images->set("Dustcontainer_Plate.png", {170, 80});
        images->set("Cotton1_Injury_Cleaner.png", {90, 80});
        images->set("Cotton2_Injury_Cleaner.png", {90, 80});
        images->set("Plaster_Move.png", {110, 50});
        images->set("Plaster_Problem.png", {50, 34});
        for (int k = 1; k <= 4; ++k) images->set(std::to_string(k) + "_Hand_Plaster.png", {88, 46});
    }

    // The patient is set before the scene is created, and the seed is fixed so that random choices
    // repeat from run to run. The returned pointer is only good while the room's scene lives, as
    // the director owns it.
    Hospital_View* open(int patient = 1, std::uint64_t seed = 3) {
        Patient_Selection_Global = patient;
        engine.random().setSeed(seed);
        show(Scenes::Hospital_View());
        frames(60 * 3);  // the first page has dropped in
        return layer<Hospital_View>();
    }

    // Readies `tool` through its button's handler, then puts the finger down at `at` (design point).
    void ready(Hospital_View& room, void (Hospital_View::*button)(), Vec2 at) {
        (room.*button)();
        // Only the touch down is sent, with no move. A tool takes its place at the finger on the
        // first move, so tests that measure a sprite with aim() call move_to(start) first.
        down(at.x, at.y);
        frames();
    }
    // One call is one move event. Tests that count per-move effects, such as the cotton's fading,
    // rely on that.
    void move_to(Vec2 p) {
        move(p.x, p.y);
        frames();
    }
    void lift(Vec2 p) {
        up(p.x, p.y);
        frames();
    }
    // The finger point that puts `piece` (which follows the finger) centred on `target`.
    static Vec2 aim(const engine::Node& piece, Vec2 finger, const engine::Node& target) {
        // The finger is shifted by the distance between the two box centres. With the finger at
        // (600, 900), a piece centred at (620, 930) and a target at (300, 700), the answer is
        // (280, 670). This holds only while the piece keeps a constant offset from the finger, so
        // it must already be following.
        const engine::Rect a = piece.boundingBox(), b = target.boundingBox();
        return {finger.x + b.midX() - a.midX(), finger.y + b.midY() - a.midY()};
    }
    bool done(const Hospital_View& room, L::Treatment t) const { return room.Treatment_Done[t]; }
    // Counts every recorded play of the file so far in the test. Where the sound may already have
    // played, take a baseline first and compare against it.
    int count_effect(const std::string& file) const {
        int n = 0;
        for (const auto& e : audio_events(Op::PlayEffect)) n += e.file == file ? 1 : 0;
        return n;
    }
};

// The first drag, with no tool readied, is the control: it shows that moving the finger alone
// leaves the button where it is.
TEST_F(Hospital_Drag, TheLeaveButtonIsOutOfReachFromAToolsFirstMoveUntilTheFingerLifts) {
    Hospital_View* room = open();
    down(300, 900);
    frames();
    move_to({310, 890});
    EXPECT_EQ(room->Leave_Btn_Menu->position(), kLeave_Rest) << "no tool readied: only the eyes follow";
    lift({310, 890});

    ready(*room, &Hospital_View::Btn_XRayAction, {300, 900});
    EXPECT_EQ(room->Leave_Btn_Menu->position(), kLeave_Rest) << "not before the first move";
    move_to({301, 900});
    // The button is moved far away during a drag. Only a lower bound is checked, so the exact
    // distance is left to the room.
    EXPECT_GT(room->Leave_Btn_Menu->position().x, 1e7f);
    EXPECT_TRUE(done(*room, L::XRay_Scan)) << "the X-ray counts at the first move, even a tiny one";
    lift({301, 900});
    EXPECT_EQ(room->Leave_Btn_Menu->position(), kLeave_Rest);
    EXPECT_EQ(room->XRay_Frame_Sprite->position(), kParked);
    EXPECT_TRUE(room->XRay_Btn_Menu->isVisible());
    for (bool active : room->Tool_Active) EXPECT_FALSE(active);
}

// The stethoscope needs an unbroken hold. A timer or a count that survived the lift would show up
// in the second half of the test.
TEST_F(Hospital_Drag, LiftingDuringTheHeartbeatLosesTheReadingsAndTheNextDragStartsFromZero) {
    Hospital_View* room = open();
    const Vec2 start{600, 900};
    ready(*room, &Hospital_View::Btn_StethoscopeAction, start);
    // The first move brings the stethoscope to the finger, which gives aim() a true offset to
    // measure.
    move_to(start);
    const Vec2 on_heart = aim(*room->Stethoscope_Sprite, start, *room->HeartBeat_Target_Hint);
    move_to(on_heart);
    EXPECT_EQ(room->Heartbeat_Count, 1) << "the first reading comes at contact";
    EXPECT_EQ(count_effect("HeartBeat.mp3"), 1);
    // Three seconds is long enough for the count to be under way but too short to finish the
    // check, so the lift interrupts a partial count.
    seconds(3.0);
    move_to({100, 900});
    EXPECT_NE(room->Stethoscope_Sprite->position(), (Vec2{100, 900})) << "it stays on the heart once found";
    lift({100, 900});
    EXPECT_EQ(room->Heartbeat_Count, 0);
    // This makes eight seconds since contact, more than the 6.5 that complete an unbroken check
    // below. A timer still running after the lift would have finished by now.
    seconds(5.0);
    EXPECT_FALSE(done(*room, L::Heartbeat_Check));

    ready(*room, &Hospital_View::Btn_StethoscopeAction, start);
    move_to(start);
    move_to(on_heart);
    EXPECT_EQ(room->Heartbeat_Count, 1) << "from zero again";
    // The two waits bracket the end of the check: at 5.5 seconds from contact it is still open,
    // and at 6.5 it is done.
    seconds(5.5);
    EXPECT_FALSE(done(*room, L::Heartbeat_Check));
    seconds(1.0);
    EXPECT_TRUE(done(*room, L::Heartbeat_Check)) << "six readings, then the check completes with the finger down";
    lift(on_heart);
}

// A cancelled touch sends no ordinary lift, so the room has to do the same tidying on this path,
// or the shelf would stay locked and the leave button out of reach.
TEST_F(Hospital_Drag, ADragTheSystemCancelsEndsLikeALiftAndFreesTheShelfTheLeaveButtonAndTheSound) {
    Hospital_View* room = open();
    const Vec2 start{600, 900};
    ready(*room, &Hospital_View::Btn_StethoscopeAction, start);
    move_to(start);
    const Vec2 on_heart = aim(*room->Stethoscope_Sprite, start, *room->HeartBeat_Target_Hint);
    move_to(on_heart);
    // These two conditions are asserted first because the checks after the cancel would prove
    // little if the sound had never started or the button had never moved.
    ASSERT_EQ(count_effect("HeartBeat.mp3"), 1);
    ASSERT_GT(room->Leave_Btn_Menu->position().x, 1e7f);
    touch(engine::InputEvent::Type::TouchesCancelled, on_heart.x, on_heart.y);
    frames();
    EXPECT_FALSE(audio_events(Op::StopAllEffects).empty()) << "the heartbeat loop stops";
    EXPECT_EQ(room->Leave_Btn_Menu->position(), kLeave_Rest);
    EXPECT_EQ(room->Stethoscope_Sprite->position(), kParked);
    EXPECT_TRUE(room->Stethoscope_Btn_Menu->isVisible());
    EXPECT_TRUE(room->Next_Page_Btn_Menu->isEnabled()) << "the shelf is unlocked";
    for (bool active : room->Tool_Active) EXPECT_FALSE(active);
    // Longer than the 6.5 seconds a full check takes, so a reading timer left running would be
    // caught.
    seconds(7.0);
    EXPECT_FALSE(done(*room, L::Heartbeat_Check)) << "no finger, no readings";
}

TEST_F(Hospital_Drag, KeepingTheThermometerMovingInTheMouthDelaysTheReadingsAndHoldingStillLetsThemRun) {
    Hospital_View* room = open();
    const Vec2 start{600, 900};
    ready(*room, &Hospital_View::Btn_ThermometerAction, start);
    move_to(start);
    const Vec2 in_mouth = aim(*room->Thermometer_Sprite, start, *room->Mouth_Circle_Hint);
    move_to(in_mouth);
    // Twelve waits of half a second outlast the 5.2 seconds that suffice below. The finger
    // alternates by one point, so each event is a real move that stays inside the mouth.
    for (int k = 0; k < 12; ++k) {  // 6 s of small moves in the mouth
        seconds(0.5);
        move_to({in_mouth.x + static_cast<float>(k % 2), in_mouth.y});
    }
    EXPECT_FALSE(done(*room, L::Fever_Check));
    EXPECT_EQ(room->Thermometer_Sprite->image(), "Thermometer_Move2.png");
    lift(in_mouth);
    EXPECT_NE(room->Thermometer_Sprite->position(), kParked) << "left in the mouth, it keeps counting";
    // The wait starts over from the last move, and the lift does not stop it. Unlike the
    // stethoscope, the thermometer finishes without a finger.
    seconds(5.2);
    EXPECT_TRUE(done(*room, L::Fever_Check));
}

TEST_F(Hospital_Drag, ShockPaddlesStayOutOfTheLeftStripAndNeedBothCirclesAtOnce) {
    Hospital_View* room = open();
    ready(*room, &Hospital_View::Btn_ShockAction, {600, 900});
    move_to({220, 600});
    EXPECT_EQ(room->Shock_Sprite->position(), kParked) << "x <= 230 is out of bounds for the paddles";
    // Back in bounds, so the paddles follow the finger again and aim() measures a live position
    // instead of the parked one.
    move_to({600, 900});
    // With a paddle 100 wide, centred on the first circle it does not reach the second (95 to its right).
    const Vec2 on_first = aim(*room->Shock_Sprite, {600, 900}, *room->Shock_Circle_Hint[0]);
    move_to(on_first);
    EXPECT_FALSE(done(*room, L::Shock_Therapy)) << "one circle is not enough";
    // Half of the 95 points between the circles is 47.5. The paddle reaches 50 to each side of its
    // centre, so from the midpoint it covers both circle centres.
    const float between = (room->Shock_Circle_Hint[1]->position().x - room->Shock_Circle_Hint[0]->position().x) / 2;
    move_to({on_first.x + between, on_first.y});
    EXPECT_TRUE(done(*room, L::Shock_Therapy));
    EXPECT_EQ(count_effect("Electro_Shock.mp3"), 1);
    lift({400, 600});
    EXPECT_EQ(room->Shock_Sprite->position(), kParked);
}

TEST_F(Hospital_Drag, TheEnergyNeedleFollowsOnlyLeftOf480) {
    Hospital_View* room = open();
    ready(*room, &Hospital_View::Btn_EnergyBottleAction, {400, 950});
    struct Case {
        Vec2 finger;
        Vec2 needle;
    };
    // The order of the cases matters, because a blocked move leaves the needle where the previous
    // case put it. At x = 479 it follows and at x = 480 it does not, and y is held too: the finger
    // at (700, 900) still leaves the needle at (479, 960). The last case shows that it follows
    // again once the finger returns.
    for (const Case& c : {Case{{400, 950}, {400, 950}}, Case{{479, 960}, {479, 960}}, Case{{480, 940}, {479, 960}},
                          Case{{700, 900}, {479, 960}}, Case{{300, 980}, {300, 980}}}) {
        move_to(c.finger);
        EXPECT_EQ(room->Energy_Needle_Sprite->position(), c.needle) << c.finger.x;
    }
    lift({300, 980});
    EXPECT_EQ(room->Energy_Needle_Sprite->position(), kParked);
}

TEST_F(Hospital_Drag, TheSyringeSnapsOnceAndStaysWhileTheSampleIsTaken) {
    Hospital_View* room = open();
    const Vec2 start{600, 900};
    ready(*room, &Hospital_View::Btn_TakeBloodAction, start);
    move_to(start);
    const Vec2 on_circle = aim(*room->TakeBlood_Sprite, start, *room->TakeBlood_Circle_Hint);
    // This move only carries the syringe onto the circle. The one-point move after it is what
    // finds the contact.
    move_to(on_circle);
    move_to({on_circle.x + 1, on_circle.y});  // contact is tested before the syringe follows
    const Vec2 snapped = room->TakeBlood_Sprite->position();
    // The tool is switched off while the finger is still down, which is why the later moves and
    // the lift leave the syringe alone.
    EXPECT_FALSE(room->Tool_Active[L::TakeBlood]);
    EXPECT_EQ(count_effect("Ouch.mp3"), 1);
    move_to({100, 900});
    EXPECT_EQ(room->TakeBlood_Sprite->position(), snapped) << "later moves of the drag do nothing";
    lift({100, 900});
    EXPECT_EQ(room->TakeBlood_Sprite->position(), snapped);
    // The button stays hidden after the lift and comes back only when the sample is finished,
    // about five seconds later.
    EXPECT_FALSE(room->TakeBlood_Btn_Menu->isVisible());
    seconds(5.1);
    EXPECT_TRUE(done(*room, L::Blood_Sample));
    EXPECT_TRUE(room->TakeBlood_Btn_Menu->isVisible());
}

// The two halves differ only in whether the tip met its circle. The same lift sends the injection
// home in the first and must leave it in place in the second.
TEST_F(Hospital_Drag, ADroppedInjectionGoesHomeAndOneSetOnItsCircleWaitsForThePicker) {
    Hospital_View* room = open();
    const Vec2 start{600, 900};
    ready(*room, &Hospital_View::Btn_InjectionAction, start);
    move_to(start);
    move_to({650, 950});
    lift({650, 950});
    EXPECT_EQ(room->Injection_Tip_Sprite->position(), kParked);
    EXPECT_EQ(room->Injection_Push_Sprite->position(), kParked);
    EXPECT_TRUE(room->Injection_Btn_Menu->isVisible());

    ready(*room, &Hospital_View::Btn_InjectionAction, start);
    move_to(start);
    const Vec2 on_circle = aim(*room->Injection_Tip_Sprite, start, *room->Injection_Circle_Hint);
    move_to(on_circle);
    move_to({on_circle.x + 1, on_circle.y});
    EXPECT_FALSE(room->isTouchEnabled()) << "the medicine's picker has opened";
    EXPECT_EQ(room->Injection_Needle_Sprite->position(), room->Injection_Circle_Hint->position());
    // The room's touches are off while the picker is open, so this lift must not put the injection
    // away.
    lift(on_circle);
    EXPECT_NE(room->Injection_Tip_Sprite->position(), kParked);
}

TEST_F(Hospital_Drag, BandagePiecesStayAboveTheShelfAndOneDroppedOffTheWoundsGivesItsTagBack) {
    Hospital_View* room = open();
    ready(*room, &Hospital_View::Btn_BandagesAction, {600, 900});
    // The button handler creates the piece and takes a tag for it straight away, before any touch.
    // The pointer is used below, so a null one has to stop the test here.
    ASSERT_NE(room->Last_Bandage_Sprite, nullptr);
    EXPECT_EQ(room->Next_Bandage_Tag, L::First_Bandage_Tag + 1);
    move_to({600, 150});
    EXPECT_EQ(room->Last_Bandage_Sprite->position(), kParked) << "the bottom strip y <= 200 is the shelf's";
    move_to({650, 950});
    EXPECT_EQ(room->Last_Bandage_Sprite->position(), (Vec2{650, 950}));
    lift({650, 950});
    EXPECT_EQ(room->Next_Bandage_Tag, L::First_Bandage_Tag) << "not laid: removed, its tag is given back";
    frames();
    // The piece is looked up by tag and not through Last_Bandage_Sprite, since the lift has
    // removed the node that pointer referred to.
    EXPECT_EQ(room->childByTag(L::First_Bandage_Tag), nullptr);
}

TEST_F(Hospital_Drag, ALaidBandageIsSelectedByATouchTurnedByTheControlsAndTakenOffOnceHealed) {
    Hospital_View* room = open();
    const Vec2 wound = room->Wound_Sprite[0]->position();
    ready(*room, &Hospital_View::Btn_BandagesAction, {600, 900});
    move_to(wound);
    lift(wound);
    EXPECT_FALSE(room->isTouchEnabled()) << "the bandage picker opens at the lift";
    // The picker is closed through its handler without a choice being made. The room takes touches
    // again afterwards, which the taps below depend on.
    room->BandageColorCloseAction();
    frames();
    // A laid piece keeps the tag it was given, so the first one is found under the first tag.
    // Compare the dropped piece above, which gives its tag back.
    const int tag = L::First_Bandage_Tag;
    engine::Node* piece = room->childByTag(tag);
    ASSERT_NE(piece, nullptr);

    tap(wound.x, wound.y);
    seconds(0.6);
    EXPECT_EQ(room->Selected_Bandage_Tag, tag);
    EXPECT_EQ(room->Rotate_Right_Sprite->position(), room->At(L::Rotate_Right_Shown));
    const Vec2 right = room->Rotate_Right_Sprite->position();
    down(right.x, right.y);
    frames(10);
    // Ten frames at 2 degrees make 20. The tolerance of 2.1 lets the turning start or stop one
    // frame early or late, so 18 and 22 also pass.
    EXPECT_NEAR(piece->rotation(), 20.0f, 2.1f) << "2 degrees a frame while held";
    lift(right);
    const float turned = piece->rotation();
    frames(5);
    EXPECT_EQ(piece->rotation(), turned) << "the lift stops the turning";

    // The wound is set to healed directly instead of waiting for it. The same tap that selected
    // the piece before now takes it off.
    room->Wound_Heal_Count[0] = L::Wound_Healed_Count;
    tap(wound.x, wound.y);
    seconds(1.1);
    EXPECT_EQ(piece->position(), kParked) << "a healed piece comes off at a touch";
}

TEST_F(Hospital_Drag, ASplinterLiftedMidAirIsRemovedAndOneOnThePlateIsNotPickedAgain) {
    Hospital_View* room = open();
    const Vec2 start{600, 950};
    ready(*room, &Hospital_View::Btn_PluckerAction, start);
    move_to(start);
    // The tip is what has to meet the splinter, so its box is measured and not the whole tool's.
    const Vec2 on_splinter = aim(*room->Plucker_Tip_Sprite, start, *room->Splinter_Sprite[0]);
    move_to(on_splinter);
    EXPECT_TRUE(room->Holding_Splinter);
    // Held_Splinter counts from 1 while the sprite and removal arrays count from 0: 1 means
    // Splinter_Sprite[0], and 2 further down means Splinter_Sprite[1].
    EXPECT_EQ(room->Held_Splinter, 1);
    move_to({on_splinter.x + 60, on_splinter.y + 40});
    lift({on_splinter.x + 60, on_splinter.y + 40});
    EXPECT_TRUE(room->Splinter_Removed[0]) << "let go anywhere, the splinter is removed";
    seconds(1.1);
    EXPECT_EQ(room->Splinter_Sprite[0]->position(), room->At(L::Splinter_Gone));

    ready(*room, &Hospital_View::Btn_PluckerAction, start);
    move_to(start);
    const Vec2 on_second = aim(*room->Plucker_Tip_Sprite, start, *room->Splinter_Sprite[1]);
    move_to(on_second);
    ASSERT_EQ(room->Held_Splinter, 2);
    seconds(0.2);  // the plate has come in
    // The baseline is read after the second pick, so a higher count at the end can only come from
    // picking a splinter again.
    const int ouches = count_effect("Ouch.mp3");
    const Vec2 on_plate = aim(*room->Plucker_Tip_Sprite, room->Plucker_Sprite->position(), *room->Dust_Plate_Sprite);
    move_to(on_plate);
    move_to({on_plate.x + 1, on_plate.y});  // the held splinter hangs where the tip was a move ago
    EXPECT_TRUE(room->Splinter_Removed[1]);
    EXPECT_FALSE(room->Holding_Splinter);
    // Five more moves keep the tip over the plate with the splinter lying there, and each of them
    // is a chance to pick it up again.
    for (int k = 0; k < 5; ++k) move_to({on_plate.x + static_cast<float>(k % 2), on_plate.y});
    EXPECT_EQ(count_effect("Ouch.mp3"), ouches) << "the dropped splinter is not picked again over the plate";
    lift(on_plate);
}

TEST_F(Hospital_Drag, TheCottonCleansAtTheFirstTouchAndFadesAWoundOnlyDownTo150) {
    Hospital_View* room = open();
    const Vec2 wound = room->Wound_Sprite[0]->position();
    ready(*room, &Hospital_View::Btn_CottonAction, {600, 900});
    move_to(wound);
    EXPECT_TRUE(done(*room, L::Wound_Cleaning));
    EXPECT_EQ(room->Wound_Sprite[0]->opacity(), 252);
    // Fading by 3 a move, the wound goes from 255 to 150 in 35 moves. Sixty more moves run well
    // past that point, so a missing floor would show.
    for (int k = 0; k < 60; ++k) move_to({wound.x + static_cast<float>(k % 2), wound.y});
    EXPECT_EQ(room->Wound_Sprite[0]->opacity(), 150) << "the pad fades wounds to 150 and no further";
    // The 61 moves are the first touch and the sixty in the loop. The dry pad falls to 72 while
    // the wet one rises to 183, so the two always add up to 255.
    EXPECT_EQ(room->Cotton_Sprite->opacity(), 255 - 3 * 61) << "the pad soils 3 a move";
    EXPECT_EQ(room->Cotton_Wet_Sprite->opacity(), 3 * 61);
    EXPECT_EQ(count_effect("Injury_Remover.mp3"), 1) << "the cleaning loop starts once, at the first wound";
    lift(wound);
    EXPECT_EQ(room->Cotton_Sprite->position(), kParked);
}

TEST_F(Hospital_Drag, AHealedPlasterComesOffAtATapAndNotBefore) {
    Hospital_View* room = open();
    // Presetting the page lets a single NextAction() reach the one this test needs. The wait that
    // follows lets the page settle before any sprite's position is read.
    room->Shelf_Page = 4;
    room->NextAction();
    seconds(3.0);
    const Vec2 cut = room->Hand_Cut_Sprite->position();
    ready(*room, &Hospital_View::Btn_PlasterAction, {600, 900});
    move_to(cut);
    // This picker opens during the move, with the finger still down, whereas the bandage picker
    // opens at the lift.
    EXPECT_FALSE(room->isTouchEnabled()) << "the plaster's picker has opened";
    lift(cut);
    seconds(0.6);
    const Vec2 thumb = room->At(L::Picker_Thumbnail(L::Pickers[L::Plaster_Picker_Kind], 2));
    tap(thumb.x, thumb.y);
    ASSERT_TRUE(room->Hand_Plaster_Sprite->isVisible());
    const Vec2 plaster = room->Hand_Plaster_Sprite->position();
    seconds(10.0);
    tap(plaster.x, plaster.y);
    seconds(1.1);
    EXPECT_EQ(room->Hand_Plaster_Sprite->position(), plaster) << "not before the cut has healed";
    // With the earlier waits, more than 32 seconds have passed since the plaster was chosen. The
    // count is asserted next, so a tap made too early is not mistaken for a plaster that will not
    // come off.
    seconds(21.0);
    ASSERT_GT(room->Hand_Plaster_Count, L::Plaster_Peel_Above);
    tap(plaster.x, plaster.y);
    seconds(1.1);
    EXPECT_EQ(room->Hand_Plaster_Sprite->position(), kParked);
    EXPECT_EQ(room->Plaster_Emoji_Sprite->position(), kParked);
    EXPECT_TRUE(room->Happy_Expression_On);
    EXPECT_TRUE(done(*room, L::Hand_Cut_Plaster));
}

TEST_F(Hospital_Drag, APillDroppedOutsideTheMouthGoesHomeAndTheSixthInTheMouthCompletesTheDose) {
    Hospital_View* room = open();
    room->Shelf_Page = 4;
    room->NextAction();
    seconds(3.0);
    const Vec2 mouth = room->Mouth_Circle_Hint->position();
    // Read before the tool is readied, while the pill still lies in its place on the shelf.
    const Vec2 home = room->Pill_Sprite[0]->position();
    ready(*room, &Hospital_View::Btn_PillsAction, {600, 900});
    move_to({600, 900});
    lift({600, 900});
    EXPECT_EQ(room->Pill_Sprite[0]->position(), home);
    // A dropped pill is not used up. The index stays at 0, so the next press of the button offers
    // the same pill again.
    EXPECT_EQ(room->Pill_Index, 0);
    // Each pill needs its own button press, since the lift ends the tool. The dose is checked as
    // open before every pill, so it cannot complete before the sixth.
    for (int pill = 0; pill < 6; ++pill) {
        EXPECT_FALSE(done(*room, L::Pill_Dose));
        ready(*room, &Hospital_View::Btn_PillsAction, {600, 900});
        move_to(mouth);
        lift(mouth);
        EXPECT_EQ(room->Pill_Index, pill + 1);
    }
    EXPECT_TRUE(done(*room, L::Pill_Dose));
    EXPECT_EQ(count_effect("Medicine.mp3"), 6);
}

TEST_F(Hospital_Drag, TheSyrupCountsAtTheFirstReachWhateverTheFingerDoesNext) {
    Hospital_View* room = open();
    const Vec2 start{600, 950};
    ready(*room, &Hospital_View::Btn_SirupBottleAction, start);
    move_to(start);
    const Vec2 at_mouth = aim(*room->Sirup_Tip_Sprite, start, *room->Mouth_Circle_Hint);
    move_to(at_mouth);
    EXPECT_TRUE(done(*room, L::Syrup_Dose));
    EXPECT_EQ(room->Sirup_Spoon_Sprite->image(), "Sirup_Spoon_Empty.png");
    // The finger leaves the mouth and lifts elsewhere, to show that nothing undoes a dose already
    // counted.
    move_to({650, 950});
    lift({650, 950});
    EXPECT_TRUE(done(*room, L::Syrup_Dose));
}

TEST_F(Hospital_Drag, TheCuffPushesTheCheckAndTheRoomGoesOnWhenItPops) {
    Hospital_View* room = open();
    const Vec2 start{600, 950};
    ready(*room, &Hospital_View::Btn_BloodPressorAction, start);
    move_to(start);
    move_to(aim(*room->BloodPressor_Sprite, start, *room->BloodPressure_Target_Hint));
    EXPECT_TRUE(done(*room, L::Blood_Pressure_Check));
    EXPECT_TRUE(room->BloodPressor_Btn_Menu->isVisible()) << "the branch puts the shelf back itself";
    for (bool active : room->Tool_Active) EXPECT_FALSE(active);
    frames();
    EXPECT_EQ(running_name(), "Blood_Pressure");
    // By now the check is the running scene, so this lift goes to it and the room never gets the
    // end of its own drag. The leave button and the eyes must therefore be reset some other way.
    lift({600, 950});
    engine.director().popScene();
    frames();
    EXPECT_EQ(running_name(), "Hospital_View");
    // The same pointer shows that the room was kept under the check and not built anew, so its
    // progress is kept.
    EXPECT_EQ(layer<Hospital_View>(), room) << "the same room, where it was";
    EXPECT_EQ(room->Leave_Btn_Menu->position(), kLeave_Rest) << "back although the room saw no touch end";
    EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->rotation(), 0.0f) << "the eyes no longer follow the cuff";
    EXPECT_TRUE(room->isScheduled("Injury_Remover_Counter"));
}

TEST_F(Hospital_Drag, TheChecksBackKeyLeavesForPatientSelectionAndReleasesTheRoomBelow) {
    Hospital_View* room = open();
    const Vec2 start{600, 950};
    ready(*room, &Hospital_View::Btn_BloodPressorAction, start);
    move_to(start);
    move_to(aim(*room->BloodPressor_Sprite, start, *room->BloodPressure_Target_Hint));
    frames();
    ASSERT_EQ(running_name(), "Blood_Pressure");
    back_key();
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
    // A single scene means that both the check and the room beneath it have left the stack. The
    // room pointer must not be used from here on.
    EXPECT_EQ(engine.director().sceneCount(), 1u);
}

}  // namespace
