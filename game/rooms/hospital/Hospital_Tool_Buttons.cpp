// The sixteen tool buttons, the pills and the checklist card. A press readies one tool for the drag of
// the same touch: the tool buttons share one sequence, and what differs between them (a due sound, a
// guard, the tool's preparation, the hints shown) is one row of a table.

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace L = Hospital_Layout;

namespace {
constexpr int kNoSound = -1;

using Room = Hospital_View;

bool Drip_Attached(const Room& r) {
    return Room::Overlaps(*r.Energy_Needle_Sprite, *r.Energy_Circle_Hint);
}
bool Plaster_On(const Room& r) { return r.Hand_Plaster_Sprite->isVisible(); }

void Prepare_Stethoscope(Room& r) {
    r.Heartbeat_Count = 0;
    r.Heartbeat_Label->setText("00");
    r.Heartbeat_Label->stopAllActions();
    r.Heartbeat_Label->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, r.At(L::Heartbeat_Label_Shown)));
    r.Monitor_Sprite->stopAllActions();
    r.Monitor_Sprite->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, r.At(L::Monitor_Shown)));
    r.Monitor_Sprite->runAction(*r.Monitor_Forever);
}

void Prepare_Energy_Bottle(Room& r) {
    for (engine::Sprite* s : {r.Energy_Fill_Sprite, r.Energy_Pipe_Fix_Sprite, r.Energy_Pipe_Move_Sprite})
        s->setColor(Room::Colour_Of(L::No_Tint));
    r.Energy_Clipart_Sprite->setImage("EnergyBottle0_Clipart.png");
    // The drip stand slides in from the left edge.
    for (const Room::Stand_Piece& piece : r.Energy_Stand()) {
        piece.sprite->stopAllActions();
        piece.sprite->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, r.At(piece.stand)));
    }
}

void Prepare_Take_Blood(Room& r) {
    r.TakeBlood_Sprite->stopAllActions();
    r.TakeBlood_Sprite->setImage("TakeBlood1_Animation.png");
}

void Prepare_Cotton(Room& r) {
    r.Cotton_Sprite->setOpacity(255);
    r.Cotton_Wet_Sprite->setOpacity(0);
}

void Prepare_Bandage(Room& r) {
    auto piece = engine::Sprite::create("Bandaid_Color0.png");
    piece->setPosition(kParked);
    piece->setScale(r.Scale_X, r.Scale_Y);
    r.Last_Bandage_Sprite = r.addChild(std::move(piece), 0, r.Next_Bandage_Tag);
    r.Current_Bandage_Tag = r.Next_Bandage_Tag;
    ++r.Next_Bandage_Tag;
}

void Prepare_Injection(Room& r) {
    r.Injection_Color_Sprite->setColor(Room::Colour_Of(L::Medicine_Default));
    r.Injection_Color_Sprite->setScale(r.Scale_X, r.Scale_Y);
    r.Injection_Needle_Sprite->setImage("Injection_Niddle1.png");
    r.Injection_Emoji_Sprite->setImage("Injection0_Imoji.png");
}

void Prepare_Sirup(Room& r) {
    r.Medicine_Expression();
    r.Sirup_Spoon_Sprite->setImage("Sirup_Spoon_Fill.png");
}

void Prepare_Tisue(Room& r) {
    r.Sad_Expression();
    // The runny-nose drop grows from nothing.
    r.Nose_Drop_Sprite->stopAllActions();
    r.Nose_Drop_Sprite->runAction(*engine::ScaleTo::make(L::Tool_Slide_Time, r.Scale_X, r.Scale_Y));
}

// A target shown with its arrow flashed.
void Show_Hint(engine::Sprite* target, engine::Sprite* arrow) {
    Room::Show_Target(*target);
    Room::Flash_Arrow(*arrow);
}

void Hint_Heartbeat(Room& r) { Show_Hint(r.HeartBeat_Target_Hint, r.HeartBeat_Arrow_Hint); }
void Hint_Blood_Pressure(Room& r) { Show_Hint(r.BloodPressure_Target_Hint, r.BloodPressure_Arrow_Hint); }
void Hint_Shock(Room& r) {
    for (engine::Sprite* circle : r.Shock_Circle_Hint) Room::Show_Target(*circle);
    for (engine::Sprite* arrow : r.Shock_Arrow_Hint) Room::Flash_Arrow(*arrow);
}
void Hint_Energy(Room& r) { Show_Hint(r.Energy_Circle_Hint, r.Energy_Arrow_Hint); }
void Hint_Mouth(Room& r) { Show_Hint(r.Mouth_Circle_Hint, r.Mouth_Arrow_Hint); }
void Hint_Splinters(Room& r) {
    for (std::size_t i = 0; i < r.Splinter_Arrow_Hint.size(); ++i)
        if (!r.Splinter_Removed[i]) Room::Flash_Arrow(*r.Splinter_Arrow_Hint[i]);
}
void Hint_Take_Blood(Room& r) { Show_Hint(r.TakeBlood_Circle_Hint, r.TakeBlood_Arrow_Hint); }
// Wound arrows on wounds above `opacity`, then none on wounds a placed bandage piece covers.
void Hint_Wounds_Above(Room& r, int opacity) {
    for (std::size_t i = 0; i < r.Wound_Sprite.size(); ++i)
        if (r.Wound_Sprite[i]->opacity() > opacity) Room::Flash_Arrow(*r.Wound_Arrow_Hint[i]);
    for (int tag = r.Next_Bandage_Tag - 1; tag >= L::First_Bandage_Tag; --tag) {
        engine::Sprite* piece = r.Bandage_Piece(tag);
        if (!piece) continue;
        for (std::size_t i = 0; i < r.Wound_Sprite.size(); ++i)
            if (Room::Overlaps(*piece, *r.Wound_Sprite[i])) r.Wound_Arrow_Hint[i]->setVisible(false);
    }
}
void Hint_Cotton(Room& r) { Hint_Wounds_Above(r, 150); }
void Hint_Bandage(Room& r) { Hint_Wounds_Above(r, 1); }
void Hint_Eyes(Room& r) {
    for (engine::Sprite* arrow : r.Eye_Arrow_Hint) Room::Flash_Arrow(*arrow);
}
void Hint_Injection(Room& r) { Show_Hint(r.Injection_Circle_Hint, r.Injection_Arrow_Hint); }
void Hint_Hand_Cut(Room& r) { Room::Flash_Arrow(*r.Hand_Cut_Arrow_Hint); }

// What differs between the tool buttons. The pills have their own handler.
struct Tool_Button {
    int pending_sound;                // marked due when the button is pressed, or kNoSound
    bool (*guard)(const Room&);       // when it holds, the press readies nothing
    void (*prepare)(Room&);
    void (*hints)(Room&);
};
constexpr std::array<Tool_Button, L::Hospital_Tool_Count> kTool_Buttons = {{
    /* XRay */ {kNoSound, nullptr, nullptr, nullptr},
    /* Stethoscope */ {kNoSound, nullptr, Prepare_Stethoscope, Hint_Heartbeat},
    /* BloodPressor */ {kNoSound, nullptr, nullptr, Hint_Blood_Pressure},
    /* Shock */ {kNoSound, nullptr, nullptr, Hint_Shock},
    /* EnergyBottle */ {L::Energy_Ouch_Sound, Drip_Attached, Prepare_Energy_Bottle, Hint_Energy},
    /* Thermometer */ {kNoSound, nullptr, nullptr, Hint_Mouth},
    /* Plucker */ {kNoSound, nullptr, nullptr, Hint_Splinters},
    /* TakeBlood */ {kNoSound, nullptr, Prepare_Take_Blood, Hint_Take_Blood},
    /* Cotton */ {L::Wound_Cleaning_Sound, nullptr, Prepare_Cotton, Hint_Cotton},
    /* Bandages */ {kNoSound, nullptr, Prepare_Bandage, Hint_Bandage},
    /* EyeDrop */ {kNoSound, nullptr, nullptr, Hint_Eyes},
    /* Injection */ {kNoSound, nullptr, Prepare_Injection, Hint_Injection},
    /* Pills */ {kNoSound, nullptr, nullptr, nullptr},
    /* Plaster */ {kNoSound, Plaster_On, nullptr, Hint_Hand_Cut},
    /* SirupBottle */ {L::Fever_Sound, nullptr, Prepare_Sirup, nullptr},
    /* Tisue */ {L::Fever_Sound, nullptr, Prepare_Tisue, nullptr},
}};
}  // namespace

void Hospital_View::Ready_Tool(Hospital_Tool tool) {
    const Tool_Button& button = kTool_Buttons[static_cast<std::size_t>(tool)];
    engine::audio().playEffect(Click_Sound);
    if (button.pending_sound != kNoSound) Mark_Sound(static_cast<Pending_Sound>(button.pending_sound));
    Stop_All_Button_Action();
    if (button.guard && button.guard(*this)) return;
    Enable_Disable_Button(false);
    Tool_Btn_Menu[static_cast<std::size_t>(tool)]->setVisible(false);
    Tool_Active[static_cast<std::size_t>(tool)] = true;
    if (button.prepare) button.prepare(*this);
    if (button.hints) button.hints(*this);
}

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

void Hospital_View::Btn_PillsAction() {
    // The pills button stays on the shelf: the pill itself is what the finger drags.
    Stop_All_Button_Action();
    Enable_Disable_Button(false);
    Tool_Active[L::Pills] = true;
    if (Pill_Index == Pill_Count) {
        Mark_Treatment_Done(L::Pill_Dose);
        return;
    }
    engine::audio().playEffect(Click_Sound);
    Medicine_Expression();
    Pill_Home_Point = Pill_Sprite[static_cast<std::size_t>(Pill_Index)]->position();
}

// ---------------------------------------------------------------------------------------------------
// The checklist card

// What pops in and shrinks away over the card: its close button and its marks.
std::vector<engine::Node*> Hospital_View::Note_Card_Items() const {
    std::vector<engine::Node*> items{Note_Close_Btn};
    items.insert(items.end(), Note_Mark_Sprite.begin(), Note_Mark_Sprite.end());
    return items;
}

void Hospital_View::Btn_PatientDesiesNoteAction() {
    engine::audio().playEffect(Click_Sound);
    Stop_All_Button_Action();
    Set_Room_Touch(false);
    HideMenu();
    Note_Btn_Menu->setPosition(At(L::Note_Button_Start));

    Note_Bg_Sprite->setPosition(At(L::Note_Card));
    Pop_In(*Note_Bg_Sprite, L::Note_Card_Pop_Time, L::Pop_Settle_Time);
    for (engine::Node* item : Note_Card_Items()) Pop_In(*item, L::Note_Items_Pop_Time, L::Pop_Settle_Time);
}

void Hospital_View::PatientDesiesNote_Close_Action() {
    engine::audio().playEffect(Click_Sound);
    Stop_All_Button_Action();
    Set_Room_Touch(true);
    Button_Display(Shelf_Page);

    Drop_Note_Button();
    Note_Bg_Sprite->stopAllActions();
    Note_Bg_Sprite->runAction(*engine::Sequence::make(engine::Delay::make(L::Note_Card_Close_Delay),
                                                      engine::ScaleTo::make(L::Close_Shrink_Time, 0.0f)));
    for (engine::Node* item : Note_Card_Items()) {
        item->stopAllActions();
        item->runAction(*engine::ScaleTo::make(L::Close_Shrink_Time, 0.0f));
    }
}
