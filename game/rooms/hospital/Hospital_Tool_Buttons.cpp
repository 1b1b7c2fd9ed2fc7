// The sixteen tool buttons, the pills and the checklist card. A press readies one tool for the drag of
// the same touch: the tool buttons share one sequence, and what differs between them (a due sound, a
// guard, the tool's preparation, the hints shown) stands in the tool's row of Hospital_Tools.h.

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "game/rooms/hospital/Hospital_Tools.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace L = Hospital_Layout;

namespace {
// A target shown with its arrow flashed.
void Show_Hint(engine::Sprite* target, engine::Sprite* arrow) {
    Hospital_View::Show_Target(*target);
    Hospital_View::Flash_Arrow(*arrow);
}

// Wound arrows on wounds above `opacity`, then none on wounds a placed bandage piece covers.
void Hint_Wounds_Above(Hospital_View& r, int opacity) {
    // The order of the two passes matters: arrows are flashed by opacity first, then hidden again
    // on covered wounds. The comparison is strict, so with a limit of 150 a wound at 150 gets no
    // arrow and one at 151 does.
    for (std::size_t i = 0; i < r.Wound_Sprite.size(); ++i)
        if (r.Wound_Sprite[i]->opacity() > opacity) Hospital_View::Flash_Arrow(*r.Wound_Arrow_Hint[i]);
    // Pieces carry consecutive tags from First_Bandage_Tag up to one below Next_Bandage_Tag, so
    // this visits every tag handed out. A tag whose piece is not found is skipped.
    for (int tag = r.Next_Bandage_Tag - 1; tag >= L::First_Bandage_Tag; --tag) {
        engine::Sprite* piece = r.Bandage_Piece(tag);
        if (!piece) continue;
        for (std::size_t i = 0; i < r.Wound_Sprite.size(); ++i)
            if (Hospital_View::Overlaps(*piece, *r.Wound_Sprite[i])) r.Wound_Arrow_Hint[i]->setVisible(false);
    }
}
}  // namespace

// The sequence behind the tool handlers below, apart from the pills. The tool's row supplies an
// optional sound, guard, preparation and hint function, and an empty entry skips that step.
void Hospital_View::Ready_Tool(Hospital_Tool tool) {
    // The same enum value indexes the rows, the button menus and the active flags, so all three
    // must keep the enum's order.
    const Hospital_Tools::Row& row = Hospital_Tools::Rows[static_cast<std::size_t>(tool)];
    engine::audio().playEffect(Click_Sound);
    // Only marks the sound as due; it is heard when Sound_Effect_Play_Action next runs.
    if (row.pending_sound != Hospital_Tools::No_Sound) Mark_Sound(static_cast<Pending_Sound>(row.pending_sound));
    // Comes before the preparation and the hints, which start fresh actions of their own.
    Stop_All_Button_Action();
    // Leaves before the buttons are disabled and before the tool is marked active, so after a
    // refused press the shelf still works as before.
    if (row.guard && (this->*row.guard)()) return;
    Enable_Disable_Button(false);
    // The button stays hidden while its tool is in use; the tool's completion or its picker's
    // close handler shows it again, for example TakeBlood_Complete or PlasterColorCloseAction.
    Tool_Btn_Menu[static_cast<std::size_t>(tool)]->setVisible(false);
    Tool_Active[static_cast<std::size_t>(tool)] = true;
    // Preparation runs before the hints because hints may depend on it: Hint_Bandage walks the
    // tags up to the counter that Prepare_Bandage has just advanced.
    if (row.prepare) (this->*row.prepare)();
    if (row.hints) (this->*row.hints)();
}

// ---------------------------------------------------------------------------------------------------
// Guards: a press that finds one holding readies nothing.

bool Hospital_View::Drip_Attached() const { return Overlaps(*Energy_Needle_Sprite, *Energy_Circle_Hint); }
// PlasterColorAction makes this sprite visible when a colour is chosen, so the hand takes one
// plaster and later presses are refused.
bool Hospital_View::Plaster_On() const { return Hand_Plaster_Sprite->isVisible(); }

// ---------------------------------------------------------------------------------------------------
// Preparations

void Hospital_View::Prepare_Stethoscope() {
    // Display_Hearbeat_Count leaves the count past its last reading. Without this reset, a second
    // use would show no readings and complete on its first tick.
    Heartbeat_Count = 0;
    Heartbeat_Label->setText("00");
    Heartbeat_Label->stopAllActions();
    Heartbeat_Label->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, At(L::Heartbeat_Label_Shown)));
    // Stopped once, before both of the following actions. The slide and the looping frames run on
    // the sprite together, so a stop between them would cancel the slide.
    Monitor_Sprite->stopAllActions();
    Monitor_Sprite->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, At(L::Monitor_Shown)));
    Monitor_Sprite->runAction(*Monitor.Forever);
}

void Hospital_View::Prepare_Energy_Bottle() {
    // Clears the tint of an earlier drink. The default drink colour is applied later, when the
    // picker opens.
    for (engine::Sprite* s : {Energy_Fill_Sprite, Energy_Pipe_Fix_Sprite, Energy_Pipe_Move_Sprite})
        s->setColor(Colour_Of(L::No_Tint));
    Energy_Clipart_Sprite->setImage("EnergyBottle0_Clipart.png");
    // The drip stand slides in from the left edge.
    for (const Stand_Piece& piece : Energy_Stand()) {
        // Drops any movement still running on the piece, so that the slide to its own place on the
        // stand is the only one.
        piece.sprite->stopAllActions();
        piece.sprite->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, At(piece.stand)));
    }
}

void Hospital_View::Prepare_Take_Blood() {
    // TakeBlood_Complete sends the syringe away after a delay. If the tool is picked up again
    // before that ends, the old move would pull it off during the new drag.
    TakeBlood_Sprite->stopAllActions();
    // Back to the first picture, since an earlier sample may have left a later one showing.
    TakeBlood_Sprite->setImage("TakeBlood1_Animation.png");
}

void Hospital_View::Prepare_Cotton() {
    // Starts each use with the dry cotton fully opaque and the wet one fully transparent.
    Cotton_Sprite->setOpacity(255);
    Cotton_Wet_Sprite->setOpacity(0);
}

// Each press makes a new piece, and earlier ones stay in the room, where the progress tick counts
// every piece lying on a wound. The piece starts parked and uncoloured; BandageColorAction gives
// it its colour.
void Hospital_View::Prepare_Bandage() {
    auto piece = engine::Sprite::create("Bandaid_Color0.png");
    piece->setPosition(kParked);
    piece->setScale(Scale_X, Scale_Y);
    // Ownership moves to the room here, and the member keeps only a plain pointer. The tag is how
    // Bandage_Piece finds the sprite later.
    Last_Bandage_Sprite = addChild(std::move(piece), 0, Next_Bandage_Tag);
    // Taken before the counter moves on, so it names the piece just made. Code that runs
    // afterwards and reads the counter must subtract one.
    Current_Bandage_Tag = Next_Bandage_Tag;
    ++Next_Bandage_Tag;
}

void Hospital_View::Prepare_Injection() {
    // Refills the syringe: the last injection shrank the medicine's height to zero and changed the
    // needle and emoji pictures, so colour, scale and both images are all set back.
    Injection_Color_Sprite->setColor(Colour_Of(L::Medicine_Default));
    Injection_Color_Sprite->setScale(Scale_X, Scale_Y);
    Injection_Needle_Sprite->setImage("Injection_Niddle1.png");
    Injection_Emoji_Sprite->setImage("Injection0_Imoji.png");
}

void Hospital_View::Prepare_Sirup() {
    // The face changes as soon as the bottle is picked up, before any syrup is given.
    Medicine_Expression();
    Sirup_Spoon_Sprite->setImage("Sirup_Spoon_Fill.png");
}

void Hospital_View::Prepare_Tisue() {
    Sad_Expression();
    // The runny-nose drop grows from nothing.
    Nose_Drop_Sprite->stopAllActions();
    Nose_Drop_Sprite->runAction(*engine::ScaleTo::make(L::Tool_Slide_Time, Scale_X, Scale_Y));
}

// ---------------------------------------------------------------------------------------------------
// Hints

void Hospital_View::Hint_Heartbeat() { Show_Hint(HeartBeat_Target_Hint, HeartBeat_Arrow_Hint); }
void Hospital_View::Hint_Blood_Pressure() { Show_Hint(BloodPressure_Target_Hint, BloodPressure_Arrow_Hint); }
void Hospital_View::Hint_Shock() {
    for (engine::Sprite* circle : Shock_Circle_Hint) Show_Target(*circle);
    for (engine::Sprite* arrow : Shock_Arrow_Hint) Flash_Arrow(*arrow);
}
void Hospital_View::Hint_Energy() { Show_Hint(Energy_Circle_Hint, Energy_Arrow_Hint); }
void Hospital_View::Hint_Mouth() { Show_Hint(Mouth_Circle_Hint, Mouth_Arrow_Hint); }
// Arrow i belongs to splinter i, so both arrays must keep the same order. Splinters already out
// get no arrow.
void Hospital_View::Hint_Splinters() {
    for (std::size_t i = 0; i < Splinter_Arrow_Hint.size(); ++i)
        if (!Splinter_Removed[i]) Flash_Arrow(*Splinter_Arrow_Hint[i]);
}
void Hospital_View::Hint_Take_Blood() { Show_Hint(TakeBlood_Circle_Hint, TakeBlood_Arrow_Hint); }
// Points only at wounds still more opaque than 150 out of 255; those that have faded to 150 or
// below are left out.
void Hospital_View::Hint_Cotton() { Hint_Wounds_Above(*this, 150); }
// The limit of 1 takes in nearly every wound still visible, while a healed one at opacity 0 gets
// no arrow. The piece just prepared is among those checked for cover, but it is still parked.
void Hospital_View::Hint_Bandage() { Hint_Wounds_Above(*this, 1); }
void Hospital_View::Hint_Eyes() {
    for (engine::Sprite* arrow : Eye_Arrow_Hint) Flash_Arrow(*arrow);
}
void Hospital_View::Hint_Injection() { Show_Hint(Injection_Circle_Hint, Injection_Arrow_Hint); }
void Hospital_View::Hint_Hand_Cut() { Flash_Arrow(*Hand_Cut_Arrow_Hint); }

// ---------------------------------------------------------------------------------------------------
// The handlers

void Hospital_View::Btn_XRayAction() { Ready_Tool(L::XRay); }
void Hospital_View::Btn_StethoscopeAction() { Ready_Tool(L::Stethoscope); }
void Hospital_View::Btn_BloodPressorAction() { Ready_Tool(L::BloodPressor); }
void Hospital_View::Btn_ShockAction() { Ready_Tool(L::Shock); }
void Hospital_View::Btn_EnergyBottleAction() { Ready_Tool(L::EnergyBottle); }
void Hospital_View::Btn_ThermometerAction() { Ready_Tool(L::Thermometer); }
void Hospital_View::Btn_PluckerAction() { Ready_Tool(L::Plucker); }
void Hospital_View::Btn_TakeBloodAction() { Ready_Tool(L::TakeBlood); }
void Hospital_View::Btn_CottonAction() { Ready_Tool(L::Cotton); }
void Hospital_View::Btn_BandagesAction() { Ready_Tool(L::Bandages); }
void Hospital_View::Btn_EyeDropAction() { Ready_Tool(L::EyeDrop); }
void Hospital_View::Btn_InjectionAction() { Ready_Tool(L::Injection); }
void Hospital_View::Btn_PlasterAction() { Ready_Tool(L::Plaster); }
void Hospital_View::Btn_SirupBottleAction() { Ready_Tool(L::SirupBottle); }
void Hospital_View::Btn_TisueAction() { Ready_Tool(L::Tisue); }

// Kept apart from Ready_Tool because its button is not hidden and it works through a row of pills,
// with Pill_Index naming the one to drag next.
void Hospital_View::Btn_PillsAction() {
    // The pills button stays on the shelf: the pill itself is what the finger drags.
    Stop_All_Button_Action();
    Enable_Disable_Button(false);
    Tool_Active[L::Pills] = true;
    // When the index has reached the count there is no next pill. The dose is ticked off, and the
    // return keeps the lookup below from reading past the last pill.
    if (Pill_Index == Pill_Count) {
        Mark_Treatment_Done(L::Pill_Dose);
        return;
    }
    engine::audio().playEffect(Click_Sound);
    Medicine_Expression();
    // Stored before the drag moves the pill, while the sprite still stands at its starting place.
    Pill_Home_Point = Pill_Sprite[static_cast<std::size_t>(Pill_Index)]->position();
}

// ---------------------------------------------------------------------------------------------------
// The checklist card

// What pops in and shrinks away over the card: its close button and its marks.
std::vector<engine::Node*> Hospital_View::Note_Card_Items() const {
    // Opening and closing both use this list, so whatever pops in is also shrunk away. The
    // pointers are borrowed; the vector owns none of the nodes.
    std::vector<engine::Node*> items{Note_Close_Btn};
    items.insert(items.end(), Note_Mark_Sprite.begin(), Note_Mark_Sprite.end());
    return items;
}

// Opens the card and takes touch away from the room and its shelf until
// PatientDesiesNote_Close_Action gives both back.
void Hospital_View::Btn_PatientDesiesNoteAction() {
    engine::audio().playEffect(Click_Sound);
    Stop_All_Button_Action();
    Set_Room_Touch(false);
    HideMenu();
    Note_Btn_Menu->setPosition(At(L::Note_Button_Start));

    // The card is put in place first and then grown there, so it does not travel across the room.
    Note_Bg_Sprite->setPosition(At(L::Note_Card));
    Pop_In(*Note_Bg_Sprite, L::Note_Card_Pop_Time, L::Pop_Settle_Time);
    for (engine::Node* item : Note_Card_Items()) Pop_In(*item, L::Note_Items_Pop_Time, L::Pop_Settle_Time);
}

// Undoes the opening: room touch, the shelf page and the note button return at once, while the
// card and its items shrink away behind them.
void Hospital_View::PatientDesiesNote_Close_Action() {
    engine::audio().playEffect(Click_Sound);
    Stop_All_Button_Action();
    Set_Room_Touch(true);
    Button_Display(Shelf_Page);

    Drop_Note_Button();
    Note_Bg_Sprite->stopAllActions();
    // The card waits before shrinking, so its close button and marks, which start at once, do not
    // hang over an empty place.
    Note_Bg_Sprite->runAction(*engine::Sequence::make(engine::Delay::make(L::Note_Card_Close_Delay),
                                                      engine::ScaleTo::make(L::Close_Shrink_Time, 0.0f)));
    for (engine::Node* item : Note_Card_Items()) {
        // Ends a pop-in still under way if the card is closed early; otherwise two actions would
        // set the scale at the same time.
        item->stopAllActions();
        item->runAction(*engine::ScaleTo::make(L::Close_Shrink_Time, 0.0f));
    }
}
