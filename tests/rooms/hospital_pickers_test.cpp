// The hospital's four colour pickers: their grids, opening over a locked room, a choice taken the moment
// the finger lands, closing without a choice, and opening again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hospital_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

// Drives the real room through its picker members and reads the outcome from the nodes, the
// recorded audio and the touch registrations. Tests shared by the four pickers loop over a table
// of member pointers and open a fresh room for a case where state must not carry over. Timing
// matters: an opening or closing takes effect at once in flags and locks, while the scaling of
// thumbnails runs on for a fraction of a second, so a test waits before it reads scales.
class Hospital_Pickers : public Hospital_Fixture {};

// One row describes one picker. Member pointers are used because a test may replace the room
// between cases: the same row is applied to whichever room is open, as room->*c.picker and
// (room->*c.display)(). The kind indexes L::Pickers and also marks the bandage case, which needs
// extra preparation.
struct Picker_Case {
    const char* what;
    Hospital_View::Colour_Picker Hospital_View::*picker;
    void (Hospital_View::*display)();
    L::Picker_Kind kind;
};
const Picker_Case kPickers[] = {
    {"energy", &Hospital_View::Energy_Picker, &Hospital_View::EnergyBottleColorDisplay, L::Energy_Picker_Kind},
    {"bandage", &Hospital_View::Bandage_Picker, &Hospital_View::BandageColorDisplay, L::Bandage_Picker_Kind},
    {"injection", &Hospital_View::Injection_Picker, &Hospital_View::InjectionColorDisplay, L::Injection_Picker_Kind},
    {"plaster", &Hospital_View::Plaster_Picker, &Hospital_View::PlasterColorDisplay, L::Plaster_Picker_Kind},
};

// True once the backdrop is parked and the close item and thumbnails have shrunk to scale 0, so it
// turns true at the end of the closing animation and not when Open drops. Close_Menu's position is
// left out on purpose: it is expected at kParked just until the first opening.
bool Closed(const Hospital_View::Colour_Picker& picker) {
    if (picker.Bg_Menu->position() != kParked) return false;
    if (picker.Close_Item->scaleX() != 0.0f) return false;
    for (const engine::MenuItemImage* item : picker.Thumb_Items)
        if (item->scaleX() != 0.0f) return false;
    return true;
}

// Checks the grid in two ways: against L::Picker_Thumbnail, and against coordinates written out by
// hand, which would still catch a mistake made in the layout function itself.
TEST_F(Hospital_Pickers, EachPickerLaysItsThumbnailsOnAFourColumnGridAndStartsClosed) {
    Hospital_View* room = open();
    for (const Picker_Case& c : kPickers) {
        SCOPED_TRACE(c.what);
        const Hospital_View::Colour_Picker& picker = room->*c.picker;
        const L::Picker_Row& row = L::Pickers[c.kind];
        // An assertion that stops the test, because the loop below indexes the vectors up to
        // row.thumbnails.
        ASSERT_EQ(picker.Thumb_Items.size(), static_cast<std::size_t>(row.thumbnails));
        EXPECT_TRUE(Closed(picker));
        EXPECT_EQ(picker.Close_Menu->position(), kParked) << "until the first opening";
        EXPECT_EQ(picker.Bg_Item->normalImage(), "Color_Selection.png");
        EXPECT_EQ(picker.Bg_Menu->zOrder(), 200);
        // Thumbnails count from 1 in image names and in Picker_Thumbnail, but from 0 in the
        // vectors, hence n beside k.
        for (int n = 1; n <= row.thumbnails; ++n) {
            const auto k = static_cast<std::size_t>(n - 1);
            EXPECT_EQ(picker.Thumb_Items[k]->tag(), row.first_tag + n - 1);
            EXPECT_EQ(picker.Thumb_Items[k]->normalImage(), Name(row.thumbnail_image, n));
            EXPECT_EQ(picker.Thumb_Menus[k]->position(), at(L::Picker_Thumbnail(row, n)));
            EXPECT_EQ(picker.Thumb_Menus[k]->zOrder(), 200);
        }
        // Tags run without gaps: with 12 thumbnails they are first_tag to first_tag + 11, and the
        // next free one is first_tag + 12.
        EXPECT_EQ(picker.Next_Tag, row.first_tag + row.thumbnails);
    }
    // Typed from the grid rule: four columns at 100, 290, 480, 670, filled row by row from the top.
    EXPECT_EQ(room->Energy_Picker.Thumb_Menus[0]->position(), (engine::Vec2{100, 800}));
    // Index 3 ends the top row; index 4 wraps to column 4 % 4 = 0 of row 4 / 4 = 1, one row
    // spacing of 300 lower. Index 11 is row 2, column 3: (670, 800 - 2 * 300).
    EXPECT_EQ(room->Energy_Picker.Thumb_Menus[3]->position(), (engine::Vec2{670, 800}));
    EXPECT_EQ(room->Energy_Picker.Thumb_Menus[4]->position(), (engine::Vec2{100, 500}));
    EXPECT_EQ(room->Energy_Picker.Thumb_Menus[11]->position(), (engine::Vec2{670, 200}));
    EXPECT_EQ(room->Plaster_Picker.Thumb_Menus[19]->position(), (engine::Vec2{670, 140}));
    EXPECT_EQ(room->Bandage_Picker.Thumb_Menus[9]->position(), (engine::Vec2{290, 500}));
    // Both rotate controls begin at x 1000, to the right of the 768-wide backdrop.
    EXPECT_EQ(room->Rotate_Left_Sprite->position(), (engine::Vec2{1000, 300}));
    EXPECT_EQ(room->Rotate_Right_Sprite->position(), (engine::Vec2{1000, 300}));
}

// Follows one opening and closing in order: the lock set inside the display call, the growth, a
// drag that must do nothing, the unlock at touch start, and the return of the shelf.
TEST_F(Hospital_Pickers, AnOpenPickerLocksTheRoomAndClosingGivesItBack) {
    for (const Picker_Case& c : kPickers) {
        SCOPED_TRACE(c.what);
        // The director is emptied before each case, so the room pointer has to be fetched again
        // from open().
        engine.director().clear();
        Hospital_View* room = open();
        // Page 2 holds the three tool buttons whose positions are checked below.
        go_to_page(2);
        // A bandage choice goes to the newest laid piece, so that case gets one before its picker
        // opens.
        if (c.kind == L::Bandage_Picker_Kind) lay_bandage(*room, room->Wound_Sprite[0]->position());
        (room->*c.display)();
        const Hospital_View::Colour_Picker& picker = room->*c.picker;
        EXPECT_EQ(picker.Bg_Menu->position(), (engine::Vec2{384, 512}));
        EXPECT_EQ(picker.Close_Menu->position(), (engine::Vec2{720, 35}));
        // No frame has run since the display call, so the lock has to be in place when the call
        // returns.
        EXPECT_FALSE(room->isTouchEnabled());
        for (const MenuPanel* menu : room->Tool_Btn_Menu) EXPECT_FALSE(menu->isEnabled());
        // These three menus must be disabled and also absent from the touch dispatcher. The cast
        // names the handler base under which a menu is looked up there.
        for (const MenuPanel* menu : {room->Next_Page_Btn_Menu, room->Prev_Page_Btn_Menu, room->Note_Btn_Menu}) {
            EXPECT_FALSE(menu->isEnabled());
            EXPECT_FALSE(engine.touches().hasHandler(static_cast<const engine::TargetedTouchHandler*>(menu)));
        }
        EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{1e8f, 1e8f})) << "no leave button under the backdrop";
        // go_to_page() cleared the log, so this list holds just what the opening played: a button
        // sound for the bandage picker and nothing for the others.
        EXPECT_EQ(effects_played(), c.kind == L::Bandage_Picker_Kind ? std::vector<std::string>{"BtnpressSound.mp3"}
                                                                     : std::vector<std::string>{});
        // The items overshoot: scale 1.2 after 0.3 s, then back to 1.0 by 0.6 s. Checking the last
        // thumbnail beside the close item shows that they grow together.
        seconds(0.3);
        EXPECT_NEAR(picker.Close_Item->scaleX(), 1.2f, 1e-3f);
        EXPECT_NEAR(picker.Thumb_Items.back()->scaleX(), 1.2f, 1e-3f);
        seconds(0.3);
        EXPECT_FLOAT_EQ(picker.Close_Item->scaleX(), 1.0f);
        for (const engine::MenuItemImage* item : picker.Thumb_Items) EXPECT_FLOAT_EQ(item->scaleX(), 1.0f);
        for (int t : {L::Shock, L::EnergyBottle, L::Thermometer})
            EXPECT_FLOAT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position().y, -200.0f) << "the shelf slid away";

        // The room's touches are off: a drag turns no eyes.
        down(384, 300);
        // The press at x 384 falls between two columns: thumbnails up to 150 wide, centred on 290
        // and 480, end at 365 and begin again at 405. No colour is chosen by it.
        frames();
        move(100, 300);
        frames();
        EXPECT_FLOAT_EQ(room->Left_Eyeball_Sprite->rotation(), 0.0f);
        up(100, 300);
        frames();

        // The finger stays down until the checks on Open, the locks and the handlers are through,
        // which ties the closing to the touch start.
        down(720, 35);
        frames();
        EXPECT_FALSE(picker.Open);
        EXPECT_TRUE(room->isTouchEnabled());
        for (const MenuPanel* menu : room->Tool_Btn_Menu) EXPECT_TRUE(menu->isEnabled());
        for (const MenuPanel* menu : {room->Next_Page_Btn_Menu, room->Prev_Page_Btn_Menu, room->Note_Btn_Menu})
            EXPECT_TRUE(engine.touches().hasHandler(static_cast<const engine::TargetedTouchHandler*>(menu)));
        EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{1e8f, 1e8f})) << "out of sight until a touch end";
        up(720, 35);
        frames();
        seconds(0.2);
        EXPECT_TRUE(Closed(picker));
        // The shelf buttons need longer to land than the thumbnails need to shrink, hence the
        // second wait.
        seconds(2.5);
        for (int t : {L::Shock, L::EnergyBottle, L::Thermometer})
            EXPECT_EQ(room->Tool_Btn_Menu[static_cast<std::size_t>(t)]->position(), shelf_place(t)) << "the page is back";
        // A complete tap elsewhere supplies the touch end after which the leave button stands at
        // its place.
        tap(384, 600);
        EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{90, 900}));
    }
}

// One room passes through the four pickers in turn. Each stage puts the tool where its drag would
// leave it, opens the picker, clears the audio log after the growth, and takes the sixth
// thumbnail.
TEST_F(Hospital_Pickers, AChoiceAppliesItsColourAndClosesThePickerTheMomentTheFingerLands) {
    Hospital_View* room = open(1);
    // The suffix is the size of the grid. The energy point also serves the injection picker and
    // the bandage point the plaster picker, so each pair must keep the same grid. In the 12 grid
    // the sixth is index 5, row 1, column 1: (290, 500).
    const engine::Vec2 sixth_12 = at(L::Picker_Thumbnail(L::Pickers[L::Energy_Picker_Kind], 6));
    const engine::Vec2 sixth_20 = at(L::Picker_Thumbnail(L::Pickers[L::Bandage_Picker_Kind], 6));
    const engine::Vec2 seventh_12 = at(L::Picker_Thumbnail(L::Pickers[L::Energy_Picker_Kind], 7));

    // Energy drip: the drink's colour and its clipart; the ouch the button marked sounds now.
    room->Mark_Sound(L::Energy_Ouch_Sound);
    // Hidden here so that its being visible later proves that the choice brought it back.
    room->EnergyBottle_Btn_Menu->setVisible(false);
    // The needle is in, as the drag that opens this picker leaves it (a lift sends a drip that is not in
    // back off the screen).
    room->Energy_Needle_Sprite->setPosition(room->Energy_Circle_Hint->position());
    room->EnergyBottleColorDisplay();
    EXPECT_EQ(room->Energy_Fill_Sprite->color(), (engine::Color3B{55, 209, 253})) << "the colour until a choice";
    seconds(0.5);
    // Cleared after the growth, so the ouch found below can only have sounded once the finger
    // landed.
    audio->clear();
    down(sixth_12.x, sixth_12.y);
    frames();
    EXPECT_FALSE(room->Energy_Picker.Open) << "closed as the finger lands";
    for (const engine::Sprite* s : {room->Energy_Fill_Sprite, room->Energy_Pipe_Fix_Sprite, room->Energy_Pipe_Move_Sprite})
        EXPECT_EQ(s->color(), (engine::Color3B{254, 194, 76}));
    EXPECT_EQ(room->Energy_Clipart_Sprite->image(), "EnergyBottle6_Clipart.png");
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Ouch.mp3"}));
    EXPECT_TRUE(room->EnergyBottle_Btn_Menu->isVisible());
    EXPECT_TRUE(room->RemoveSplinters_Expression_On);
    // A second finger on another thumbnail while the first shrinks away adds nothing.
    touch(engine::InputEvent::Type::TouchesBegan, seventh_12.x, seventh_12.y, 1);
    frames();
    EXPECT_EQ(room->Energy_Clipart_Sprite->image(), "EnergyBottle6_Clipart.png");
    up(sixth_12.x, sixth_12.y);
    touch(engine::InputEvent::Type::TouchesEnded, seventh_12.x, seventh_12.y, 1);
    frames();
    seconds(3.0);
    EXPECT_EQ(room->Energy_Fill_Sprite->image(), "Energy_Bottle2_Animation.png") << "the drip runs";

    // Bandage: the newest piece takes the design.
    engine::Sprite* piece = lay_bandage(*room, room->Wound_Sprite[0]->position());
    room->BandageColorDisplay();
    seconds(0.5);
    audio->clear();
    tap(sixth_20.x, sixth_20.y);
    // The design number is the thumbnail's own number, counted from 1; number 0 is the look of a
    // piece with no choice made.
    EXPECT_EQ(piece->image(), "Bandaid_Color6.png");
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Bandaid.mp3"}));
    EXPECT_TRUE(room->Bandages_Btn_Menu->isVisible());

    // Injection: the medicine's colour and face; the plunger goes down and the shot completes 3 s later.
    const engine::Vec2 circle = room->Injection_Circle_Hint->position();
    // The plunger starts 75 above the circle and takes 3 s to come down, 25 a second, so after 1.5
    // s it stands 37.5 above. The medicine's vertical scale falls from 1 to 0.5 in the same time.
    room->Injection_Push_Sprite->setPosition({circle.x, circle.y + 75});
    room->Injection_Color_Sprite->setPosition({circle.x, circle.y + 65});
    room->InjectionColorDisplay();
    seconds(0.5);
    audio->clear();
    tap(sixth_12.x, sixth_12.y);
    EXPECT_EQ(room->Injection_Color_Sprite->color(), (engine::Color3B{254, 194, 76}));
    EXPECT_EQ(room->Injection_Needle_Sprite->image(), "Injection_Niddle2.png");
    EXPECT_EQ(room->Injection_Emoji_Sprite->image(), "Injection6_Imoji.png");
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Ouch.mp3"}));
    seconds(1.5);
    EXPECT_NEAR(room->Injection_Push_Sprite->position().y, circle.y + 37.5f, 0.5f) << "half way down";
    EXPECT_NEAR(room->Injection_Color_Sprite->scaleY(), 0.5f, 0.01f) << "the medicine empties";
    // Brings the total to 2.9 s, just short of the completion; the next 0.2 s carries it past 3 s.
    seconds(1.4);
    EXPECT_FALSE(room->Treatment_Done[L::Injection_Shot]);
    seconds(0.2);
    EXPECT_TRUE(room->Treatment_Done[L::Injection_Shot]);
    EXPECT_EQ(room->Injection_Push_Sprite->position(), kParked);

    // Plaster: laid on the hand in the chosen colour, with its sticker.
    room->Plaster_Move_Sprite->setPosition(room->Hand_Cut_Sprite->position());
    room->PlasterColorDisplay();
    seconds(0.5);
    audio->clear();
    tap(sixth_20.x, sixth_20.y);
    EXPECT_TRUE(room->Hand_Plaster_Sprite->isVisible());
    EXPECT_EQ(room->Hand_Plaster_Sprite->color(), (engine::Color3B{170, 221, 36}));
    EXPECT_EQ(room->Plaster_Emoji_Sprite->position(), room->Hand_Plaster_Sprite->position());
    EXPECT_EQ(room->Plaster_Emoji_Sprite->image(), "Plaster_Imoji6.png");
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"Plaster.mp3"}));
    EXPECT_EQ(room->Plaster_Move_Sprite->position(), kParked);
}

TEST_F(Hospital_Pickers, TheTapThatChoosesAColourDoesNotAlsoTouchWhatLiesUnderTheThumbnail) {
    // The choice gives the room its touches back while the tap is being handed out; the room must not
    // take that same tap's start for its own.
    const engine::Vec2 eleventh = at(L::Picker_Thumbnail(L::Pickers[L::Bandage_Picker_Kind], 11));
    // The lay function arranges the room before the picker opens, and untouched is asked a second
    // after the choice.
    struct Under_Case {
        const char* what;
        std::function<void(Hospital_View&)> lay;  // puts it under the thumbnail
        std::function<bool(const Hospital_View&)> untouched;
    };
    const Under_Case cases[] = {
        {"an older bandage piece is not selected",
         [this, eleventh](Hospital_View& room) {
             // Order matters: the second piece is the newest and takes the design, which leaves
             // the first as the older piece lying under the thumbnail.
             lay_bandage(room, eleventh);
             lay_bandage(room, room.Wound_Sprite[0]->position());
         },
         [](const Hospital_View& room) { return room.Selected_Bandage_Tag == 0; }},
        {"a healed plaster is not peeled",
         [eleventh](Hospital_View& room) {
             room.Hand_Plaster_Sprite->setVisible(true);
             room.Hand_Plaster_Sprite->setPosition(eleventh);
             // The lowest count at which a plaster can be peeled, since peeling needs a count
             // above Plaster_Peel_Above.
             room.Hand_Plaster_Count = L::Plaster_Peel_Above + 1;
         },
         [eleventh](const Hospital_View& room) { return room.Hand_Plaster_Sprite->position() == eleventh; }},
    };
    for (const Under_Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.director().clear();
        Hospital_View* room = open();
        c.lay(*room);
        room->BandageColorDisplay();
        seconds(0.6);
        tap(eleventh.x, eleventh.y);
        // Without this check a tap that missed the thumbnail would also leave the room untouched
        // and pass.
        EXPECT_FALSE(room->Bandage_Picker.Open) << "the choice was taken";
        // Gives a wrongly started selection or peel time to show.
        seconds(1.0);
        EXPECT_TRUE(c.untouched(*room));
    }
}

// Here the room closes the picker itself, and unlike a closing by the player this must not switch
// the touches back on.
TEST_F(Hospital_Pickers, ALevelCompletedWhileAPickerIsOpenClosesItUnderThePopup) {
    for (const Picker_Case& c : kPickers) {
        SCOPED_TRACE(c.what);
        engine.director().clear();
        Hospital_View* room = open();
        if (c.kind == L::Bandage_Picker_Kind) lay_bandage(*room, room->Wound_Sprite[0]->position());
        (room->*c.display)();
        seconds(0.6);
        // The energy drip done last: its drag marks it and opens the picker; the next tick completes.
        room->Treatment_Done.fill(true);
        // The completion is noticed by the room's one-second tick, so the wait is bounded at 70
        // frames, a little over one period.
        for (int waited = 0; !room->Popup.LVL_Bg_Sprite && waited < 70; ++waited) frames();
        ASSERT_NE(room->Popup.LVL_Bg_Sprite, nullptr);
        const Hospital_View::Colour_Picker& picker = room->*c.picker;
        EXPECT_FALSE(picker.Open);
        seconds(0.5);
        EXPECT_TRUE(Closed(picker));
        EXPECT_FALSE(room->isTouchEnabled()) << "the popup keeps the room's touches off";
    }
}

// Each tool has its own outcome when nothing is chosen: the drip and the injection go on with
// default colours, the bandage piece keeps its plain design, and the plaster is not laid at all.
TEST_F(Hospital_Pickers, ClosingWithoutAChoiceKeepsTheDefaultsAndLeavesThePlasterOff) {
    Hospital_View* room = open(3);
    room->Btn_InjectionAction();
    room->EnergyBottleColorDisplay();
    // The close button is tapped straight after the opening, without waiting for the growth to
    // end.
    tap(720, 35);
    EXPECT_EQ(room->Energy_Fill_Sprite->color(), (engine::Color3B{55, 209, 253}));
    EXPECT_EQ(room->Energy_Clipart_Sprite->image(), "EnergyBottle0_Clipart.png");

    room->InjectionColorDisplay();
    tap(720, 35);
    EXPECT_EQ(room->Injection_Color_Sprite->color(), (engine::Color3B{70, 195, 205}));
    EXPECT_EQ(room->Injection_Needle_Sprite->image(), "Injection_Niddle1.png");
    EXPECT_EQ(room->Injection_Emoji_Sprite->image(), "Injection0_Imoji.png");
    seconds(3.1);
    EXPECT_TRUE(room->Treatment_Done[L::Injection_Shot]) << "the shot is given all the same";

    engine::Sprite* piece = lay_bandage(*room, room->Wound_Sprite[2]->position());
    room->BandageColorDisplay();
    tap(720, 35);
    EXPECT_EQ(piece->image(), "Bandaid_Color0.png");

    room->PlasterColorDisplay();
    tap(720, 35);
    EXPECT_FALSE(room->Hand_Plaster_Sprite->isVisible()) << "no choice, no plaster";
    room->Btn_PlasterAction();
    EXPECT_TRUE(room->Tool_Active[L::Plaster]) << "the plaster button works again";

    // And each opens again, any number of times.
    for (const Picker_Case& c : kPickers) {
        SCOPED_TRACE(c.what);
        (room->*c.display)();
        EXPECT_TRUE((room->*c.picker).Open);
        seconds(0.5);
        tap(720, 35);
        seconds(0.3);
        EXPECT_TRUE(Closed(room->*c.picker));
    }
}

// The controls are first put within the screen at x 730, so the check does not pass on their
// starting place. Opening the picker changes x to 1000 and keeps each control's own height.
TEST_F(Hospital_Pickers, TheBandagePickerSendsTheRotateControlsAway) {
    Hospital_View* room = open();
    room->Rotate_Left_Sprite->setPosition({730, 400});
    room->Rotate_Right_Sprite->setPosition({730, 300});
    lay_bandage(*room, room->Wound_Sprite[0]->position());
    room->BandageColorDisplay();
    seconds(0.5);
    EXPECT_EQ(room->Rotate_Left_Sprite->position(), (engine::Vec2{1000, 400}));
    EXPECT_EQ(room->Rotate_Right_Sprite->position(), (engine::Vec2{1000, 300}));
}

}  // namespace
