// The hospital patient's reactions and the room's progress: faces, due sounds, the timed readings and
// completions, healing under bandages and the plaster, the level's completion, and the loops that end with
// the room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/particle_system.h"
#include "hospital_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Most of the room's progress is decided in Injury_Remover_Counter, a tick the room schedules for
// itself. Tests that count healing steps open the room with that tick stopped and call it by hand,
// one call standing for one second, so their numbers do not depend on frame timing. Tests about
// timers, the popup or leaving the room keep the schedules running and advance the clock. Results
// are read from the treatment flags, the note's marks and the sprites.
class Hospital_Progress : public Hospital_Fixture {
protected:
    // Opens the room and stops its own progress tick, so that a test runs the tick itself.
    Hospital_View* open_without_tick(int patient = 1) {
        // The tick has been running while open() let the room settle, but with nothing laid it
        // counted nothing, so calls made by hand start from zero counts.
        Hospital_View* room = open(patient);
        room->unschedule("Injury_Remover_Counter");
        return room;
    }
};

TEST_F(Hospital_Progress, EachExpressionShowsItsFaceAndRaisesOnlyItsFlag) {
    // Ties an expression method to the word in its picture's name and to the flag it should raise,
    // as member pointers that work on each new room.
    struct Case {
        void (Hospital_View::*expression)();
        const char* kind;
        bool Hospital_View::*flag;
    };
    const Case cases[] = {
        {&Hospital_View::Normal_Expression, "Normal", &Hospital_View::Normal_Expression_On},
        {&Hospital_View::Happy_Expression, "Happy", &Hospital_View::Happy_Expression_On},
        {&Hospital_View::Sad_Expression, "Sad", &Hospital_View::Sad_Expression_On},
        {&Hospital_View::Medicine_Expression, "Medicine", &Hospital_View::Medicine_Expression_On},
        {&Hospital_View::RemoveSplinters_Expression, "RemoveSplinters", &Hospital_View::RemoveSplinters_Expression_On},
    };
    // Indexed by patient - 1, because patients count from 1. Patient 3 with "Sad" gives
    // Girl_Sad_Face.png.
    const char* prefixes[] = {"Boy1", "Boy2", "Girl", "Santa"};
    for (int patient = 1; patient <= 4; ++patient) {
        engine.director().clear();
        Hospital_View* room = open(patient);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(prefixes[patient - 1]) + " " + c.kind);
            (room->*c.expression)();
            frames();
            EXPECT_EQ(room->Face_Sprite->image(), std::string(prefixes[patient - 1]) + "_" + c.kind + "_Face.png");
            // Comparing the member pointers picks out the one flag that should be up; the other
            // four must be down, including the one raised by the previous case.
            for (const Case& other : cases) EXPECT_EQ(room->*other.flag, other.flag == c.flag);
            seconds(2.5);
            EXPECT_EQ(room->Face_Sprite->image(), std::string(prefixes[patient - 1]) + "_" + c.kind + "_Face.png")
                << "one still picture until the next expression";
        }
    }
}

// The second tap comes 4.9 s after the first. Had it not restarted the wait, the face would turn
// normal about 0.1 s later, well inside the next 4.9 s.
TEST_F(Hospital_Progress, TheFaceTurnsNormalFiveSecondsAfterTheLastTouchEnds) {
    Hospital_View* room = open(1);
    EXPECT_EQ(room->Face_Sprite->image(), "Boy1_Sad_Face.png");
    tap(384, 500);
    seconds(4.9);
    EXPECT_EQ(room->Face_Sprite->image(), "Boy1_Sad_Face.png");
    tap(384, 500);  // a later touch end starts the 5 s again
    seconds(4.9);
    EXPECT_FALSE(room->Normal_Expression_On);
    seconds(0.2);
    EXPECT_TRUE(room->Normal_Expression_On);
    EXPECT_EQ(room->Face_Sprite->image(), "Boy1_Normal_Face.png");
    // Already normal: the reset changes nothing.
    const std::size_t actions = room->Face_Sprite->runningActionCount();
    // A face set again would show the same picture, so the number of running actions is compared
    // instead: a repeated expression must not add one.
    room->Animation_Control();
    EXPECT_EQ(room->Face_Sprite->runningActionCount(), actions);
}

// Marking a sound just records it as due; Sound_Effect_Play_Action plays what is due in its own
// order and clears the marks.
TEST_F(Hospital_Progress, DueSoundsPlayOnceInTheirFixedOrderAndLoopWhereTheyLoop) {
    Hospital_View* room = open();
    // A splinter pick marks two: the ouch sounds before the plate.
    room->Mark_Sound(L::Splinter_Drop_Sound);
    // Marked second but expected first, so the order of playing cannot come from the order of
    // marking.
    room->Mark_Sound(L::Splinter_Ouch_Sound);
    room->Sound_Effect_Play_Action();
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Ouch.mp3", "Crack_Plate_Drop.mp3"}));
    audio->clear();
    room->Sound_Effect_Play_Action();
    EXPECT_TRUE(effects_played().empty()) << "played sounds are no longer due";

    // Marks the thirteen sounds in number order, 0 to 12. The expected list differs from that:
    // sound 0, the plate, comes sixth, and sound 10 comes last.
    for (int s = 0; s < L::Pending_Sound_Count; ++s) room->Mark_Sound(static_cast<Pending_Sound>(s));
    room->Sound_Effect_Play_Action();
    // Typed from the table of pending sounds in the order 1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 11, 12, 10.
    EXPECT_EQ(effects_played(),
              (std::vector<std::string>{"HeartBeat.mp3", "Electro_Shock.mp3", "Ouch.mp3", "Fever.mp3", "Ouch.mp3",
                                        "Crack_Plate_Drop.mp3", "Injury_Remover.mp3", "Bandaid.mp3", "EyeDrops.mp3",
                                        "Ouch.mp3", "Medicine.mp3", "Plaster.mp3", "Ouch.mp3"}));
    // The log was cleared before this round, so the earlier splinter sounds are not in it.
    std::vector<std::string> looped;
    for (const auto& e : audio_events(Op::PlayEffect))
        if (e.loop) looped.push_back(e.file);
    EXPECT_EQ(looped, (std::vector<std::string>{"HeartBeat.mp3", "Injury_Remover.mp3"}));
    for (bool due : room->Sound_Pending) EXPECT_FALSE(due);
}

// The first six calls each show a reading from 70 to 74. The seventh finds the count at 6 and
// completes the treatment.
TEST_F(Hospital_Progress, TheHeartbeatReadsSixTimesAndCompletesAtTheSeventhCall) {
    Hospital_View* room = open();
    for (int k = 0; k < 6; ++k) {
        room->Display_Hearbeat_Count();
        const int reading = std::stoi(room->Heartbeat_Label->text());
        EXPECT_GE(reading, 70);
        EXPECT_LE(reading, 74);
    }
    EXPECT_EQ(room->Heartbeat_Count, 6);
    EXPECT_FALSE(room->Treatment_Done[L::Heartbeat_Check]);
    // Scheduled under the name the room cancels on completion, so that the seventh call has
    // something to stop. No frame runs before that call, so the schedule adds no reading of its
    // own.
    room->schedule("Display_Hearbeat_Count", [room](float) { room->Display_Hearbeat_Count(); }, 1.0);
    room->Display_Hearbeat_Count();
    EXPECT_TRUE(room->Treatment_Done[L::Heartbeat_Check]);
    EXPECT_EQ(room->Note_Mark_Sprite[0]->image(), "Note_Right_Mark.png");
    EXPECT_TRUE(room->Happy_Expression_On);
    EXPECT_FALSE(room->isScheduled("Display_Hearbeat_Count"));
    // Stops the test here if there is no effect, because the following lines read through the
    // pointer.
    ASSERT_NE(room->Heartbeat_Particle, nullptr);
    EXPECT_EQ(room->Heartbeat_Particle->sourceFile(), "Heart_Beat_Check_Particals.plist");
    EXPECT_EQ(room->Heartbeat_Particle->position(), (engine::Vec2{625, 325}));
    EXPECT_EQ(room->Heartbeat_Particle->zOrder(), 100);
}

// Four calls give readings from 100 to 119 and the fifth completes. The count goes back to 0 in
// that same call, which lets the check be done again, while the thermometer itself leaves later.
TEST_F(Hospital_Progress, TheThermometerReadsFourTimesThenLeavesTheMouthAndStartsAgainFromZero) {
    Hospital_View* room = open();
    room->Thermometer_Sprite->setPosition({400, 600});
    for (int k = 0; k < 4; ++k) {
        room->Thermometer_Display();
        const int reading = std::stoi(room->Thermometer_Label->text());
        EXPECT_GE(reading, 100);
        EXPECT_LE(reading, 119);
    }
    // Hidden first, so that the completion has to show it again.
    room->Thermometer_Btn_Menu->setVisible(false);
    room->Thermometer_Display();
    EXPECT_TRUE(room->Treatment_Done[L::Fever_Check]);
    EXPECT_EQ(room->Note_Mark_Sprite[2]->image(), "Note_Right_Mark.png");
    EXPECT_EQ(room->Thermometer_Count, 0);
    EXPECT_TRUE(room->Thermometer_Btn_Menu->isVisible());
    // The effect stands 60 to the right of the thermometer and 10 above it: (400 + 60, 600 + 10).
    EXPECT_EQ(room->Effect_Particle->position(), (engine::Vec2{460, 610}));
    seconds(1.0);
    EXPECT_EQ(room->Thermometer_Sprite->position(), (engine::Vec2{400, 600})) << "it stays a second";
    seconds(0.2);
    EXPECT_EQ(room->Thermometer_Sprite->position(), kParked);
    EXPECT_EQ(room->Thermometer_Label->position(), kParked);
}

// Calls both completions directly, without the drags and timers that lead up to them, and checks
// what each leaves behind.
TEST_F(Hospital_Progress, TheBloodSampleAndTheInjectionCompleteWithTheirMarksAndParticles) {
    Hospital_View* room = open(2);
    room->TakeBlood_Btn_Menu->setVisible(false);
    room->TakeBlood_Complete();
    EXPECT_TRUE(room->Treatment_Done[L::Blood_Sample]);
    EXPECT_EQ(room->Note_Mark_Sprite[12]->image(), "Note_Right_Mark.png");
    EXPECT_TRUE(room->TakeBlood_Btn_Menu->isVisible());
    EXPECT_EQ(room->Effect_Particle->position(), (engine::Vec2{640, 325}));
    seconds(0.5);
    EXPECT_EQ(room->TakeBlood_Sprite->position(), (engine::Vec2{1000, 325}));

    // The effect is expected at this same point, although the plunger itself is parked by the
    // completion.
    room->Injection_Push_Sprite->setPosition({520, 481});
    room->Injection_Complete();
    EXPECT_TRUE(room->Treatment_Done[L::Injection_Shot]);
    EXPECT_EQ(room->Note_Mark_Sprite[4]->image(), "Note_Right_Mark.png");
    EXPECT_EQ(room->Effect_Particle->position(), (engine::Vec2{520, 406 + 75}));
    EXPECT_EQ(room->Effect_Particle->sourceFile(), "Thermometer_Particals.plist");
    for (const engine::Sprite* part : {room->Injection_Push_Sprite, room->Injection_Needle_Sprite,
                                       room->Injection_ColorBack_Sprite, room->Injection_Color_Sprite,
                                       room->Injection_Emoji_Sprite, room->Injection_Tip_Sprite})
        EXPECT_EQ(part->position(), kParked);
    EXPECT_TRUE(room->Happy_Expression_On);
}

// Each piece on a wound adds one to its count on each tick, and the opacity follows fixed steps at
// the even counts: 225 at 2, 200 at 4, down to 25 at 18 and 0 at 20.
TEST_F(Hospital_Progress, BandagePiecesHealAWoundByTheStepsOfTheTable) {
    struct Case {
        int pieces;
        std::vector<int> opacity_each_second;  // after ticks 1, 2, 3...
    };
    // One count per piece and second: opacities from the heal steps 2..20, healed at 20.
    const Case cases[] = {
        {1, {255, 225, 225, 200, 200, 175, 175, 150, 150, 125, 125, 100, 100, 75, 75, 50, 50, 25, 25, 0}},
        {2, {225, 200, 175, 150, 125, 100, 75, 50, 25, 0}},
        {3, {255, 175, 175, 100, 100, 25, 0}},  // counts 3, 6, ..., 18, then 21: only 6, 12, 18 and the heal
    };
    // The three-piece case shows when the step is looked up: after the whole tick's counting. The
    // first tick ends at 3, which is no step, so the wound stays at 255 although the count passed
    // 2 on the way. The second ends at 6 and gives 175.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        engine.director().clear();
        Hospital_View* room = open_without_tick();
        engine::Sprite* wound = room->Wound_Sprite[3];
        std::vector<engine::Sprite*> pieces;
        for (int k = 0; k < c.pieces; ++k) pieces.push_back(lay_bandage(*room, wound->position()));
        std::vector<int> seen;
        for (std::size_t s = 0; s < c.opacity_each_second.size(); ++s) {
            room->Injury_Remover_Counter();
            seen.push_back(wound->opacity());
        }
        EXPECT_EQ(seen, c.opacity_each_second);
        // At least 20 and not exactly 20, since three pieces add 3 to a count of 18 and can carry
        // it past the mark.
        EXPECT_GE(room->Wound_Heal_Count[3], 20);
        EXPECT_EQ(room->Wound_Sprite[2]->opacity(), 255) << "other wounds untouched";
        // The piece whose count reached 20 pulses (with several, the one tested at that moment).
        std::vector<engine::Sprite*> pulsing;
        for (engine::Sprite* piece : pieces)
            if (piece->runningActionCount() > 0) pulsing.push_back(piece);
        // Exactly one piece may pulse, however many lie on the wound; the scale checks below read
        // that piece.
        ASSERT_EQ(pulsing.size(), 1u);
        // The pulse is at scale 1.0 after 0.3 s and at 1.2 after another 0.3 s.
        seconds(0.3);
        EXPECT_FLOAT_EQ(pulsing.front()->scaleX(), 1.0f);
        seconds(0.3);
        EXPECT_FLOAT_EQ(pulsing.front()->scaleX(), 1.2f);
        EXPECT_FALSE(room->Treatment_Done[L::Wound_Bandage]) << "six wounds are still open";
    }
}

// The steps are absolute values, not reductions. A wound already faded to 150 is left alone at
// count 1, then set to 225 at count 2, which makes it plainer again.
TEST_F(Hospital_Progress, TheHealStepsSetTheOpacityOutrightEvenOverTheCotton) {
    Hospital_View* room = open_without_tick();
    engine::Sprite* wound = room->Wound_Sprite[0];
    wound->setOpacity(150);  // cleaned as far as the cotton goes
    lay_bandage(*room, wound->position());
    room->Injury_Remover_Counter();
    EXPECT_EQ(wound->opacity(), 150);
    room->Injury_Remover_Counter();
    EXPECT_EQ(wound->opacity(), 225) << "raised back by the heal table at count 2";
}

TEST_F(Hospital_Progress, AllWoundsHealedMarkTheBandageTreatment) {
    Hospital_View* room = open_without_tick();
    // No bandage is laid, so the heal counts stay at zero: the tick judges the wounds by their
    // opacity, whatever made them fade.
    for (engine::Sprite* wound : room->Wound_Sprite) wound->setOpacity(0);
    room->Injury_Remover_Counter();
    EXPECT_TRUE(room->Treatment_Done[L::Wound_Bandage]);
    EXPECT_EQ(room->Note_Mark_Sprite[7]->image(), "Note_Right_Mark.png");
}

// Healing needs two things together: the plaster visible and lying on the cut. The test takes away
// first the one, and at the end the other, and expects the count to stand still both times.
TEST_F(Hospital_Progress, ThePlasterHealsTheCutInThirtySecondsAndCanBePeeledAfter) {
    Hospital_View* room = open_without_tick(3);
    room->Hand_Plaster_Sprite->setPosition(room->Hand_Cut_Sprite->position());
    // Not yet laid by its colour picker: no healing.
    for (int k = 0; k < 5; ++k) room->Injury_Remover_Counter();
    EXPECT_EQ(room->Hand_Plaster_Count, 0);
    room->Hand_Plaster_Sprite->setVisible(true);
    std::vector<int> seen;
    for (int k = 1; k <= 30; ++k) {
        room->Injury_Remover_Counter();
        // Samples tick 1 and each third tick, eleven values in all. The plaster's steps are three
        // counts apart: 225 at 3, 200 at 6, down to 25 at 27 and 0 at 30.
        if (k % 3 == 0 || k == 1) seen.push_back(room->Hand_Cut_Sprite->opacity());
        // Count 29 must not exceed Plaster_Peel_Above and count 30 must, which pins that constant
        // at 29: the plaster comes free on the very tick that heals the cut.
        if (k == 29) {
            EXPECT_FALSE(room->Hand_Plaster_Count > L::Plaster_Peel_Above) << "not peelable before it heals";
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{255, 225, 200, 175, 150, 125, 100, 75, 50, 25, 0}));
    EXPECT_TRUE(room->Treatment_Done[L::Hand_Cut_Plaster]);
    EXPECT_EQ(room->Note_Mark_Sprite[9]->image(), "Note_Right_Mark.png");
    EXPECT_GT(room->Hand_Plaster_Sprite->runningActionCount(), 0u);
    EXPECT_GT(room->Plaster_Emoji_Sprite->runningActionCount(), 0u);
    EXPECT_TRUE(room->Hand_Plaster_Count > L::Plaster_Peel_Above) << "peelable once healed";
    room->Injury_Remover_Counter();
    EXPECT_EQ(room->Hand_Plaster_Count, 31) << "the count keeps growing while the plaster lies on the cut";
    // A peeled plaster no longer lies on the cut: the count stops.
    room->Hand_Plaster_Sprite->setPosition(kParked);
    room->Injury_Remover_Counter();
    EXPECT_EQ(room->Hand_Plaster_Count, 31);
}

// Both treatments are first left one short, a single splinter and the right eye, and the tick must
// mark neither. Finishing the last part marks nothing by itself; the following tick does.
TEST_F(Hospital_Progress, SplintersAndEyesAreMarkedOnTheTickOnceAllAreDone) {
    Hospital_View* room = open_without_tick();
    room->Splinter_Removed.fill(true);
    room->Splinter_Removed[6] = false;
    room->Left_Eye_Injury_Sprite->setOpacity(0);
    room->Injury_Remover_Counter();
    EXPECT_FALSE(room->Treatment_Done[L::Splinter_Removal]);
    EXPECT_FALSE(room->Treatment_Done[L::Eye_Drops]);
    room->Splinter_Removed[6] = true;
    room->Right_Eye_Injury_Sprite->setOpacity(0);
    room->Injury_Remover_Counter();
    EXPECT_TRUE(room->Treatment_Done[L::Splinter_Removal]);
    EXPECT_EQ(room->Note_Mark_Sprite[5]->image(), "Note_Right_Mark.png");
    EXPECT_TRUE(room->Treatment_Done[L::Eye_Drops]);
    EXPECT_EQ(room->Note_Mark_Sprite[11]->image(), "Note_Right_Mark.png");
}

// Repeating a treatment must not pile up effects: an endless one is replaced by its successor, and
// a burst removes itself when its last particles have died.
TEST_F(Hospital_Progress, EachCompletionEffectLeavesWhenOverAndATreatmentDoneAgainKeepsOnlyItsNewest) {
    // The heartbeat's effect as the pack has it, a burst that ends; the thermometer's as an overlay might
    // give it, endless.
    const testing_support::TempDir overlay;
    // Builds a small particle file with the given emission time in seconds; -1 is the particle
    // format's value for emission without end.
    const auto emitter = [](double duration) {
        return "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>20</integer>"
               "<key>duration</key><real>" + std::to_string(duration) + "</real>"
               "<key>particleLifespan</key><real>0.5</real><key>emissionRate</key><real>40</real></dict></plist>";
    };
    overlay.write("Heart_Beat_Check_Particals.plist", emitter(0.5));
    overlay.write("Thermometer_Particals.plist", emitter(-1));
    // The overlay is added before the room opens, so that the room finds these files when it makes
    // its effects.
    engine.files().addSearchPath(overlay.path());
    Hospital_View* room = open_without_tick(2);
    // Counts the room's children that are particle systems made from the given file, so leftovers
    // are found even when no member points at them any more.
    const auto effects_of = [room](const std::string& plist) {
        int n = 0;
        for (const auto& child : room->children()) {
            const auto* particles = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (particles && particles->sourceFile() == plist) ++n;
        }
        return n;
    };

    // Thirty of each: the fever check, the blood sample and the injection each keep one endless effect.
    for (int k = 0; k < 30; ++k) {
        // Five calls make one full fever check, four readings and the completion, and the count is
        // then back at 0 for the next round.
        for (int reading = 0; reading < 5; ++reading) room->Thermometer_Display();
        room->TakeBlood_Complete();
        room->Injection_Complete();
        frames();
    }
    // Ninety completions have run, 30 of each of three treatments, and one effect per treatment is
    // left. They share a file, so the replacement has to go by treatment and not by file name.
    EXPECT_EQ(effects_of("Thermometer_Particals.plist"), 3);
    // Effect_Particle follows the latest completion, which in each round is the injection.
    EXPECT_EQ(room->Effect_Particle, room->Completion_Effect[L::Injection_Shot]);

    for (int k = 0; k < 7; ++k) room->Display_Hearbeat_Count();
    ASSERT_NE(room->Heartbeat_Particle, nullptr);
    EXPECT_EQ(effects_of("Heart_Beat_Check_Particals.plist"), 1);
    // Emission and particle life add up to 1.0 s, so 1.2 s leaves a margin for the removal.
    seconds(1.2);  // 0.5 s of emission, 0.5 s of life
    EXPECT_EQ(effects_of("Heart_Beat_Check_Particals.plist"), 0) << "the burst is over and gone";
    // The member has to be cleared along with the node, or it would point at an effect that is
    // gone.
    EXPECT_EQ(room->Heartbeat_Particle, nullptr);
    EXPECT_EQ(effects_of("Thermometer_Particals.plist"), 3) << "the endless ones stay";
}

// The popup must cancel whatever the room still had scheduled, keep its own closing timer, and
// lead to patient selection 5 s later.
TEST_F(Hospital_Progress, WithEveryTreatmentDoneThePopupOpensAtTheNextTickAndPatientSelectionFollows) {
    Hospital_View* room = open();
    // Two jobs left pending on purpose: the blood sample would complete 3 s from now and the
    // heartbeat would read each second, both during the popup's 5 s if they were not cancelled.
    room->scheduleOnce("TakeBlood_Complete", [room](float) { room->TakeBlood_Complete(); }, 3.0);
    room->schedule("Display_Hearbeat_Count", [room](float) { room->Display_Hearbeat_Count(); }, 1.0);
    // Just after a tick, so nearly a whole period remains. That lets the check for more than 50
    // frames tell an opening by the tick from one made at once.
    frames(3);  // off the tick's second
    room->Treatment_Done.fill(true);
    int waited = 0;
    while (!room->Popup.LVL_Bg_Sprite && waited < 70) {
        frames();
        ++waited;
    }
    ASSERT_NE(room->Popup.LVL_Bg_Sprite, nullptr);
    EXPECT_GT(waited, 50) << "opened by the tick, not at once";
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_FALSE(room->isScheduled("Injury_Remover_Counter"));
    EXPECT_FALSE(room->isScheduled("TakeBlood_Complete"));
    EXPECT_FALSE(room->isScheduled("Display_Hearbeat_Count"));
    EXPECT_TRUE(room->isScheduled("LVL_Complete_Close")) << "the only schedule left";
    // The label's text is kept so that a later reading would show as a change.
    const std::string heartbeat = room->Heartbeat_Label->text();
    // Stops 0.1 s short of the popup's 5 s; the rest is run after the checks.
    seconds(4.9);
    EXPECT_EQ(running_name(), "Hospital_View");
    EXPECT_EQ(room->Heartbeat_Label->text(), heartbeat) << "no reading under the popup";
    // A blood sample completion would have set this pointer, so null shows that the pending job
    // did not run.
    EXPECT_EQ(room->Effect_Particle, nullptr) << "the blood sample did not complete under the popup";
    seconds(0.1);
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
}

// The first finger is put down and not lifted in any of the three ways out, so no touch end is
// there to stop the loops; leaving the room has to do it.
TEST_F(Hospital_Progress, LoopsStartedWithAFingerDownStopWhenTheRoomLeavesTheStage) {
    enum class Way { Back_Key, Popup_Close, Leave_Button_Second_Finger };
    const std::pair<const char*, Way> ways[] = {{"back key", Way::Back_Key},
                                                {"popup close", Way::Popup_Close},
                                                {"leave button", Way::Leave_Button_Second_Finger}};
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        engine.director().clear();
        Hospital_View* room = open();
        down(384, 500);
        frames();
        room->Mark_Sound(L::Heartbeat_Sound);
        room->Mark_Sound(L::Wound_Cleaning_Sound);
        room->Sound_Effect_Play_Action();
        // Keeps the ids of the looped effects, to be matched with the stop calls later.
        std::vector<unsigned> loops;
        for (const auto& e : audio_events(Op::PlayEffect))
            if (e.loop) loops.push_back(e.id);
        ASSERT_EQ(loops.size(), 2u);
        // The callback holds a plain pointer to the room, so this schedule has to end together
        // with it.
        room->schedule("RightRotateAction", [room](float) { room->RightRotateAction(); });
        switch (way) {
            case Way::Back_Key: back_key(); break;
            case Way::Popup_Close: room->LVL_Complete_Close(); break;
            case Way::Leave_Button_Second_Finger:
                // A second finger, id 1, lands on the leave button while the first is still held.
                // The touch start alone must be enough to leave.
                touch(engine::InputEvent::Type::TouchesBegan, 90, 900, 1);
                frames();
                break;
        }
        frames(2);
        ASSERT_EQ(running_name(), "Character_Selection");
        std::vector<unsigned> stopped;
        bool all_stopped = false;
        for (const auto& e : audio->events()) {
            if (e.op == Op::StopEffect) stopped.push_back(e.id);
            if (e.op == Op::StopAllEffects) all_stopped = true;
        }
        // Either way of silencing is accepted: one call that stops all effects, or one stop per
        // loop, with the ids in the order they were started.
        if (!all_stopped) {
            EXPECT_EQ(stopped, loops);
        }
        // Cleared after the change of scene, so a rotate click from a schedule that outlived the
        // room would stand alone in the log.
        audio->clear();
        frames(10);
        EXPECT_TRUE(effects_played().empty()) << "no rotate control clicks on after the room";
    }
}

}  // namespace
