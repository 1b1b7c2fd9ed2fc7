// The hospital's tool buttons: a press readies one tool for the drag of the same touch (the shelf locked,
// the button off the shelf, the tool prepared, its hints shown), the guards, the bandage pieces by tag, the
// pills, and the checklist card.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hospital_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Presses the hospital's shelf buttons and checks what a press readies, refuses or puts back. Some
// tests use real touches, where the down readies a tool and the up ends the drag and unlocks the
// shelf. Others call the button actions directly, with no lift to tidy up after them. The two
// helpers read the room's hints and active flags as a whole, so a stray hint or a second ready
// tool is noticed as well. Tests clear the shared audio record where earlier sounds would mix with
// the ones they check.
class Hospital_Tool_Buttons : public Hospital_Fixture {
protected:
    // The hints that show (visible and opaque) right now.
    static std::set<const engine::Sprite*> shown_hints(const Hospital_View& room) {
        // A set makes the comparison independent of the order in which the hints are listed. An
        // arrow that has faded to opacity 0 is left out even if it is still flagged visible.
        std::set<const engine::Sprite*> shown;
        for (const engine::Sprite* hint : room.All_Hints())
            if (hint->isVisible() && hint->opacity() > 0) shown.insert(hint);
        return shown;
    }
    static bool any_active(const Hospital_View& room) {
        for (bool active : room.Tool_Active)
            if (active) return true;
        return false;
    }
};

TEST_F(Hospital_Tool_Buttons, APressReadiesItsToolAndLocksTheShelfAndTheLiftPutsEverythingBack) {
    Hospital_View* room = open();
    int page = 1;
    for (int tool = 0; tool < L::Hospital_Tool_Count; ++tool) {
        const L::Tool_Row& row = L::Tools[static_cast<std::size_t>(tool)];
        SCOPED_TRACE(row.button_image);
        // Pages are only turned forward, one per tap, so the walk works only while L::Tools lists
        // its rows in ascending page order.
        while (page < row.page) {
            tap(728, 225);
            ++page;
        }
        // Gives the shelf time to come to rest, since the press lands on the button's resting
        // place. The audio is cleared afterwards so that the page taps do not count.
        seconds(3.0);
        audio->clear();
        const engine::Vec2 button = shelf_place(tool);
        down(button.x, button.y);
        frames();
        for (int t = 0; t < L::Hospital_Tool_Count; ++t) EXPECT_EQ(room->Tool_Active[static_cast<std::size_t>(t)], t == tool);
        EXPECT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(tool)]->isVisible(), tool == L::Pills)
            << "in the hand (the pills button stays: a pill is what moves)";
        // The lock covers every tool button, those of other pages included, so a second finger
        // finds no other tool to ready.
        for (const MenuPanel* menu : room->Tool_Btn_Menu) EXPECT_FALSE(menu->isEnabled());
        EXPECT_FALSE(room->Note_Btn_Menu->isEnabled());
        EXPECT_FALSE(room->Next_Page_Btn_Menu->isEnabled());
        EXPECT_FALSE(room->Prev_Page_Btn_Menu->isEnabled());
        // Calling front() on an empty vector is undefined, so the test stops here if nothing
        // sounded. Comparing only the first sound leaves room for a tool's own sounds after the
        // click.
        ASSERT_FALSE(effects_played().empty());
        EXPECT_EQ(effects_played().front(), "BtnpressSound.mp3");
        up(button.x, button.y);
        frames();
        EXPECT_FALSE(any_active(*room)) << "a tap readies nothing";
        EXPECT_TRUE(shown_hints(*room).empty());
        for (const MenuPanel* menu : room->Tool_Btn_Menu) {
            EXPECT_TRUE(menu->isVisible());
            EXPECT_TRUE(menu->isEnabled());
        }
        EXPECT_TRUE(room->Note_Btn_Menu->isEnabled());
    }
}

// Calls the actions one after another in the same room, with no lift between them. The shown set
// must equal the row's set, so each press also has to take away the hints of the one before: the
// cuff row fails if a heartbeat hint still shows.
TEST_F(Hospital_Tool_Buttons, EachButtonShowsItsOwnHints) {
    Hospital_View* room = open(2);
    using Hints = std::vector<const engine::Sprite*>;
    struct Case {
        void (Hospital_View::*press)();
        const char* what;
        Hints hints;
    };
    // The rows copy hint pointers out of the open room, so the table can only be built after
    // open() and is of use only while that room lives.
    const Case cases[] = {
        {&Hospital_View::Btn_XRayAction, "x-ray", {}},
        {&Hospital_View::Btn_StethoscopeAction, "stethoscope", {room->HeartBeat_Target_Hint, room->HeartBeat_Arrow_Hint}},
        {&Hospital_View::Btn_BloodPressorAction, "cuff", {room->BloodPressure_Target_Hint, room->BloodPressure_Arrow_Hint}},
        {&Hospital_View::Btn_ShockAction, "shock",
         {room->Shock_Circle_Hint[0], room->Shock_Circle_Hint[1], room->Shock_Arrow_Hint[0], room->Shock_Arrow_Hint[1]}},
        {&Hospital_View::Btn_EnergyBottleAction, "drip", {room->Energy_Circle_Hint, room->Energy_Arrow_Hint}},
        {&Hospital_View::Btn_ThermometerAction, "thermometer", {room->Mouth_Circle_Hint, room->Mouth_Arrow_Hint}},
        {&Hospital_View::Btn_PluckerAction, "plucker", Hints(room->Splinter_Arrow_Hint.begin(), room->Splinter_Arrow_Hint.end())},
        {&Hospital_View::Btn_TakeBloodAction, "blood", {room->TakeBlood_Circle_Hint, room->TakeBlood_Arrow_Hint}},
        {&Hospital_View::Btn_CottonAction, "cotton", Hints(room->Wound_Arrow_Hint.begin(), room->Wound_Arrow_Hint.end())},
        {&Hospital_View::Btn_BandagesAction, "bandage", Hints(room->Wound_Arrow_Hint.begin(), room->Wound_Arrow_Hint.end())},
        {&Hospital_View::Btn_EyeDropAction, "eye drops", {room->Eye_Arrow_Hint[0], room->Eye_Arrow_Hint[1]}},
        {&Hospital_View::Btn_InjectionAction, "injection", {room->Injection_Circle_Hint, room->Injection_Arrow_Hint}},
        {&Hospital_View::Btn_PillsAction, "pills", {}},
        {&Hospital_View::Btn_PlasterAction, "plaster", {room->Hand_Cut_Arrow_Hint}},
        {&Hospital_View::Btn_SirupBottleAction, "syrup", {}},
        {&Hospital_View::Btn_TisueAction, "tissue", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (room->*c.press)();
        EXPECT_EQ(shown_hints(*room), std::set<const engine::Sprite*>(c.hints.begin(), c.hints.end()));
    }
    // Targets stay shown; flashed arrows fade out in 3 s.
    room->Btn_StethoscopeAction();
    // Half of the 3 s fade: 255 * (1 - 1.5 / 3) = 127.5. One frame at 60 per second is worth about
    // 1.4, so the tolerance of 3 allows for a frame or two.
    seconds(1.5);
    EXPECT_EQ(room->HeartBeat_Target_Hint->opacity(), 255);
    EXPECT_NEAR(room->HeartBeat_Arrow_Hint->opacity(), 128, 3);
    seconds(1.6);
    EXPECT_EQ(room->HeartBeat_Arrow_Hint->opacity(), 0);
    // The plucker points only at splinters still on the patient.
    room->Splinter_Removed[2] = true;
    room->Btn_PluckerAction();
    EXPECT_FALSE(shown_hints(*room).count(room->Splinter_Arrow_Hint[2]));
    EXPECT_EQ(shown_hints(*room).size(), 6u);
}

TEST_F(Hospital_Tool_Buttons, WoundArrowsShowOnlyOnWoundsTheToolCanStillTreat) {
    Hospital_View* room = open(1);
    // 150 is the cotton's boundary: it needs more than that, so wound 0 gets no cotton arrow,
    // while the bandage needs more than 1 and still points there. Wound 1 sits in the same way on
    // the bandage's boundary. Wounds 4 to 6 stay as the room opened them and get an arrow from
    // both tools.
    room->Wound_Sprite[0]->setOpacity(150);  // cleaned as far as the cotton goes
    room->Wound_Sprite[1]->setOpacity(1);    // as good as healed
    room->Wound_Sprite[2]->setOpacity(0);    // healed
    lay_bandage(*room, room->Wound_Sprite[3]->position());  // covered
    struct Case {
        void (Hospital_View::*press)();
        const char* what;
        std::set<int> arrows;
    };
    const Case cases[] = {
        {&Hospital_View::Btn_CottonAction, "cotton: above 150, not covered", {4, 5, 6}},
        {&Hospital_View::Btn_BandagesAction, "bandage: above 1, not covered", {0, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (room->*c.press)();
        std::set<int> shown;
        for (int i = 0; i < 7; ++i)
            if (room->Wound_Arrow_Hint[static_cast<std::size_t>(i)]->isVisible()) shown.insert(i);
        EXPECT_EQ(shown, c.arrows);
    }
}

// Where a tool can carry traces of an earlier use, the test first spoils that state, then presses
// the button and expects the starting values back. All presses share one room, so a check has to
// come before a later press can change what it reads.
TEST_F(Hospital_Tool_Buttons, ButtonsPrepareTheirTools) {
    Hospital_View* room = open(3);
    room->Btn_StethoscopeAction();
    EXPECT_EQ(room->Heartbeat_Count, 0);
    EXPECT_EQ(room->Heartbeat_Label->text(), "00");
    seconds(0.5);
    EXPECT_EQ(room->Heartbeat_Label->position(), (engine::Vec2{535, 325}));
    EXPECT_EQ(room->Monitor_Sprite->position(), (engine::Vec2{620, 325}));
    EXPECT_GT(room->Monitor_Sprite->runningActionCount(), 0u) << "the screen animates";

    room->Energy_Fill_Sprite->setColor({1, 2, 3});
    room->Energy_Clipart_Sprite->setImage("EnergyBottle4_Clipart.png");
    room->Btn_EnergyBottleAction();
    EXPECT_EQ(room->Energy_Fill_Sprite->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(room->Energy_Clipart_Sprite->image(), "EnergyBottle0_Clipart.png");
    seconds(0.5);
    // Bottle, clipart and fill are separate sprites that must arrive together: the first two on
    // the same point, the fill 28 to the right and 47 below it.
    EXPECT_EQ(room->Energy_Pipe_Fix_Sprite->position(), (engine::Vec2{45, 365}));
    EXPECT_EQ(room->Energy_Bottle_Sprite->position(), (engine::Vec2{62, 570}));
    EXPECT_EQ(room->Energy_Clipart_Sprite->position(), (engine::Vec2{62, 570}));
    EXPECT_EQ(room->Energy_Fill_Sprite->position(), (engine::Vec2{90, 523}));

    room->TakeBlood_Sprite->setImage("TakeBlood9_Animation.png");
    room->Btn_TakeBloodAction();
    EXPECT_EQ(room->TakeBlood_Sprite->image(), "TakeBlood1_Animation.png");

    // Stands for a used swab, the dry picture nearly gone and the wet one nearly opaque. The press
    // must bring the pair back to 255 and 0.
    room->Cotton_Sprite->setOpacity(30);
    room->Cotton_Wet_Sprite->setOpacity(225);
    room->Btn_CottonAction();
    EXPECT_EQ(room->Cotton_Sprite->opacity(), 255);
    EXPECT_EQ(room->Cotton_Wet_Sprite->opacity(), 0);
    EXPECT_TRUE(room->Sound_Pending[L::Wound_Cleaning_Sound]);

    room->Btn_InjectionAction();
    EXPECT_EQ(room->Injection_Color_Sprite->color(), (engine::Color3B{70, 195, 205}));
    EXPECT_EQ(room->Injection_Needle_Sprite->image(), "Injection_Niddle1.png");
    EXPECT_EQ(room->Injection_Emoji_Sprite->image(), "Injection0_Imoji.png");

    room->Btn_SirupBottleAction();
    EXPECT_TRUE(room->Medicine_Expression_On);
    EXPECT_EQ(room->Sirup_Spoon_Sprite->image(), "Sirup_Spoon_Fill.png");
    EXPECT_TRUE(room->Sound_Pending[L::Fever_Sound]);

    // The syrup press above has already marked the fever sound. Without this reset the check below
    // would pass even if the tissue press marked nothing.
    room->Sound_Pending.fill(false);
    room->Btn_TisueAction();
    EXPECT_TRUE(room->Sad_Expression_On);
    EXPECT_TRUE(room->Sound_Pending[L::Fever_Sound]);
    seconds(0.5);
    EXPECT_FLOAT_EQ(room->Nose_Drop_Sprite->scaleX(), 1.0f) << "the runny nose has grown in";
}

// Both presses end early, and both are direct calls without a lift. A lock taken before the guard
// would therefore stay on, which is why the shelf is checked straight after the call.
TEST_F(Hospital_Tool_Buttons, GuardsEndThePressWithTheShelfUnlockedAndNothingReadied) {
    Hospital_View* room = open(1);
    // A drip already attached: the ouch stays due for the next treatment that sounds.
    room->Energy_Needle_Sprite->setPosition(room->Energy_Circle_Hint->position());
    room->Btn_EnergyBottleAction();
    EXPECT_FALSE(any_active(*room));
    EXPECT_TRUE(room->EnergyBottle_Btn_Menu->isVisible());
    EXPECT_TRUE(room->Next_Page_Btn_Menu->isEnabled());
    EXPECT_TRUE(shown_hints(*room).empty());
    EXPECT_TRUE(room->Sound_Pending[L::Energy_Ouch_Sound]);
    audio->clear();
    // Marks a second sound and then plays what is due. The ouch comes out with it, after the
    // shock, although it was due first.
    room->Mark_Sound(L::Electro_Shock_Sound);
    room->Sound_Effect_Play_Action();
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Electro_Shock.mp3", "Ouch.mp3"}));

    // The plaster already on: a click, the hints cleared, nothing more.
    Hospital_View::Flash_Arrow(*room->Hand_Cut_Arrow_Hint);
    // The arrow was flashed by hand just above so that the press has a hint to clear; the plaster
    // being visible is what makes it end early.
    room->Hand_Plaster_Sprite->setVisible(true);
    audio->clear();
    room->Btn_PlasterAction();
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    EXPECT_FALSE(any_active(*room));
    EXPECT_TRUE(shown_hints(*room).empty());
    EXPECT_TRUE(room->Plaster_Btn_Menu->isVisible());
    EXPECT_TRUE(room->Tool_Btn_Menu[0]->isEnabled());
}

// Sets Pill_Index directly instead of giving the pills one by one. It is the index of the next
// pill, so 2 readies the third of them and 6 means that none is left.
TEST_F(Hospital_Tool_Buttons, ThePillsReadyTheNextPillAndAfterTheSixthOnlyMarkTheChecklist) {
    Hospital_View* room = open(4);
    room->Pill_Index = 2;
    room->Btn_PillsAction();
    EXPECT_TRUE(room->Tool_Active[L::Pills]);
    EXPECT_TRUE(room->Medicine_Expression_On);
    EXPECT_EQ(room->Pill_Home_Point, room->Pill_Sprite[2]->position());
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));

    room->Pill_Index = 6;
    // The press above left the medicine expression on. Going back to normal first lets the last
    // check tell that this press did not set it again.
    room->Normal_Expression();
    audio->clear();
    room->Btn_PillsAction();
    EXPECT_TRUE(effects_played().empty()) << "no click after the sixth pill";
    EXPECT_TRUE(room->Treatment_Done[L::Pill_Dose]);
    EXPECT_EQ(room->Note_Mark_Sprite[13]->image(), "Note_Right_Mark.png");
    // The tool becomes active even with no pill left, so the press holds the lock like a normal
    // one and depends on the lift to release it.
    EXPECT_TRUE(room->Tool_Active[L::Pills]);
    EXPECT_FALSE(room->Next_Page_Btn_Menu->isEnabled()) << "locked until the finger lifts";
    EXPECT_TRUE(room->Normal_Expression_On);
}

// Follows the tags through three endings: a piece dropped off every wound, one laid on an open
// wound and one laid on a healed wound. Only a piece that stays uses up its tag.
TEST_F(Hospital_Tool_Buttons, EachBandagePressMakesAParkedPieceWhoseTagComesBackWhenItLiesOnNoWound) {
    Hospital_View* room = open(1);
    go_to_page(4);
    const engine::Vec2 button = shelf_place(L::Bandages);
    // Two rounds expect the same numbers, because only a second press can show that tag 10000 is
    // free again.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        down(button.x, button.y);
        frames();
        auto* piece = dynamic_cast<engine::Sprite*>(room->childByTag(10000));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece, room->Last_Bandage_Sprite);
        EXPECT_EQ(piece->image(), "Bandaid_Color0.png");
        EXPECT_EQ(piece->position(), kParked);
        EXPECT_EQ(piece->zOrder(), 0);
        EXPECT_EQ(room->Current_Bandage_Tag, 10000);
        EXPECT_EQ(room->Next_Bandage_Tag, 10001);
        up(button.x, button.y);
        frames();
        EXPECT_EQ(room->childByTag(10000), nullptr) << "dropped off every wound: removed";
        EXPECT_EQ(room->Next_Bandage_Tag, 10000) << "and its tag handed out again";
    }

    // A piece that lies on an open wound at the lift stays, and its colour picker opens.
    down(button.x, button.y);
    frames();
    // The piece is moved directly while the finger stays on the button. What decides at the lift
    // is where the piece lies, not where the finger is.
    room->Last_Bandage_Sprite->setPosition(room->Wound_Sprite[0]->position());
    up(button.x, button.y);
    frames();
    ASSERT_NE(room->childByTag(10000), nullptr);
    EXPECT_TRUE(room->Bandage_Picker.Open);
    EXPECT_EQ(room->Current_Bandage_Tag, 10001);
    EXPECT_EQ(room->Next_Bandage_Tag, 10001);

    // On a healed wound it does not count as laid.
    room->BandageColorCloseAction();
    // Opacity 0 makes every wound count as healed. The new piece goes to wound 1 because the first
    // one was laid on wound 0, so healing is the reason it is refused.
    for (engine::Sprite* wound : room->Wound_Sprite) wound->setOpacity(0);
    down(button.x, button.y);
    frames();
    ASSERT_NE(room->childByTag(10001), nullptr);
    room->Last_Bandage_Sprite->setPosition(room->Wound_Sprite[1]->position());
    up(button.x, button.y);
    frames();
    EXPECT_EQ(room->childByTag(10001), nullptr);
    EXPECT_EQ(room->Next_Bandage_Tag, 10001);
}

TEST_F(Hospital_Tool_Buttons, TheChecklistCardOpensOverALockedRoomAndClosesBackToTheShelf) {
    Hospital_View* room = open(2);
    go_to_page(3);
    room->Note_Mark_Sprite[4]->setImage("Note_Right_Mark.png");
    tap(670, 850);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    EXPECT_FALSE(room->isTouchEnabled());
    // The menus must be gone from the touch dispatcher, not merely disabled. The cast yields the
    // base pointer by which a handler is looked up there.
    for (const MenuPanel* menu : {room->Next_Page_Btn_Menu, room->Prev_Page_Btn_Menu, room->Note_Btn_Menu})
        EXPECT_FALSE(engine.touches().hasHandler(static_cast<const engine::TargetedTouchHandler*>(menu)));
    for (const MenuPanel* menu : room->Tool_Btn_Menu) EXPECT_FALSE(menu->isEnabled());
    // With a design width of 768, x 1000 is beyond the right edge, so the note button is out of
    // sight while the card is up.
    EXPECT_EQ(room->Note_Btn_Menu->position(), (engine::Vec2{1000, 850}));
    EXPECT_EQ(room->Note_Bg_Sprite->position(), (engine::Vec2{384, 512}));
    seconds(0.1);
    EXPECT_NEAR(room->Note_Bg_Sprite->scaleX(), 1.2f, 1e-3f) << "the card pops";
    seconds(0.5);
    EXPECT_FLOAT_EQ(room->Note_Bg_Sprite->scaleX(), 1.0f);
    for (const engine::Sprite* mark : room->Note_Mark_Sprite) EXPECT_FLOAT_EQ(mark->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(room->Note_Close_Btn->scaleX(), 1.0f);
    EXPECT_EQ(room->Note_Mark_Sprite[4]->image(), "Note_Right_Mark.png");
    for (int t : {L::Plucker, L::TakeBlood, L::Cotton})
        EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position().y, -200.0f) << "the shelf slid away";

    // Only the close button reacts: the room's touches are off.
    down(300, 500);
    frames();
    move(100, 700);
    frames();
    // The eyeball serves as the witness: if the room had taken the drag, its rotation would no
    // longer be 0.
    EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->rotation(), 0.0f);
    up(100, 700);
    frames();

    audio->clear();
    tap(625, 835);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    EXPECT_TRUE(room->isTouchEnabled());
    for (const MenuPanel* menu : {room->Next_Page_Btn_Menu, room->Prev_Page_Btn_Menu, room->Note_Btn_Menu})
        EXPECT_TRUE(engine.touches().hasHandler(static_cast<const engine::TargetedTouchHandler*>(menu)));
    // Closing is staged, counted from the tap: marks and close button are gone by 0.2 s, the card
    // by 0.7 s, and the note button and the shelf are back by 2.4 s.
    seconds(0.2);
    for (const engine::Sprite* mark : room->Note_Mark_Sprite) EXPECT_FLOAT_EQ(mark->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(room->Note_Close_Btn->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(room->Note_Bg_Sprite->scaleX(), 1.0f) << "the card waits half a second";
    seconds(0.5);
    EXPECT_FLOAT_EQ(room->Note_Bg_Sprite->scaleX(), 0.0f);
    seconds(1.7);
    EXPECT_EQ(room->Note_Btn_Menu->position(), (engine::Vec2{670, 850})) << "the note button dropped back in";
    EXPECT_EQ(room->Shelf_Page, 3);
    for (int t : {L::Plucker, L::TakeBlood, L::Cotton})
        EXPECT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position(), shelf_place(t)) << "the page is back";
    EXPECT_TRUE(room->Tool_Btn_Menu[L::Plucker]->isEnabled());
}

}  // namespace
