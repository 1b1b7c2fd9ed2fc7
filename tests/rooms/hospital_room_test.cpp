// The hospital room as it is built: each patient with every ailment, target, hint and checklist mark in its
// place, the random hand side, the blink loop, the eyes that follow the finger, and the five-page shelf.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "hospital_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Adds nothing to the shared fixture; the subclass gives these tests a suite name of their own
// while they use its helpers for opening a room, moving the finger and stepping the clock.
class Hospital_Room : public Hospital_Fixture {};

// Compares with the exact parking place, so a node that was moved by even a little no longer
// counts as parked.
bool Is_Parked(const engine::Node* node) { return node->position() == kParked; }

// Opens the room once for each row and compares its sprites with values written out here. Because
// the expected numbers do not come from the layout header, a wrong number in that header shows up
// as a failure instead of agreeing with itself.
TEST_F(Hospital_Room, EachPatientIsBuiltInTheTablesOrderWithTheirOwnPicturesAndMirroredEye) {
    struct Patient_Case {
        int patient;
        const char* hair;     // null: none
        const char* picture;  // null: none
        const char* body;
        engine::Vec2 body_at;
        const char* face;
        engine::Vec2 face_at;
        engine::Vec2 left, right;
        // One flag covers both eyes: the left eye is expected to have the opposite flip, so a room
        // that mirrors both or neither fails.
        bool right_mirrored;
    };
    // Worked from the room's patient table, independently of the layout header.
    const Patient_Case cases[] = {
        {1, "Boy1_Hair.png", "Char1_Hospital.png", "Boy1_Body.png", {380, 387}, "Boy1_Sad_Face.png", {384, 735},
         {338, 711}, {422, 711}, true},
        {2, "Boy2_Hair.png", "Char2_Hospital.png", "Boy2_Body.png", {394, 355}, "Boy2_Normal_Face.png", {384, 735},
         {329, 712}, {446, 712}, false},
        {3, nullptr, "Char3_Hospital.png", "Girl_Body.png", {380, 355}, "Girl_Sad_Face.png", {380, 700}, {342, 688},
         {422, 688}, false},
        {4, "Santa_Cap.png", nullptr, "Santa_Body.png", {378, 340}, "Santa_Sad_Face.png", {384, 670}, {345, 704},
         {415, 704}, false},
    };
    for (const Patient_Case& c : cases) {
        SCOPED_TRACE(c.patient);
        // Takes the previous patient's room off the director first, so each pass examines a
        // freshly built room.
        engine.director().clear();
        Hospital_View* room = open(c.patient, 1, false);
        ASSERT_NE(room, nullptr);
        // A null name demands a null sprite, not merely an invisible one: patient 3 must have no
        // hair sprite and patient 4 no character picture.
        if (c.hair) {
            ASSERT_NE(room->Hair_Sprite, nullptr);
            EXPECT_EQ(room->Hair_Sprite->image(), c.hair);
            EXPECT_EQ(room->Hair_Sprite->position(), c.face_at) << "the hair or cap sits on the face";
            EXPECT_EQ(room->Hair_Sprite->zOrder(), 1);
        } else {
            EXPECT_EQ(room->Hair_Sprite, nullptr);
        }
        if (c.picture) {
            ASSERT_NE(room->Char_Sprite, nullptr);
            EXPECT_EQ(room->Char_Sprite->image(), c.picture);
            EXPECT_EQ(room->Char_Sprite->position(), (engine::Vec2{384, 512}));
            EXPECT_EQ(room->Char_Sprite->zOrder(), 1);
            if (c.hair) {
                // Both sprites have z order 1, so z order cannot settle which is in front; the
                // draw index shows that the hair is painted before the character picture. The same
                // method separates body from face at z order 0, and the eyeballs from the eyelids
                // at z order 2.
                EXPECT_LT(draw_index(*room, room->Hair_Sprite), draw_index(*room, room->Char_Sprite));
            }
        } else {
            EXPECT_EQ(room->Char_Sprite, nullptr);
        }
        EXPECT_EQ(room->Body_Sprite->image(), c.body);
        EXPECT_EQ(room->Body_Sprite->position(), c.body_at);
        EXPECT_EQ(room->Face_Sprite->image(), c.face);
        EXPECT_EQ(room->Face_Sprite->position(), c.face_at);
        EXPECT_EQ(room->Eye_Blink_Sprite->position(), c.face_at);
        EXPECT_EQ(room->Body_Sprite->zOrder(), 0);
        EXPECT_EQ(room->Face_Sprite->zOrder(), 0);
        EXPECT_LT(draw_index(*room, room->Body_Sprite), draw_index(*room, room->Face_Sprite));
        EXPECT_EQ(room->Left_Eyeball_Sprite->position(), c.left);
        EXPECT_EQ(room->Right_Eyeball_Sprite->position(), c.right);
        EXPECT_EQ(room->Right_Eyeball_Sprite->flipX(), c.right_mirrored);
        EXPECT_EQ(room->Left_Eyeball_Sprite->flipX(), !c.right_mirrored) << "exactly one eyeball is mirrored";
        for (const engine::Sprite* eye : {room->Left_Eyeball_Sprite, room->Right_Eyeball_Sprite, room->Eye_Blink_Sprite})
            EXPECT_EQ(eye->zOrder(), 2);
        EXPECT_LT(draw_index(*room, room->Left_Eyeball_Sprite), draw_index(*room, room->Right_Eyeball_Sprite));
        EXPECT_LT(draw_index(*room, room->Right_Eyeball_Sprite), draw_index(*room, room->Eye_Blink_Sprite));
        // The eyeballs take one mean scale instead of the separate x and y scales, which keeps
        // them round when the window is stretched.
        EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->scaleX(), room->Mean_Scale());
    }
}

// Walks the whole layout for the four patients. Most places are read from the layout tables, so
// those checks prove that the room uses the right row and column; the hand-typed places at the end
// check some of the table values themselves.
TEST_F(Hospital_Room, EveryAilmentTargetAndNoteMarkStandsWhereTheTablesSayForEachPatient) {
    for (int patient = 1; patient <= 4; ++patient) {
        SCOPED_TRACE(patient);
        engine.director().clear();
        Hospital_View* room = open(patient, 1, false);
        // Patients are numbered from 1 and table rows from 0, so patient 4 reads row 3.
        const auto p = static_cast<std::size_t>(patient - 1);
        for (std::size_t i = 0; i < room->Splinter_Sprite.size(); ++i) {
            EXPECT_EQ(room->Splinter_Sprite[i]->position(), at(L::Splinters[p][i])) << "splinter " << i;
            // Four crack pictures are shared out in rotation: index 3 takes Craker4.png, index 4
            // starts again at Craker1.png, and index 6 takes Craker3.png.
            EXPECT_EQ(room->Splinter_Sprite[i]->image(), Name("Craker%d.png", static_cast<int>(i % 4 + 1)));
            EXPECT_EQ(room->Splinter_Sprite[i]->zOrder(), 1);
        }
        for (std::size_t i = 0; i < room->Wound_Sprite.size(); ++i) {
            EXPECT_EQ(room->Wound_Sprite[i]->position(), at(L::Wounds[p][i])) << "wound " << i;
            // Wound pictures do not repeat as the splinter pictures do: each index has its own, so
            // index 4 takes Injury5_Blood.png.
            EXPECT_EQ(room->Wound_Sprite[i]->image(), Name("Injury%d_Blood.png", static_cast<int>(i + 1)));
            EXPECT_EQ(room->Wound_Sprite[i]->zOrder(), 0);
        }
        const L::Face_Ailments_Row& face = L::Face_Ailments[p];
        EXPECT_EQ(room->Left_Eye_Injury_Sprite->position(), at(face.left_eye_injury));
        EXPECT_EQ(room->Right_Eye_Injury_Sprite->position(), at(face.right_eye_injury));
        EXPECT_EQ(room->Left_Eye_Injury_Sprite->image(), Name("%d_Eye_Injury.png", patient));
        EXPECT_TRUE(room->Right_Eye_Injury_Sprite->flipX());
        EXPECT_FALSE(room->Left_Eye_Injury_Sprite->flipX());
        EXPECT_EQ(room->Nose_Drop_Sprite->position(), at(face.nose_drop));
        // Scaling leaves the anchor point fixed, so from scale 0 the drop grows mostly downward
        // from a point near its top.
        EXPECT_EQ(room->Nose_Drop_Sprite->anchor(), (engine::Vec2{0.5f, 0.8f}));
        EXPECT_FLOAT_EQ(room->Nose_Drop_Sprite->scaleX(), 0.0f) << "the runny nose shows with the tissue";

        // The order here must match the column order of the hint target table, since the loop
        // below pairs them by index. Swapping two entries would compare a hint with another hint's
        // place.
        const std::array<engine::Sprite*, L::Hint_Target_Count> targets = {
            room->HeartBeat_Target_Hint, room->BloodPressure_Target_Hint, room->Shock_Circle_Hint[0],
            room->Shock_Circle_Hint[1],  room->Energy_Circle_Hint,        room->Mouth_Circle_Hint,
            room->TakeBlood_Circle_Hint, room->Injection_Circle_Hint};
        for (std::size_t t = 0; t < targets.size(); ++t) {
            EXPECT_EQ(targets[t]->position(), at(L::Hint_Targets[p][t])) << "target " << t;
            EXPECT_EQ(targets[t]->opacity(), 0) << "hints start invisible";
        }
        // Drawing blood and giving the injection share one spot on the arm, so the two table
        // columns must stay equal for each patient.
        EXPECT_EQ(room->TakeBlood_Circle_Hint->position(), room->Injection_Circle_Hint->position());
        // Arrows rest above, below or left of what they point at, turned to point at it.
        const auto rests_at = [](const engine::Sprite* arrow, engine::Vec2 target, engine::Vec2 offset, float rotation) {
            EXPECT_NEAR(arrow->position().x, target.x + offset.x, 1e-3f);
            EXPECT_NEAR(arrow->position().y, target.y + offset.y, 1e-3f);
            EXPECT_FLOAT_EQ(arrow->rotation(), rotation);
        };
        // An unturned arrow points right and positive rotation is clockwise. An arrow above its
        // target therefore needs 90 to point down, one below needs -90 to point up, and one on the
        // left needs 0.
        rests_at(room->HeartBeat_Arrow_Hint, room->HeartBeat_Target_Hint->position(), {0, 75}, 90);
        // The sideways offset scales with the width: 65 x 768 / 1024 = 48.75. The energy arrow
        // follows the same rule, with 55 x 768 / 1024 = 41.25.
        rests_at(room->BloodPressure_Arrow_Hint, room->BloodPressure_Target_Hint->position(), {-48.75f, 0}, 0);
        rests_at(room->Energy_Arrow_Hint, room->Energy_Circle_Hint->position(), {-41.25f, 0}, 0);
        rests_at(room->Mouth_Arrow_Hint, room->Mouth_Circle_Hint->position(), {0, -33}, -90);
        for (std::size_t k = 0; k < 2; ++k) rests_at(room->Shock_Arrow_Hint[k], room->Shock_Circle_Hint[k]->position(), {0, 75}, 90);
        rests_at(room->TakeBlood_Arrow_Hint, room->TakeBlood_Circle_Hint->position(), {0, -30}, -90);
        rests_at(room->Injection_Arrow_Hint, room->Injection_Circle_Hint->position(), {0, -30}, -90);
        for (std::size_t i = 0; i < 7; ++i) {
            rests_at(room->Splinter_Arrow_Hint[i], room->Splinter_Sprite[i]->position(), {0, 70}, 90);
            rests_at(room->Wound_Arrow_Hint[i], room->Wound_Sprite[i]->position(), {0, 70}, 90);
        }
        rests_at(room->Eye_Arrow_Hint[0], room->Left_Eyeball_Sprite->position(), {0, 70}, 90);
        rests_at(room->Eye_Arrow_Hint[1], room->Right_Eyeball_Sprite->position(), {0, 70}, 90);
        rests_at(room->Hand_Cut_Arrow_Hint, room->Hand_Cut_Sprite->position(), {-70, 0}, 0);

        for (std::size_t m = 0; m < room->Note_Mark_Sprite.size(); ++m) {
            const engine::Sprite* mark = room->Note_Mark_Sprite[m];
            EXPECT_EQ(mark->position(), at(L::Note_Marks[m].at)) << "mark " << m;
            EXPECT_EQ(mark->image(), "Note_Right_UnMark.png");
            // The marks are hidden by scale, not by visibility or opacity, so opening the card has
            // to scale them up. The card's close button is hidden in the same way.
            EXPECT_FLOAT_EQ(mark->scaleX(), 0.0f) << "marks stay out of sight until the card opens";
            EXPECT_EQ(mark->zOrder(), 60);
        }
        EXPECT_FLOAT_EQ(room->Note_Close_Btn->scaleX(), 0.0f);
        EXPECT_EQ(room->Hand_Plaster_Sprite->zOrder(), 50);
        EXPECT_FALSE(room->Hand_Plaster_Sprite->isVisible());
    }
    // A few places typed from the tables by hand, where the layout header itself could be wrong.
    engine.director().clear();
    Hospital_View* girl = open(3, 1, false);
    EXPECT_EQ(girl->BloodPressure_Target_Hint->position(), (engine::Vec2{481, 504}));
    // Follows from the target typed above: 481 - 48.75 = 432.25.
    EXPECT_NEAR(girl->BloodPressure_Arrow_Hint->position().x, 432.25f, 1e-3f);
    EXPECT_EQ(girl->Splinter_Sprite[6]->position(), (engine::Vec2{343, 428}));
    EXPECT_EQ(girl->Wound_Sprite[0]->position(), (engine::Vec2{433, 414}));
    EXPECT_EQ(girl->Note_Mark_Sprite[12]->position(), (engine::Vec2{605, 124}));
    EXPECT_EQ(girl->Note_Mark_Sprite[13]->position(), (engine::Vec2{605, 233}));
    engine.director().clear();
    Hospital_View* santa = open(4, 1, false);
    EXPECT_EQ(santa->Energy_Circle_Hint->position(), (engine::Vec2{213, 326}));
    EXPECT_EQ(santa->Nose_Drop_Sprite->position(), (engine::Vec2{397, 672}));
}

// The usual 768 x 1024 window has a height factor of 1, which hides a mix-up between the axes.
// Stretching the width alone makes each value reveal which scale it uses.
TEST_F(Hospital_Room, OnAWideWindowPlacesAndOffsetsFollowEachAxisScale) {
    // Worked by hand, not read from the layout: a 1536 x 1024 window doubles x and keeps y, so W / 1024 is
    // 1.5 and H / 1024 is 1; the eyeballs take the mean scale 1.5.
    engine.director().setDesignResolution({1536, 1024});
    Hospital_View* girl = open(3, 5, false);
    // The x coordinate doubles, 380 x 2 = 760, while y stays 355. The body also stretches by 2 and
    // 1, unlike the eyeballs, which take (2 + 1) / 2 = 1.5 on both axes.
    EXPECT_EQ(girl->Body_Sprite->position(), (engine::Vec2{760, 355}));
    EXPECT_FLOAT_EQ(girl->Body_Sprite->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(girl->Body_Sprite->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(girl->Left_Eyeball_Sprite->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(girl->Left_Eyeball_Sprite->scaleY(), 1.5f);
    EXPECT_EQ(girl->BloodPressure_Target_Hint->position(), (engine::Vec2{962, 504}));
    EXPECT_NEAR(girl->BloodPressure_Arrow_Hint->position().x, 962 - 97.5f, 1e-3f) << "65 x W / 1024";
    // This offset is horizontal yet scales with the height, so it stays 70. Scaled with the width,
    // as the blood pressure arrow is, it would be 70 x 1.5 = 105.
    EXPECT_NEAR(girl->Hand_Cut_Arrow_Hint->position().x, girl->Hand_Cut_Sprite->position().x - 70, 1e-3f) << "70 x H / 1024";
    EXPECT_NEAR(girl->HeartBeat_Arrow_Hint->position().y, 519 + 75, 1e-3f);
    // Just after opening, the button is still outside the window: 2000 is 1000 in the usual
    // layout, past the 768 width. The paging test finds it at its resting x of 670.
    EXPECT_EQ(girl->Note_Btn_Menu->position(), (engine::Vec2{2000, 850}));
    EXPECT_EQ(girl->Splinter_Sprite[0]->position(), (engine::Vec2{628, 454}));
}

// Samples the swing at its far end after one second and back at rest after two. The tolerance of
// half a unit absorbs the frame on which the sample falls.
TEST_F(Hospital_Room, ArrowsBobOneSecondEachWayTowardTheirTargets) {
    Hospital_View* room = open(3, 1, false);
    const engine::Vec2 bp = room->BloodPressure_Target_Hint->position();
    const engine::Vec2 heart = room->HeartBeat_Target_Hint->position();
    seconds(1.0);
    // The far end is 15 further left, which is 20 x 768 / 1024, giving 48.75 + 15 = 63.75. The
    // heartbeat arrow moves by 20 on the y axis and comes closer to its target, from 75 down to
    // 55.
    EXPECT_NEAR(room->BloodPressure_Arrow_Hint->position().x, bp.x - 63.75f, 0.5f) << "swung out";
    EXPECT_NEAR(room->HeartBeat_Arrow_Hint->position().y, heart.y + 55, 0.5f);
    seconds(1.0);
    EXPECT_NEAR(room->BloodPressure_Arrow_Hint->position().x, bp.x - 48.75f, 0.5f) << "back at rest";
    EXPECT_NEAR(room->HeartBeat_Arrow_Hint->position().y, heart.y + 75, 0.5f);
}

// The seeds are fixed, so the test gives the same result on each run although the side is random.
// Patient 2 is used throughout, hence row 1 of the table.
TEST_F(Hospital_Room, TheHandCutFallsOnBothSidesOverManySeedsWithItsPlasterAlongside) {
    std::set<int> sides;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        engine.director().clear();
        Hospital_View* room = open(2, seed, false);
        const int side = room->Hand_Cut_Side;
        // Stops here on any other value, because the side is used below as an index into two-entry
        // table columns.
        ASSERT_TRUE(side == 0 || side == 1);
        sides.insert(side);
        const L::Face_Ailments_Row& row = L::Face_Ailments[1];
        EXPECT_EQ(room->Hand_Cut_Sprite->position(), at(row.hand_cut[static_cast<std::size_t>(side)]));
        EXPECT_EQ(room->Hand_Plaster_Sprite->position(), at(row.hand_plaster[static_cast<std::size_t>(side)]));
        // One picture serves both hands: side 0 shows it as drawn and side 1 mirrored. The plaster
        // must take the same side and flip as the cut, or it would not cover it later.
        EXPECT_EQ(room->Hand_Cut_Sprite->flipX(), side == 1);
        EXPECT_EQ(room->Hand_Plaster_Sprite->flipX(), side == 1);
        EXPECT_FALSE(room->Hand_Plaster_Sprite->isVisible());
    }
    // Requires both sides to have turned up, so a room that ignores its seed and always picks one
    // hand fails.
    EXPECT_EQ(sides, (std::set<int>{0, 1}));

    // The same seed gives the same side: the draw comes from the engine's seeded source.
    engine.director().clear();
    const int first = open(1, 77, false)->Hand_Cut_Side;
    engine.director().clear();
    EXPECT_EQ(open(1, 77, false)->Hand_Cut_Side, first);
}

// The tables hold patients 1 to 4. For any other number the room must still open, leaving the
// patient's sprites null and the ailments and hints in their parking place.
TEST_F(Hospital_Room, AnUnknownPatientBuildsNoPatientAndPlacesNothing) {
    Hospital_View* room = open(7, 1, false);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Body_Sprite, nullptr);
    EXPECT_EQ(room->Left_Eyeball_Sprite, nullptr);
    EXPECT_TRUE(Is_Parked(room->Splinter_Sprite[0]));
    EXPECT_TRUE(Is_Parked(room->HeartBeat_Target_Hint));
    // With the eyes null, a finger move, two seconds of running time and an expression change must
    // all get by without touching them. The expression flag is still set even though there is no
    // face to change.
    move(400, 500);
    seconds(2.0);
    room->Sad_Expression();
    EXPECT_TRUE(room->Sad_Expression_On);
}

// One blink is eight pictures of 0.1 s, closing and reopening in 0.8 s, followed by 5 s with the
// eyes open. Eye1 is seen 0.1 s after the start and again at 5.9 s, so the pattern repeats after
// 5.8 s.
TEST_F(Hospital_Room, ThePatientBlinksEveryFiveSecondsAndAHalf) {
    Hospital_View* room = open(4, 1, false);
    std::vector<std::string> shown;
    for (int k = 0; k < 8; ++k) {
        // Records before stepping, so the first entry is the picture on show at opening. Six
        // frames make a tenth of a second, the time each picture stays.
        shown.push_back(room->Eye_Blink_Sprite->image());
        frames(6);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Santa_Eye0_Close.png", "Santa_Eye1_Close.png", "Santa_Eye2_Close.png",
                                               "Santa_Eye3_Close.png", "Santa_Eye3_Close.png", "Santa_Eye2_Close.png",
                                               "Santa_Eye1_Close.png", "Santa_Eye0_Close.png"}));
    seconds(5.0);
    EXPECT_EQ(room->Eye_Blink_Sprite->image(), "Santa_Eye0_Close.png") << "open for 5 s";
    frames(6);
    EXPECT_EQ(room->Eye_Blink_Sprite->image(), "Santa_Eye1_Close.png") << "the next blink";
}

// The eyeball pictures look 10 degrees above the right; mirrored, 10 degrees above the left. A clockwise
// turn by r moves a direction at angle a to a - r.
float Pupil_Direction(const engine::Sprite& eyeball) {
    // Mirroring left to right turns an angle a into 180 - a, so the drawn 10 degrees becomes 170.
    const float drawn = eyeball.flipX() ? 170.0f : 10.0f;
    return drawn - eyeball.rotation();
}

// Gives the signed shortest turn from b to a. It is needed because equal directions can differ by
// a full circle: 270 and -90 differ by 360, which fmod reduces to 0.
float Angle_Difference(float a, float b) {
    // The remainder keeps the sign of a - b and lies strictly between -360 and 360, so one
    // correction is enough: 350 against 10 gives 340, then -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Puts the finger on different sides of the face and checks each eye from its own centre, since
// the two eyes need different angles for the same finger. Across the patients, both the left and
// the right eye are tested as the mirrored one.
TEST_F(Hospital_Room, BothEyesLookTowardTheFingerAndComeBackWhenItLifts) {
    const engine::Vec2 fingers[] = {{100, 900}, {700, 900}, {700, 100}, {60, 300}, {384, 20}, {380, 1000}};
    for (int patient = 1; patient <= 4; ++patient) {
        engine.director().clear();
        Hospital_View* room = open(patient);
        down(384, 400);
        frames();
        for (engine::Vec2 f : fingers) {
            SCOPED_TRACE(std::to_string(patient) + " at " + std::to_string(f.x) + "," + std::to_string(f.y));
            move(f.x, f.y);
            frames();
            for (const engine::Sprite* eye : {room->Left_Eyeball_Sprite, room->Right_Eyeball_Sprite}) {
                const engine::Vec2 d = f - eye->position();
                // Multiplies by 180 / pi to turn radians into degrees.
                const float toward = std::atan2(d.y, d.x) * 57.29578f;
                EXPECT_NEAR(Angle_Difference(Pupil_Direction(*eye), toward), 0.0f, 0.01f);
                // The eyeball must turn about its centre; with another anchor it would swing out
                // of the socket.
                EXPECT_EQ(eye->anchor(), (engine::Vec2{0.5f, 0.5f}));
            }
        }
        // The unmirrored eye keeps the turn 10 minus the finger's angle (0..360).
        const engine::Sprite* plain = room->Left_Eyeball_Sprite->flipX() ? room->Right_Eyeball_Sprite : room->Left_Eyeball_Sprite;
        // The last finger place is still in force after the loop. It lies above the eyes, so atan2
        // already gives an angle between 0 and 180 and no full circle has to be added. For patient
        // 4 the plain eye is at (415, 704): the offset (-35, 296) gives about 96.7 degrees and a
        // turn of about -86.7.
        const engine::Vec2 d = fingers[5] - plain->position();
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        EXPECT_NEAR(plain->rotation(), 10.0f - angle, 0.01f);
        up(380, 1000);
        frames();
        EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->rotation(), 0.0f);
        EXPECT_FLOAT_EQ(room->Right_Eyeball_Sprite->rotation(), 0.0f);
    }
}

// Negative angles gain a full circle and others stay as they are: -0.5 becomes 359.5, and 200 is
// unchanged. The two points are passed empty because these results depend on the angle alone.
TEST_F(Hospital_Room, AnglesMapIntoZeroToThreeSixty) {
    Hospital_View* room = open();
    const std::pair<float, float> cases[] = {{0, 0}, {90, 90}, {180, 180}, {-0.5f, 359.5f}, {-90, 270}, {-180, 180}, {200, 200}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(room->changingAngleAccordingToCoordinateSystem({}, {}, in), out) << in;
}

// Drags across most of the window and lifts the finger at a place it was not moved to first.
// Neither the page nor the running scene may change.
TEST_F(Hospital_Room, ASwipeChangesNothingButTheEyesAndTheTouchEndPutsThemBack) {
    Hospital_View* room = open();
    const int page = room->Shelf_Page;
    down(100, 600);
    frames();
    move(400, 600);
    frames();
    up(700, 600);
    frames();
    EXPECT_EQ(room->Shelf_Page, page);
    EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->rotation(), 0.0f);
    EXPECT_EQ(running_name(), "Hospital_View");
}

// ---------------------------------------------------------------------------------------------------
// The shelf

// The tools of `page` in the table, with where they rest.
std::vector<int> Tools_On(int page) {
    // Holds tool indexes in table order; callers use them to look up both the button and its
    // resting place.
    std::vector<int> tools;
    for (int t = 0; t < L::Hospital_Tool_Count; ++t)
        if (L::Tools[static_cast<std::size_t>(t)].page == page) tools.push_back(t);
    return tools;
}

// The checks are placed just before and just after each start time, so a tool that begins early
// fails as surely as one that begins late. Times count from the opening of the room.
TEST_F(Hospital_Room, TheFirstPageDropsInWithItsDelaysAndTheShelfDipsAndBouncesBack) {
    Hospital_View* room = open(1, 1, false);
    EXPECT_EQ(room->Shelf_Page, 1);
    EXPECT_TRUE(effects_played().empty()) << "the first page comes without the paging sound";
    seconds(0.3);
    EXPECT_NEAR(room->Shelf_Sprite->position().y, -100.0f, 0.5f) << "dipped";
    EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[L::XRay]->position().y, -200.0f);
    seconds(0.45);  // 0.75 s: only the X-ray (0.7 s) has started
    EXPECT_GT(room->Tool_Btn_Menu[L::XRay]->position().y, -200.0f);
    EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[L::Stethoscope]->position().y, -200.0f);
    // The second tool has started by now while the third still waits, so the tools come in one
    // after another and not together.
    seconds(0.3);  // 1.05 s
    EXPECT_GT(room->Tool_Btn_Menu[L::Stethoscope]->position().y, -200.0f);
    EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[L::BloodPressor]->position().y, -200.0f);
    seconds(1.5);
    for (int t : {L::XRay, L::Stethoscope, L::BloodPressor})
        EXPECT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position(), at(L::Tools[static_cast<std::size_t>(t)].shelf));
    EXPECT_EQ(room->Shelf_Sprite->position(), (engine::Vec2{384, 90}));
    // Tools of another page must stay below the window while the first page comes in.
    for (int t : Tools_On(2)) EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position().y, -200.0f);
    EXPECT_EQ(room->Prev_Page_Btn->opacity(), 50);
    EXPECT_FALSE(room->Prev_Page_Btn_Menu->isEnabled());
    EXPECT_EQ(room->Next_Page_Btn->opacity(), 255);
    EXPECT_TRUE(room->Next_Page_Btn_Menu->isEnabled());
}

// Goes forward through the shelf and back again, checking all the tools on the way forward, so a
// tool left behind by an earlier page is noticed.
TEST_F(Hospital_Room, PagingShowsEachPageInTurnAndTheEndsAreDimmed) {
    Hospital_View* room = open();
    for (int page = 2; page <= 5; ++page) {
        SCOPED_TRACE(page);
        audio->clear();
        // The press and the release are split because the page turns on the press. The next
        // button's disabled state has to be read before the release, which enables it again.
        down(728, 225);
        frames();
        EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
        EXPECT_EQ(room->Shelf_Page, page);
        EXPECT_EQ(room->Next_Page_Btn_Menu->isEnabled(), page != 5) << "the last page disables its next button";
        up(728, 225);
        frames();
        // Leaves time for the delayed tools to finish dropping in and for the old page to leave
        // before exact positions are compared.
        seconds(3.0);
        for (int t = 0; t < L::Hospital_Tool_Count; ++t) {
            const L::Tool_Row& row = L::Tools[static_cast<std::size_t>(t)];
            // A tool that is off the shelf keeps its own column and waits at y = -200, so it needs
            // only a vertical move to come back.
            const engine::Vec2 expected = row.page == page ? at(row.shelf) : engine::Vec2{row.shelf.x, -200};
            EXPECT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position(), expected) << row.button_image;
        }
        EXPECT_EQ(room->Note_Btn_Menu->position(), (engine::Vec2{670, 850})) << "the note button never pages";
        EXPECT_EQ(room->Prev_Page_Btn->opacity(), 255);
        EXPECT_EQ(room->Next_Page_Btn->opacity(), page == 5 ? 50 : 255);
        EXPECT_FLOAT_EQ(room->Next_Page_Btn->scaleX(), 1.0f) << "the pressed item turned and grew back";
    }
    for (std::size_t p = 0; p < room->Pill_Sprite.size(); ++p) EXPECT_EQ(room->Pill_Sprite[p]->position(), at(L::Pill_Rest[p]));

    // The touch end unlocks the shelf (Enable_Disable_Button(true)), which enables the dimmed end again: a
    // press on it clicks and the page stays.
    EXPECT_TRUE(room->Next_Page_Btn_Menu->isEnabled());
    audio->clear();
    tap(728, 225);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    EXPECT_EQ(room->Shelf_Page, 5);
    EXPECT_EQ(room->Next_Page_Btn->opacity(), 50) << "still dimmed";

    for (int page = 4; page >= 1; --page) {
        // Each tap is a full press and release, with no wait for the tools to settle, so the page
        // number must follow even while buttons are still moving.
        tap(40, 225);
        EXPECT_EQ(room->Shelf_Page, page);
    }
    seconds(3.0);
    EXPECT_EQ(room->Prev_Page_Btn->opacity(), 50);
    for (std::size_t p = 0; p < room->Pill_Sprite.size(); ++p)
        EXPECT_FLOAT_EQ(room->Pill_Sprite[p]->position().y, -200.0f) << "the pills go with page 5";
    audio->clear();
    tap(40, 225);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    EXPECT_EQ(room->Shelf_Page, 1);

    // Before any touch end a dimmed end is disabled: a press does nothing at all.
    engine.director().clear();
    // A fresh room is needed, since the touches above have already enabled the dimmed buttons in
    // the old one.
    room = open();
    audio->clear();
    tap(40, 225);
    EXPECT_TRUE(effects_played().empty());
    EXPECT_EQ(room->Shelf_Page, 1);
}

// Records when each item first leaves its waiting height, which checks the order and the delays
// together. The starts are 0.3 s apart: 0.7, 1.0, 1.3 and 1.6 s.
TEST_F(Hospital_Room, PageFiveDropsInPlasterTissuePillsThenSyrup) {
    Hospital_View* room = open();
    for (int k = 0; k < 3; ++k) tap(728, 225);
    // Lets page 4 settle before the last press, so its own entrance does not mix with the times
    // measured below.
    seconds(3.0);
    tap(728, 225);  // 4 -> 5
    ASSERT_EQ(room->Shelf_Page, 5);
    const auto started = [&](const engine::Node* node) { return node->position().y > -200.0f; };
    std::vector<std::string> order;
    std::set<std::string> seen;
    for (int frame = 0; frame < 120; ++frame) {
        const std::pair<const char*, const engine::Node*> watched[] = {
            {"plaster", room->Plaster_Btn_Menu}, {"tissue", room->Tisue_Btn_Menu}, {"pills", room->Pills_Btn_Menu},
            {"pill 1", room->Pill_Sprite[0]},    {"pill 6", room->Pill_Sprite[5]}, {"syrup", room->SirupBottle_Btn_Menu}};
        for (const auto& [name, node] : watched) {
            // The insert succeeds just once per name, so later frames add nothing. Whole-number
            // division by 6 turns frames into tenths: frames 42 to 47 all give 7. Items that start
            // in the same frame are listed in the order of the watched array, hence pills before
            // pill 1 and pill 6.
            if (started(node) && seen.insert(name).second) order.push_back(std::string(name) + "@" + std::to_string(frame / 6));
        }
        frames();
    }
    // Tenths of a second after the press at which each left y = -200.
    EXPECT_EQ(order, (std::vector<std::string>{"plaster@7", "tissue@10", "pills@13", "pill 1@13", "pill 6@13", "syrup@16"}));
    for (int t : Tools_On(4)) {
        EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position().y, -200.0f) << "page 4 slid away";
    }
}

}  // namespace

namespace {

// Covers the rotate action both with and without a selected bandage. The click does not depend on
// a selection, while the turning does.
TEST_F(Hospital_Room, ARotateControlWithNoBandageSelectedClicksEveryFrameAndTurnsNothing) {
    Hospital_View* room = open();
    const auto rotations = [room] {
        std::vector<float> turns;
        // Takes the rotation of each direct child of the room, so a turn applied to the wrong node
        // would show as well.
        for (const auto& child : room->children()) turns.push_back(child->rotation());
        return turns;
    };
    const std::vector<float> before = rotations();
    // Scheduled this way the action runs once a frame, as for a held button, so five frames must
    // give exactly five clicks.
    room->schedule("LeftRotateAction", [room](float) { room->LeftRotateAction(); });
    frames(5);
    EXPECT_EQ(effects_played(), std::vector<std::string>(5, "BtnpressSound.mp3"));
    EXPECT_EQ(rotations(), before);
    engine::Sprite* piece = lay_bandage(*room, room->Wound_Sprite[0]->position());
    // The selection is made by tag, so the action that is already scheduled picks up the new piece
    // on its next run.
    room->Selected_Bandage_Tag = piece->tag();
    frames(3);
    // Three frames at -2 degrees each give -6; the five earlier runs left no turn stored up.
    EXPECT_FLOAT_EQ(piece->rotation(), -6.0f) << "2 degrees to the left a frame";
    room->unschedule("LeftRotateAction");
    // A single direct call turns the piece the other way by the same step: -6 + 2 = -4.
    room->RightRotateAction();
    EXPECT_FLOAT_EQ(piece->rotation(), -4.0f);
}

}  // namespace
