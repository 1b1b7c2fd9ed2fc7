// The dentist's tools at work: picking a tool up where boxes overlap, what each tool does where its
// working point meets its target (counted in meeting moves), the water tools' regions, the lens, the leave
// button during a gesture, pulling and replacing a tooth, and tracing the crack.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dentist_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Adds a search for rooms whose random draw suits a test, for those that need certain marks or a
// certain broken tooth.
class Dentist_Tools : public Dentist_Fixture {
protected:
    // Opens rooms from seed 1 on until `wanted` holds for one; that room stays open.
    Dentist_View* open_where(const std::function<bool(const Dentist_View&)>& wanted, int patient = 1) {
        // The seeds are tried in a fixed order, so a test gets the same room on each run until the
        // drawing itself changes.
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            engine.director().clear();
            // Opened without settling, since what a visit draws is already on the sprites at
            // creation. Rejected rooms thus cost no simulated time.
            Dentist_View* room = open(patient, seed, false);
            if (wanted(*room)) {
                // The last shelf tool starts at 3.5 s and lands at 4.5 s, so after 5 s all of them
                // can be picked up at their places.
                seconds(5.0);
                // Emptied so that the sounds counted later are those of the test's own gestures.
                audio->clear();
                return room;
            }
        }
        // This marks the test as failed but does not stop it. Callers have to check the result for
        // null before using it.
        ADD_FAILURE() << "no seed of 400 drew the wanted room";
        return nullptr;
    }
    // Tells drawn marks from parked ones in a fresh room. A burst yellow mark is moved elsewhere
    // than the parked place and would still count as placed.
    static bool Placed(const engine::Node* n) { return n->position() != kParked; }
};

// Boxes that do not normally overlap are made to by enlarging pictures, and the touch then shows
// which tool wins.
TEST_F(Dentist_Tools, ATouchPicksTheHighestNumberedToolWhoseBoxHoldsItAndTheWaterAreasLast) {
    struct Pick_Case {
        const char* what;
        // Picture sizes to change for this case before the room is built; empty means the usual
        // ones.
        std::vector<std::pair<const char*, engine::Size>> sizes;
        engine::Vec2 touch;
        int tool;
    };
    // In the wide joiner's case its box, 1500 across around x 700, reaches from -50 to 1450 and so
    // takes in the brush at 50. Joiner 7 wins over brush 1. The bottle picture gives both water
    // tools their areas, which is why enlarging it makes those two overlap.
    const Pick_Case cases[] = {
        {"the brush alone", {}, {50, 130}, ToothBrush},
        {"the drill alone", {}, {585, 130}, Drill},
        {"between two shelf boxes", {}, {100, 130}, 0},
        {"brush, germ remover and green brush overlap", {{"Green Mark Brush.png", {400, 200}}}, {100, 130}, GreenBrush},
        {"the brush under a wide joiner", {{"Tooth Joiner.png", {1500, 225}}}, {50, 130}, ToothJoiner},
        {"the shower's area over the brush", {{"Color_Bottle_Color.png", {160, 700}}}, {50, 130}, WaterShower},
        {"both water areas: the saver", {{"Color_Bottle_Color.png", {1500, 1500}}}, {384, 360}, WaterSaver},
        {"the shower's area", {}, {32, 387}, WaterShower},
        {"the saver's area", {}, {705, 332}, WaterSaver},
    };
    for (const Pick_Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.director().clear();
        // Run again for each case, beyond the one run the test framework makes, so that sizes set
        // for one case do not carry over to the next. The sizes must be set after this and before
        // the room is opened.
        SetUp();
        for (const auto& [image, size] : c.sizes) images->set(image, size);
        Dentist_View* room = open(1);
        down(c.touch.x, c.touch.y);
        frames();
        // The tool is chosen when the finger lands, before any move. The lift below sets it back
        // to 0, which stands for no tool.
        EXPECT_EQ(room->Current_Tool, c.tool);
        up(c.touch.x, c.touch.y);
        frames();
        EXPECT_EQ(room->Current_Tool, 0);
    }
}

// Takes the drill through one gesture and checks the pair of sprites at each stage: on the shelf,
// picked but still low, lifted, and back home.
TEST_F(Dentist_Tools, ALiftedToolLeavesTheShelfAboveOneFiftyAndGoesHomeWhenTheFingerLifts) {
    Dentist_View* room = open(1);
    engine::Sprite* shelf = room->Shelf_Tool[Drill - 1];
    engine::Sprite* held = room->Held_Tool[Drill - 1];
    down(585, 130);
    frames();
    move(590, 150);  // not above 150 yet
    frames();
    EXPECT_TRUE(shelf->isVisible());
    EXPECT_FALSE(held->isVisible());
    // The drill's tip lies 148 to the left of the finger and 120 above it, here at (442, 270). It
    // moves from the first move on, although the carried drill is not shown yet.
    EXPECT_EQ(room->Drill_Tip->position(), (engine::Vec2{590 - 148, 150 + 120})) << "the working point follows already";
    EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{1e8f, 1e8f}));
    move(600, 700);
    frames();
    // From above y 150 the shelf sprite gives way to the carried one, so the drill is seen once
    // and not twice.
    EXPECT_FALSE(shelf->isVisible());
    EXPECT_TRUE(held->isVisible());
    EXPECT_EQ(held->position(), (engine::Vec2{600, 700}));
    EXPECT_FLOAT_EQ(held->rotation(), -45.0f);
    up(600, 700);
    frames();
    EXPECT_TRUE(shelf->isVisible());
    EXPECT_FALSE(held->isVisible());
    EXPECT_EQ(held->position(), kParked);
    EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{90, 900}));
}

// Each meeting move adds 5 to the white layer's opacity: 50 moves give 250 and the 51st gives 255.
TEST_F(Dentist_Tools, TheBrushWhitensAToothInFiftyOneMovesAndOnlyTheUpperWhereItMeetsBoth) {
    Dentist_View* room = open(1);
    // Both teeth are made transparent by hand, so the counts do not depend on which teeth this
    // visit drew as clean.
    for (engine::Sprite* t : {room->White_Teeth_Up[4], room->White_Teeth_Down[4]}) t->setOpacity(0);
    // Halfway between upper and lower tooth 5, the 50-point tip meets both.
    const engine::Vec2 between{385, 457};
    // The last argument keeps the finger down, so the moves below belong to the same gesture.
    gesture(shelf_of(ToothBrush), finger_for(ToothBrush, between), 50, false);
    EXPECT_EQ(room->White_Teeth_Up[4]->opacity(), 250);
    // The upper tooth is looked at first, and meeting it ends the search for that number.
    EXPECT_EQ(room->White_Teeth_Down[4]->opacity(), 0) << "the lower tooth of the same number is not looked at";
    move(finger_for(ToothBrush, between).x, finger_for(ToothBrush, between).y);
    frames();
    EXPECT_EQ(room->White_Teeth_Up[4]->opacity(), 255);
    // The opacity is held in a byte. Another 5 on top of 255 would wrap round to 4 and turn the
    // tooth dark again.
    move(finger_for(ToothBrush, between).x, finger_for(ToothBrush, between).y);
    frames();
    EXPECT_EQ(room->White_Teeth_Up[4]->opacity(), 255) << "a white tooth stays as it is";
    EXPECT_EQ(room->White_Teeth_Down[4]->opacity(), 0) << "even a white upper tooth keeps the lower one out";
    up(0, 0);
    frames();

    // On the lower tooth alone it brightens.
    gesture(shelf_of(ToothBrush), finger_for(ToothBrush, {385, 405}), 3);
    // Three moves of 5 each.
    EXPECT_EQ(room->White_Teeth_Down[4]->opacity(), 15);
}

// For each target, makes all the meeting moves but the last, checks that it still stands, then
// makes the one that finishes it.
TEST_F(Dentist_Tools, GermsGreenAndYellowMarksGoAfterTheirCountsOfMeetingMoves) {
    // Numbers below 6 for green and below 7 for yellow have a pattern in the tables, so at least
    // one mark of each colour is there to work on.
    Dentist_View* room = open_where([](const Dentist_View& r) {
        return r.Green_Pattern < 6 && r.Yellow_Pattern < 7;
    });
    ASSERT_NE(room, nullptr);
    // Returns the first mark that was placed, or null if there is none. The explicit return types
    // keep both paths of the lambda alike.
    const auto first_placed = [](const auto& sprites) {
        for (engine::Sprite* s : sprites)
            if (Placed(s)) return s;
        return static_cast<engine::Sprite*>(nullptr);
    };
    struct Count_Case {
        const char* what;
        int tool;
        engine::Sprite* target;
        int moves_before;  // meeting moves that leave it standing
        int opacity_before;
    };
    // The germ goes 255 - 127 * 2 = 1, and the next step has to end at 0 rather than wrap below
    // it. The green mark goes 255 - 50 * 5 = 5. The yellow one goes 255 - 53 * 2 = 149 and bursts
    // on its next move without fading further.
    const Count_Case cases[] = {
        {"germ: 255 down by 2 to 1, then 0", GermRemover, room->Germs[0], 127, 1},
        {"green mark: down by 5", GreenBrush, first_placed(room->Green_Marks), 50, 5},
        {"yellow mark: bursts on the 54th", YellowRemover, first_placed(room->Yellow_Marks), 53, 149},
    };
    for (const Count_Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.target, nullptr);
        // Copied beforehand, because the finishing move may take the target away while the checks
        // still need the place where it stood.
        const engine::Vec2 at = c.target->position();
        const engine::Vec2 finger = finger_for(c.tool, at);
        gesture(shelf_of(c.tool), finger, c.moves_before, false);
        EXPECT_EQ(c.target->opacity(), c.opacity_before);
        EXPECT_EQ(c.target->position(), at);
        // Leaves the finishing move's sound as the only one the check below can find.
        audio->clear();
        move(finger.x, finger.y);
        frames();
        if (c.tool == YellowRemover) {
            EXPECT_EQ(c.target->position(), (engine::Vec2{5465465, 10000})) << "moved out of sight";
            EXPECT_EQ(c.target->opacity(), 149) << "it keeps its faded opacity";
            EXPECT_EQ(effects_played(), (std::vector<std::string>{"Button_Sound].mp3"}));
            for (engine::Sprite* piece : room->Yellow_Pieces) {
                EXPECT_EQ(piece->runningActionCount(), 1u);
                EXPECT_NEAR(piece->position().x, at.x, 30.0f) << "the chips start from the mark";
            }
            // By then the chips have dropped to y -200, below the screen's lower edge.
            seconds(1.6);
            for (engine::Sprite* piece : room->Yellow_Pieces) EXPECT_EQ(piece->position().y, -200.0f);
        } else {
            EXPECT_EQ(c.target->opacity(), 0);
        }
        up(finger.x, finger.y);
        frames();
    }
}

// Follows the drill's timer and sound over three marks. One timer fades whichever mark was met
// last, and a flag decides whether the sound may start.
TEST_F(Dentist_Tools, TheDrillSoundsOnceATouchAndAgainAfterAMarkIsGoneWhichKeepsFadingAfterTheLift) {
    // Pattern 0 places black marks 1, 3 and 4, which are the three this test uses.
    Dentist_View* room = open_where([](const Dentist_View& r) { return r.Black_Pattern == 0; });
    ASSERT_NE(room, nullptr);
    engine::Sprite* first = room->Black_Marks[0];   // (345, 404)
    engine::Sprite* second = room->Black_Marks[2];  // (454, 411)
    // Taken while the mark still stands, since a finished mark is moved to the parked place and
    // could no longer be aimed at.
    const engine::Vec2 on_first = finger_for(Drill, first->position());
    const engine::Vec2 on_second = finger_for(Drill, second->position());
    gesture(shelf_of(Drill), on_first, 3, false);
    // Drilled_Mark counts from 1, so index 0 of the array is mark 1 and index 2 is mark 3.
    EXPECT_EQ(room->Drilled_Mark, 1);
    const auto drills = [&] { return audio_events(Op::PlayEffect).size(); };
    EXPECT_EQ(drills(), 1u) << "three meeting moves, one drill sound";
    EXPECT_EQ(audio_events(Op::PlayEffect)[0].file, "drill1.m4a");
    EXPECT_TRUE(audio_events(Op::PlayEffect)[0].loop);
    seconds(0.5);  // ten ticks of 0.05 s: 255 - 50
    // The tolerance of 5 is one tick, since the fading may have begun up to a tick earlier or
    // later than the wait.
    EXPECT_NEAR(first->opacity(), 205, 5);

    // A second mark takes over the fading; the first keeps what it has.
    move(on_second.x, on_second.y);
    frames();
    EXPECT_EQ(room->Drilled_Mark, 3);
    // The first mark is left partly faded. The single timer now works on mark 3, so this value
    // must stand still.
    const int first_left = first->opacity();
    seconds(1.0);
    EXPECT_EQ(first->opacity(), first_left);
    EXPECT_EQ(drills(), 1u);

    // The finger lifts; the drilled mark fades on and, gone, stops every effect and re-arms the sounds.
    up(on_second.x, on_second.y);
    frames();
    // The timer outlives the gesture: the touch end stops the sound and puts the tool home but
    // leaves the fading alone.
    EXPECT_TRUE(room->isScheduled("Remove_Black_Mark"));
    // After 1 s the second mark has lost about 100 of its 255. The other 155 take 31 ticks, about
    // 1.55 s, so 2 s are enough.
    seconds(2.0);
    EXPECT_EQ(second->opacity(), 0);
    EXPECT_EQ(second->position(), kParked);
    EXPECT_FALSE(room->isScheduled("Remove_Black_Mark"));

    // In one touch: the first mark finished, the drill sounds again at the next.
    audio->clear();
    gesture(shelf_of(Drill), on_first, 1, false);
    EXPECT_EQ(drills(), 1u);
    // The first mark goes on from the roughly 205 it had kept, which takes about 41 ticks or 2.05
    // s.
    seconds(2.8);
    EXPECT_EQ(first->position(), kParked);
    // The finger is still down, so this stop comes from the finished mark and not from a touch
    // end.
    EXPECT_EQ(audio_events(Op::StopAllEffects).size(), 1u);
    engine::Sprite* third = room->Black_Marks[3];  // (315, 417)
    const engine::Vec2 on_third = finger_for(Drill, third->position());
    // Still the same touch. The sound may start again here because the finished mark has set the
    // flag once more.
    move(on_third.x, on_third.y);
    frames();
    EXPECT_EQ(drills(), 2u) << "re-armed by the finished mark";
    up(on_third.x, on_third.y);
    frames();
}

// Walks the finger through a list of places that tell three regions apart: where the shower
// follows, where it sprays, and where it fills the mouth.
TEST_F(Dentist_Tools, TheShowerSpraysOnlyInsideItsBoxAndKeepsItsLastStateOutsideIt) {
    Dentist_View* room = open(1);
    engine::Sprite* shower = room->Held_Tool[WaterShower - 1];
    down(32, 387);
    frames();
    struct Step {
        engine::Vec2 finger;
        bool follows;  // the shower moves to the finger
        bool spray;    // shown after the move
        bool fills;    // Get_Water_In_Mouth scheduled
    };
    // The order of the steps matters. The fifth and sixth lie outside the shower's box and expect
    // the spray left on by the fourth. The last is inside the box, but y 500 is too high for spray
    // and x 450 is past the filling limit of 400.
    const Step steps[] = {
        {{200, 400}, true, true, true},
        {{122, 400}, true, false, true},  // x 122 is not above 123
        {{300, 480}, true, false, true},  // y 480 is above the spray's 470
        {{300, 420}, true, true, true},
        {{650, 420}, false, true, false},  // out of the shower's box: nothing changes but the filling
        {{300, 560}, false, true, false},
        {{450, 500}, true, false, false},
    };
    engine::Vec2 last = shower->position();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.finger.x) + ", " + std::to_string(s.finger.y));
        move(s.finger.x, s.finger.y);
        frames();
        // The expected place changes just on steps the shower follows, so on the others the check
        // is made against where it was before.
        if (s.follows) last = s.finger;
        EXPECT_EQ(shower->position(), last);
        EXPECT_EQ(room->Water_Particles->isVisible(), s.spray);
        // Spray and tip lie at the same x, mirrored above and below the finger: for (200, 400) the
        // water is at (320, 486) and the tip at (320, 314).
        if (s.follows && s.spray) {
            EXPECT_EQ(room->Water_Particles->position(), (s.finger + engine::Vec2{120, 86}));
            EXPECT_EQ(room->Shower_Tip->position(), (s.finger + engine::Vec2{120, -86}));
        }
        // Without spray the tip is put away too, so the shower has nothing to meet a target with.
        if (s.follows && !s.spray) {
            EXPECT_EQ(room->Shower_Tip->position(), kParked);
        }
        // The filling is decided anew on each move, also outside the shower's box, where the spray
        // and the position are left as they were.
        EXPECT_EQ(room->isScheduled("Get_Water_In_Mouth"), s.fills);
    }
    up(450, 500);
    frames();
    EXPECT_EQ(room->Water_Particles->position(), kParked);
    EXPECT_FALSE(room->Water_Particles->isVisible()) << "it keeps its visibility";
}

// Each case ends with the lens back home, which the next one relies on for its starting place.
TEST_F(Dentist_Tools, TheLensMovesOnlyAboveFourTenAndAlwaysSlidesHome) {
    Dentist_View* room = open(1);
    struct Lens_Case {
        const char* what;
        engine::Vec2 start;
        engine::Vec2 to;
        engine::Vec2 lens_after_move;
        bool leave_hidden;
    };
    // Catching the lens is enough to move the leave button away, even when the lens itself does
    // not move. The limit is open: at exactly 410 the lens stays.
    const Lens_Case cases[] = {
        {"dragged above 410", {620, 850}, {300, 500}, {300, 500}, true},
        {"dragged to 410", {620, 850}, {300, 410}, {620, 850}, true},
        {"a touch elsewhere", {700, 650}, {300, 500}, {620, 850}, false},
    };
    for (const Lens_Case& c : cases) {
        SCOPED_TRACE(c.what);
        gesture(c.start, c.to, 1, false);
        EXPECT_EQ(room->XRay_Blend_Sprite->position(), c.lens_after_move);
        EXPECT_EQ(room->XRay_Frame_Sprite->position(), c.lens_after_move);
        EXPECT_EQ(room->Leave_Btn_Menu->position() == (engine::Vec2{1e8f, 1e8f}), c.leave_hidden);
        up(c.to.x, c.to.y);
        frames();
        EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{90, 900}));
        EXPECT_EQ(room->XRay_Blend_Sprite->runningActionCount(), 1u) << "the slide home runs every time";
        // Long enough for the whole slide; the 0.2 s used further down stops in the middle of it.
        seconds(0.5);
        EXPECT_EQ(room->XRay_Blend_Sprite->position(), (engine::Vec2{620, 850}));
        EXPECT_EQ(room->XRay_Dragging, 0);
    }

    // Caught again while it slides home, it follows the finger at once.
    gesture({620, 850}, {400, 600}, 1);
    seconds(0.2);
    // If the lens were already home, the catch below would prove nothing about a moving one, so
    // the test stops here.
    ASSERT_NE(room->XRay_Blend_Sprite->position(), (engine::Vec2{620, 850}));
    // The touch must land where the lens is at that moment, not on its home place.
    const engine::Vec2 sliding = room->XRay_Blend_Sprite->position();
    gesture(sliding, {300, 480}, 1, false);
    // The slide has to be stopped by the catch; still running, it would pull the lens off the
    // finger in the same frame.
    EXPECT_EQ(room->XRay_Blend_Sprite->position(), (engine::Vec2{300, 480}));
    EXPECT_EQ(room->XRay_Frame_Sprite->position(), (engine::Vec2{300, 480}));
    up(300, 480);
    frames();
}

// Covers a tooth from the grip to its replacement, including replacing it a second time, and then
// a lower tooth and an abandoned pull.
TEST_F(Dentist_Tools, TheCutterHoldsAToothAndTheChooserPutsAReplacementInItsPlace) {
    Dentist_View* room = open(1);
    const engine::Vec2 tooth = room->Grab_Points_Up[4]->position();  // upper 5
    const engine::Vec2 finger = finger_for(ToothCutter, tooth);
    engine::Sprite* cutter = room->Held_Tool[ToothCutter - 1];

    // Over no tooth the cutter follows the finger and snaps; on the tooth it sits shut below it.
    gesture(shelf_of(ToothCutter), {600, 700}, 1, false);
    EXPECT_EQ(cutter->position(), (engine::Vec2{600, 700}));
    // One copy has been running since the room was built, and taking the cutter off the shelf adds
    // another. The grip has to stop both.
    EXPECT_EQ(cutter->runningActionCount(), 2u) << "a second copy of the snapping joins the first";
    EXPECT_FALSE(room->Cutter_Stopped);
    move(finger.x, finger.y);
    frames();
    // Holds the number of the gripped upper tooth, with 0 for none. The lower row has its own
    // field, so together they name one tooth.
    EXPECT_EQ(room->Pulled_Up, 5);
    EXPECT_EQ(room->Pulled_Down, 0);
    // While it grips, the cutter's place is worked out from the tooth and no longer from the
    // finger.
    EXPECT_EQ(cutter->position(), (tooth - engine::Vec2{0, 120}));
    EXPECT_EQ(cutter->image(), "Tooth_Cutter1.png");
    EXPECT_EQ(cutter->runningActionCount(), 0u);
    EXPECT_EQ(room->Cry_State, 2) << "pulling hurts";
    // The chooser waits for the touch end, because until then the finger may still move off the
    // tooth.
    EXPECT_FALSE(room->Replacement_Bg_Sprite->isVisible());
    up(finger.x, finger.y);
    frames();
    ASSERT_TRUE(room->Replacement_Bg_Sprite->isVisible());
    // Two columns and four rows, numbered from left to right and then downwards: choice 4 is at
    // (463, 580) and choice 7 at (285, 340).
    const engine::Vec2 chooser[] = {{285, 699}, {463, 699}, {285, 580}, {463, 580},
                                    {285, 460}, {463, 460}, {285, 340}, {463, 340}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(room->Replacement_Teeth[k]->isVisible());
        EXPECT_EQ(room->Replacement_Teeth[k]->position(), chooser[k]);
    }

    // Another tool hides the chooser for its touch; the touch end shows it again, the tooth still waits.
    down(50, 130);
    frames();
    EXPECT_FALSE(room->Replacement_Bg_Sprite->isVisible());
    // The choices are parked as well as the background, so a touch at their places cannot pick one
    // while another tool is in hand.
    EXPECT_EQ(room->Replacement_Teeth[0]->position(), kParked);
    up(50, 130);
    frames();
    EXPECT_TRUE(room->Replacement_Bg_Sprite->isVisible());

    // Marks on the tooth go with it; the clearing box (half-size 26 for tooth 5) is open.
    room->Green_Marks[0]->setPosition(tooth + engine::Vec2{25.5f, -25.5f});
    // An offset of exactly 26 lies outside the open box, while the green mark's 25.5 on both axes
    // lies inside.
    room->Yellow_Marks[0]->setPosition(tooth + engine::Vec2{26, 0});
    // Germ 2 is not placed by any visit. It is put here by hand to show that the clearing also
    // covers germs that normally stay parked.
    room->Germs[1]->setPosition(tooth + engine::Vec2{0, 3});
    room->Black_Marks[5]->setPosition(tooth);
    // Kept for comparing addresses only. The pointer should not be followed once the tooth has
    // been replaced.
    engine::Sprite* old_gray = room->Gray_Teeth_Up[4];
    tap(463, 580);  // choice 4
    frames();
    EXPECT_EQ(room->Green_Marks[0]->position(), kParked);
    EXPECT_EQ(room->Germs[1]->position(), kParked);
    EXPECT_EQ(room->Yellow_Marks[0]->position(), (tooth + engine::Vec2{26, 0})) << "on the edge: it stays";
    EXPECT_EQ(room->Black_Marks[5]->position(), tooth) << "black mark 6 is not looked at";
    // The replacement takes over the gray layer's slot, so code that reads Gray_Teeth_Up after
    // this gets the new tooth.
    engine::Sprite* replacement = room->Gray_Teeth_Up[4];
    EXPECT_NE(replacement, old_gray);
    EXPECT_EQ(replacement->image(), "Extra_Teeth4.png");
    EXPECT_EQ(replacement->position(), tooth);
    EXPECT_EQ(replacement->zOrder(), 10);
    // The scale belongs to the tooth and not to the choice: upper 5 uses 0.99, and lower 8 further
    // down uses 0.65.
    EXPECT_FLOAT_EQ(replacement->scaleX(), 0.99f);
    EXPECT_FALSE(replacement->flipY());
    // The two layers below are hidden, since the new picture has another outline and they would
    // show round its edges.
    EXPECT_FALSE(room->White_Teeth_Up[4]->isVisible());
    EXPECT_FALSE(room->Brown_Teeth_Up[4]->isVisible());
    EXPECT_FALSE(room->Replacement_Bg_Sprite->isVisible());
    // Back to 0, or the next touch end would bring the chooser up again.
    EXPECT_EQ(room->Pulled_Up, 0);

    // A replaced tooth can be pulled again: the new replacement stands in place of the last.
    gesture(shelf_of(ToothCutter), finger, 1);
    tap(285, 340);  // choice 7
    frames();
    EXPECT_EQ(room->Gray_Teeth_Up[4]->image(), "Extra_Teeth7.png");
    // Counts the replacement sprites still among the room's children, to show that the earlier one
    // was removed and not just covered.
    int replacements = 0;
    for (const auto& child : room->children()) {
        const auto* s = dynamic_cast<const engine::Sprite*>(child.get());
        // The chooser's own pictures share the name's beginning and are told apart by "Display" in
        // it. Children that are not sprites come out of the cast as null.
        if (s && s->image().rfind("Extra_Teeth", 0) == 0 && s->image().find("Display") == std::string::npos) ++replacements;
    }
    EXPECT_EQ(replacements, 1);

    // A lower tooth gets a flipped replacement at its own scale.
    const engine::Vec2 lower = room->Grab_Points_Down[7]->position();  // lower 8
    gesture(shelf_of(ToothCutter), finger_for(ToothCutter, lower), 1);
    EXPECT_TRUE(room->Replacement_Bg_Sprite->isVisible());
    tap(285, 699);
    frames();
    EXPECT_TRUE(room->Gray_Teeth_Down[7]->flipY());
    EXPECT_FLOAT_EQ(room->Gray_Teeth_Down[7]->scaleX(), 0.65f);

    // A cutter gesture that ends away from every tooth pulls nothing.
    gesture(shelf_of(ToothCutter), finger, 1, false);
    // Moving off the tooth lets go of it, so what counts is where the cutter is when the finger
    // lifts.
    move(650, 700);
    frames();
    up(650, 700);
    frames();
    EXPECT_EQ(room->Pulled_Up, 0);
    EXPECT_FALSE(room->Replacement_Bg_Sprite->isVisible());
}

// Puts the joiner on the crack points both in and out of order and checks after each move which
// points are parked, which are shown and which is due.
TEST_F(Dentist_Tools, TheCrackIsTracedInOrderAndTheLastPointMendsTheTooth) {
    Dentist_View* room = open(2);
    // The broken tooth is read from the room, so the test holds for whichever one this visit drew.
    const L::Broken_Row& b = L::Broken_Teeth[room->Broken_Tooth - 1];
    const bool upper = b.row == 0;
    engine::Sprite* white = (upper ? room->White_Teeth_Up : room->White_Teeth_Down)[b.tooth - 1];
    // Noted before the mending, so the later check can tell a change of picture from a change of
    // whiteness.
    const std::uint8_t white_opacity = white->opacity();
    const auto finger_on = [&](int k) { return finger_for(ToothJoiner, {b.crack[k - 1].x, b.crack[k - 1].y}); };
    // The points are a few units apart, closer than the joiner's tip is wide: a pin-point tip meets only
    // the point it is put on, so that the order alone decides.
    room->Joiner_Tip->setScale(0.01f);

    down(700, 130);
    frames();
    struct Trace_Step {
        int point;      // the crack point the tip is put on
        int next_after; // Joiner_Step afterwards
    };
    // Points 3 and 6 are tried while 1 is due and do nothing. A second visit to 1 does nothing
    // either, nor does 4 while 3 is due.
    const Trace_Step steps[] = {{3, 1}, {6, 1}, {1, 2}, {1, 2}, {2, 3}, {4, 3}, {3, 4}, {4, 5}, {5, 6}};
    for (const Trace_Step& s : steps) {
        SCOPED_TRACE(s.point);
        const engine::Vec2 f = finger_on(s.point);
        move(f.x, f.y);
        frames();
        EXPECT_EQ(room->Joiner_Step, s.next_after);
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(room->Crack_Points[k - 1]->position() == kParked, k < s.next_after) << k;
            // Traced points keep their visible flag and disappear by being parked, so the shown
            // ones are all those up to and including the one due.
            EXPECT_EQ(room->Crack_Points[k - 1]->isVisible(), k <= s.next_after) << k;
        }
    }
    EXPECT_EQ(white->image(), Name("Broken_White_Teeth%d.png", b.tooth));
    const engine::Vec2 last = finger_on(6);
    move(last.x, last.y);
    frames();
    EXPECT_EQ(room->Crack_Points[5]->position(), kParked);
    // The step stays at 6 and does not go on to 7. That the crack is finished shows in the last
    // point being parked.
    EXPECT_EQ(room->Joiner_Step, 6);
    EXPECT_EQ(white->image(), Name("White_Teeth%d.png", b.tooth));
    EXPECT_EQ((upper ? room->Brown_Teeth_Up : room->Brown_Teeth_Down)[b.tooth - 1]->image(), Name("Brown_Teeth%d.png", b.tooth));
    // The whole gray picture is named Grayscale_Teeth, unlike its broken counterpart,
    // Broken_Gray_Teeth.
    EXPECT_EQ((upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[b.tooth - 1]->image(), Name("Grayscale_Teeth%d.png", b.tooth));
    EXPECT_EQ(white->opacity(), white_opacity) << "only the pictures change";
    up(last.x, last.y);
    frames();
}

// Replaces the broken tooth without any tracing first, once for each of the six rows of the table,
// so both the row and the tooth number are put to the test.
TEST_F(Dentist_Tools, ReplacingTheBrokenToothClearsItsCrackForEveryBrokenToothChoice) {
    for (int broken = 1; broken <= 6; ++broken) {
        SCOPED_TRACE(broken);
        Dentist_View* room = open_where([broken](const Dentist_View& r) { return r.Broken_Tooth == broken; });
        ASSERT_NE(room, nullptr);
        const L::Broken_Row& b = L::Broken_Teeth[broken - 1];
        const bool upper = b.row == 0;
        const engine::Vec2 grab = (upper ? room->Grab_Points_Up : room->Grab_Points_Down)[b.tooth - 1]->position();
        gesture(shelf_of(ToothCutter), finger_for(ToothCutter, grab), 1);
        // Confirms that the cutter gripped the broken tooth itself, without which the checks on
        // its crack would mean nothing.
        ASSERT_EQ(upper ? room->Pulled_Up : room->Pulled_Down, b.tooth);
        tap(285, 699);
        frames();
        for (engine::Sprite* point : room->Crack_Points) EXPECT_EQ(point->position(), kParked);
        EXPECT_EQ((upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[b.tooth - 1]->image(), "Extra_Teeth1.png");
        // The joiner finds nothing left to mend: the replacement stands.
        gesture(shelf_of(ToothJoiner), finger_for(ToothJoiner, {b.crack[0].x, b.crack[0].y}), 3);
        // Still 1 after three moves over the first point's old place: the parked points can no
        // longer be met there.
        EXPECT_EQ(room->Joiner_Step, 1);
        EXPECT_EQ((upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[b.tooth - 1]->image(), "Extra_Teeth1.png");
    }
}

// Stops the tracing at several stages, replaces the tooth, and then tries to finish the crack.
TEST_F(Dentist_Tools, ReplacingTheBrokenToothPutsAwayEveryCrackPointLeftAndTheJoinerFindsNoneAfter) {
    // However far the crack was traced, the replacement takes the rest of it; a finger that then goes to
    // the crack's places or to the parked place (where the traced and cleared points wait) mends nothing.
    for (const int traced : {0, 2, 4, 5}) {
        SCOPED_TRACE(traced);
        Dentist_View* room = open(2);
        const L::Broken_Row& b = L::Broken_Teeth[room->Broken_Tooth - 1];
        const bool upper = b.row == 0;
        room->Joiner_Tip->setScale(0.01f);
        // Takes a place rather than a point's number, because the finger is also sent to the
        // parked place below.
        const auto finger_on = [&](engine::Vec2 p) { return finger_for(ToothJoiner, p); };
        down(700, 130);
        frames();
        for (int k = 1; k <= traced; ++k) {
            const engine::Vec2 f = finger_on({b.crack[k - 1].x, b.crack[k - 1].y});
            move(f.x, f.y);
            frames();
        }
        up(700, 130);
        frames();
        // With five points traced the step is 6, the most delicate case: meeting one more point
        // would put the whole tooth's pictures back over the replacement.
        ASSERT_EQ(room->Joiner_Step, traced + 1);

        const engine::Vec2 grab = (upper ? room->Grab_Points_Up : room->Grab_Points_Down)[b.tooth - 1]->position();
        gesture(shelf_of(ToothCutter), finger_for(ToothCutter, grab), 1);
        tap(285, 699);
        frames();
        // Read after the choice, when the slot already holds the new sprite.
        engine::Sprite* replacement = (upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[b.tooth - 1];
        ASSERT_EQ(replacement->image(), "Extra_Teeth1.png");
        for (engine::Sprite* point : room->Crack_Points) EXPECT_EQ(point->position(), kParked);

        down(700, 130);
        frames();
        for (int k = 1; k <= L::Crack_Point_Count; ++k) {
            // The parked place is tried as well because all six points now lie there. A joiner
            // that checked just for a meeting would find the point that is due.
            for (const engine::Vec2 f : {finger_on({b.crack[k - 1].x, b.crack[k - 1].y}), finger_on(kParked)}) {
                move(f.x, f.y);
                frames();
            }
        }
        up(700, 130);
        frames();
        EXPECT_EQ(room->Joiner_Step, traced + 1);
        EXPECT_EQ(replacement->image(), "Extra_Teeth1.png") << "the replacement stands";
    }
}

TEST_F(Dentist_Tools, AFingerThatKeepsMovingKeepsTheWaterAndDrillTimersRunning) {
    // A resting finger still sends moves: one each frame here. The first move starts the timer, whose
    // periods then run on under the sixty moves of the next second all the same.
    struct Timer_Case {
        const char* name;
        engine::Vec2 pick;                                // where the finger lands
        // Receives a room it may change, since the saver's case first raises the water. It is
        // called after the finger has landed and before the first move.
        std::function<engine::Vec2(Dentist_View&)> aim;   // where it then keeps moving (after any set-up)
        std::function<int(const Dentist_View&)> reading;
        // One second holds five periods of 0.2 s or twenty of 0.05 s. The drill's mark thus goes
        // from 255 to 155, at 5 a tick.
        int after_a_second;
    };
    const Timer_Case cases[] = {
        {"the shower fills a level each 0.2 s", {32, 387}, [](Dentist_View&) { return engine::Vec2{300, 450}; },
         [](const Dentist_View& r) { return int{r.Water_Level}; }, 1 + 5},
        {"the saver drains a level each 0.2 s", {705, 332},
         [](Dentist_View& r) {
             // From level 10, five periods lead to 5, well clear of the floor at 1 that would hide
             // a wrong count.
             r.Water_Level = 10;
             return engine::Vec2{450, 500};
         },
         [](const Dentist_View& r) { return int{r.Water_Level}; }, 10 - 5},
        {"the drill fades its mark each 0.05 s", shelf_of(Drill),
         [](Dentist_View& r) { return finger_for(Drill, r.Black_Marks[0]->position()); },
         [](const Dentist_View& r) { return int{r.Black_Marks[0]->opacity()}; }, 255 - 20 * L::Drill_Step},
    };
    for (const Timer_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drill's case needs black mark 1 in place. The water cases use the same room, though
        // they do not depend on it.
        Dentist_View* room = open_where([](const Dentist_View& r) { return r.Black_Pattern == 0; });
        ASSERT_NE(room, nullptr);
        down(c.pick.x, c.pick.y);
        frames();
        const engine::Vec2 aim = c.aim(*room);
        // Sixty-one moves: the first starts the timer and the other sixty fill the second. A timer
        // restarted by each move would not reach its 12-frame period, and the water would stay
        // where it was.
        for (int k = 0; k <= 60; ++k) {
            move(aim.x, aim.y);
            frames();
        }
        EXPECT_EQ(c.reading(*room), c.after_a_second);
        up(aim.x, aim.y);
        frames();
    }
}

// A cancelled touch has to tidy up just as a lifted finger does, or the tool would stay in hand
// with its loop playing.
TEST_F(Dentist_Tools, ATouchCancelledByTheSystemPutsTheToolHomeAndStopsItsSound) {
    Dentist_View* room = open(1);
    gesture(shelf_of(ToothBrush), {300, 700}, 1, false);
    ASSERT_EQ(room->Current_Tool, ToothBrush);
    ASSERT_EQ(audio_events(Op::PlayEffect).size(), 1u);
    // Queued directly, so the point is in raw input terms, with y counted down from the top: 1024
    // - 700 = 324.
    loop.queueInput({engine::InputEvent::Type::TouchesCancelled, {engine::TouchInput{0, {300, 324}}}});
    frames();
    EXPECT_EQ(room->Current_Tool, 0);
    EXPECT_TRUE(room->Shelf_Tool[ToothBrush - 1]->isVisible());
    EXPECT_EQ(audio_events(Op::StopAllEffects).size(), 1u);
    EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{90, 900}));
}

// There is one current tool for the whole room, so a second finger does not add a tool but takes
// the place of the first.
TEST_F(Dentist_Tools, ASecondFingerTakingAnotherToolPutsTheFirstHome) {
    Dentist_View* room = open(1);
    gesture(shelf_of(ToothBrush), {300, 700}, 1, false);
    ASSERT_TRUE(room->Held_Tool[ToothBrush - 1]->isVisible());
    // The last argument is the finger's id. Being 1, it makes this a new touch beside the first
    // finger, which is still down.
    touch(engine::InputEvent::Type::TouchesBegan, 585, 130, 1);
    frames();
    EXPECT_EQ(room->Current_Tool, Drill);
    // The brush is sent home by the other finger's touch, before its own finger lifts.
    EXPECT_TRUE(room->Shelf_Tool[ToothBrush - 1]->isVisible());
    EXPECT_FALSE(room->Held_Tool[ToothBrush - 1]->isVisible());
    EXPECT_EQ(room->Held_Tool[ToothBrush - 1]->position(), kParked);
    touch(engine::InputEvent::Type::TouchesEnded, 585, 130, 1);
    // The first finger lifts with no tool left to it. The loop below makes sure that this late
    // lift upsets neither tool.
    up(300, 700);
    frames();
    for (int tool : {ToothBrush, Drill}) {
        EXPECT_TRUE(room->Shelf_Tool[tool - 1]->isVisible()) << tool;
        EXPECT_FALSE(room->Held_Tool[tool - 1]->isVisible()) << tool;
    }
}

}  // namespace
