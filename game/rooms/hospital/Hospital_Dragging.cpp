// Treatment by dragging: the room's touch callbacks and the drags of the eight tools that work on a
// target hint. A tool readied by its button (in the same touch) follows the finger on every move; the first
// readied tool in the drag order of the tool table (Hospital_Tools.h) decides what a move does. Lifting the
// finger puts every tool back in that order, whichever tool was readied.

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "game/Scenes.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_Tools.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace L = Hospital_Layout;

engine::Vec2 Hospital_View::Offset_From(engine::Vec2 from, L::Point offset) const {
    return {from.x + offset.x * Scale_X, from.y + offset.y * Scale_Y};
}

// Touch_Point has been kept by the gesture layer before each of these runs.
void Hospital_View::xtTouchesBegan(const engine::TouchSet& /*touches*/) {
    if (Bandage_Touch_Began()) return;
    Plaster_Peel_Touch_Began();
}

void Hospital_View::xtTouchesMoved(const engine::TouchSet& /*touches*/) {
    EyeMove_Animation_Start(Touch_Point);
    for (Hospital_Tool tool : Hospital_Tools::Drag_Test_Order) {
        if (!Tool_Active[tool]) continue;
        Leave_Btn_Menu->setPosition(L::Out_Of_Reach.x, L::Out_Of_Reach.y);
        (this->*Hospital_Tools::Rows[tool].moved)();
        return;
    }
}

void Hospital_View::xtTouchesEnded(const engine::TouchSet& /*touches*/) {
    // This ends the heartbeat and wound-cleaning loops.
    engine::audio().stopAllEffects();
    Looping_Effects.clear();
    Leave_Btn_Menu->setPosition(Point(Leave_Button::Menu_Position.x, Leave_Button::Menu_Position.y));
    unschedule(Left_Rotate_Key);
    unschedule(Right_Rotate_Key);
    unschedule(Face_Reset_Key);
    scheduleOnce(Face_Reset_Key, [this](float) { Animation_Control(); }, L::Face_Reset_After);
    engine::logInfo("Hospital_View", "touch end %d at (%.0f, %.0f)", ++Touch_End_Count,
                     static_cast<double>(Touch_Point.x), static_cast<double>(Touch_Point.y));
    Put_Back_Every_Tool();
    EyeMove_Animation_Stop();
    Stop_All_Button_Action();
    Enable_Disable_Button(true);
}

// A touch the system takes away (the app leaves mid-drag) ends the drag like a lifted finger, so no tool
// stays in the air, no loop keeps sounding and the shelf and the leave button come back.
void Hospital_View::touchesCancelled(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    Keep_Touch_Point(touches);
    xtTouchesEnded(touches);
}

// X-ray: the frame hangs left of the finger; any movement counts.
void Hospital_View::XRay_Moved() {
    const engine::Vec2 at = Offset_From(Touch_Point, L::XRay_From_Finger);
    XRay_Frame_Sprite->setPosition(at);
    XRay_Blend_Sprite->setPosition(at);
    Mark_Treatment_Done(Treatment::XRay_Scan);
}

// Stethoscope: follows the finger until the heart is found, then stays on it while the readings run.
void Hospital_View::Stethoscope_Moved() {
    engine::Sprite* heart = HeartBeat_Target_Hint;
    Stethoscope_Sprite->setPosition(heart->isVisible() ? Touch_Point
                                                       : Offset_From(heart->position(), L::Stethoscope_From_Target));
    if (!heart->isVisible() || Heartbeat_Count != 0 || !Overlaps(*Stethoscope_Sprite, *heart)) return;
    Mark_Sound(Pending_Sound::Heartbeat_Sound);
    Sound_Effect_Play_Action();
    Sad_Expression();
    heart->setVisible(false);
    Display_Hearbeat_Count();
    unschedule(Heartbeat_Key);
    schedule(Heartbeat_Key, [this](float) { Display_Hearbeat_Count(); }, 1.0);
}

// Cuff: reaching its target pushes the blood-pressure check over the room. The room gets no touch end for
// this drag, so the branch puts the shelf, the leave button and the eyes back itself.
void Hospital_View::BloodPressor_Moved() {
    BloodPressor_Sprite->setPosition(Touch_Point);
    if (!Overlaps(*BloodPressor_Sprite, *BloodPressure_Target_Hint)) return;
    Sad_Expression();
    BloodPressure_Target_Hint->setVisible(false);
    BloodPressor_Sprite->setPosition(kParked);
    BloodPressor_Btn_Menu->setVisible(true);
    Stop_All_Button_Action();
    Enable_Disable_Button(true);
    Leave_Btn_Menu->setPosition(Point(Leave_Button::Menu_Position.x, Leave_Button::Menu_Position.y));
    EyeMove_Animation_Stop();
    engine::director().pushScene(Scenes::Blood_Pressure());
    Mark_Treatment_Done(Treatment::Blood_Pressure_Check);
}

// Shock paddles: kept out of the left strip; one place must reach both circles at once.
void Hospital_View::Shock_Moved() {
    if (Touch_Point.x <= L::Shock_Strip_Right * Scale_X) return;
    Shock_Btn_Menu->setVisible(false);
    engine::Sprite* first = Shock_Circle_Hint[0];
    engine::Sprite* second = Shock_Circle_Hint[1];
    const engine::Vec2 at = first->isVisible() ? Touch_Point : Offset_From(first->position(), L::Shock_From_Circle);
    Shock_Sprite->setPosition(at);
    Shock_Light_Sprite->setPosition(at);
    if (!first->isVisible() || !second->isVisible() || !Overlaps(*Shock_Sprite, *first) ||
        !Overlaps(*Shock_Sprite, *second))
        return;
    Mark_Sound(Pending_Sound::Electro_Shock_Sound);
    Sound_Effect_Play_Action();
    RemoveSplinters_Expression();
    first->setVisible(false);
    second->setVisible(false);
    Shock_Light_Sprite->stopAllActions();
    Shock_Light_Sprite->runAction(*Shock_Light_Animate);
    runAction(*engine::Sequence::make(engine::ScaleTo::make(L::Shock_Jolt_Time, L::Shock_Jolt_Scale),
                                      engine::ScaleTo::make(L::Shock_Jolt_Time, 1.0f)));
    Mark_Treatment_Done(Treatment::Shock_Therapy);
}

std::array<Hospital_View::Stand_Piece, 4> Hospital_View::Energy_Stand() const {
    return {{{Energy_Pipe_Fix_Sprite, L::Energy_Pipe_Fix_Stand},
             {Energy_Bottle_Sprite, L::Energy_Bottle_Stand},
             {Energy_Clipart_Sprite, L::Energy_Bottle_Stand},
             {Energy_Fill_Sprite, L::Energy_Fill_Stand}}};
}

// Energy drip: the needle follows only left of x 480; inserted, the stand stays for 25 s and the drink's
// colour picker opens (it takes the rest of this drag).
void Hospital_View::EnergyBottle_Moved() {
    if (Touch_Point.x < L::Energy_Follow_Left_Of * Scale_X) {
        Energy_Pipe_Move_Sprite->setPosition(Touch_Point);
        Energy_Needle_Sprite->setPosition(Touch_Point);
    }
    if (!Overlaps(*Energy_Needle_Sprite, *Energy_Circle_Hint)) return;
    Energy_Circle_Hint->setVisible(false);
    for (const Stand_Piece& piece : Energy_Stand()) {
        piece.sprite->stopAllActions();
        piece.sprite->setPosition(At(piece.stand));
    }
    const engine::Vec2 inserted = Offset_From(Energy_Circle_Hint->position(), L::Energy_Needle_From_Circle);
    Energy_Pipe_Move_Sprite->setPosition(inserted);
    Energy_Needle_Sprite->setPosition(inserted);
    Energy_Needle_Sprite->setImage("Energy_Bottle_Needle1.png");
    for (const Stand_Piece& piece : Energy_Stand())
        piece.sprite->runAction(*engine::Sequence::make(
            engine::Delay::make(L::Energy_Drip_Time),
            engine::MoveTo::make(L::Energy_Drip_Leave_Time, At({L::Energy_Stand_Rest_X, piece.stand.y}))));
    for (engine::Sprite* piece : {Energy_Pipe_Move_Sprite, Energy_Needle_Sprite})
        piece->runAction(*engine::Sequence::make(
            engine::Delay::make(L::Energy_Drip_Time),
            engine::MoveTo::make(L::Energy_Drip_Leave_Time, {L::Energy_Needle_Gone.x, L::Energy_Needle_Gone.y})));
    Mark_Treatment_Done(Treatment::Energy_Drip);
    EnergyBottleColorDisplay();
}

// Thermometer: follows until it reaches the mouth; there every move restarts the readings from zero.
void Hospital_View::Thermometer_Moved() {
    if (!Overlaps(*Thermometer_Sprite, *Mouth_Circle_Hint)) {
        Thermometer_Sprite->setPosition(Touch_Point);
        Thermometer_Label->setPosition(Offset_From(Touch_Point, L::Thermometer_Label_From_Finger));
        return;
    }
    Mark_Sound(Pending_Sound::Fever_Sound);
    Sound_Effect_Play_Action();
    Happy_Expression();
    Thermometer_Sprite->setPosition(Offset_From(Mouth_Circle_Hint->position(), L::Thermometer_From_Circle));
    Thermometer_Label->setPosition(Offset_From(Thermometer_Sprite->position(), L::Thermometer_Label_From_Thermometer));
    Thermometer_Sprite->setImage("Thermometer_Move2.png");
    unschedule(Thermometer_Key);
    schedule(Thermometer_Key, [this](float) { Thermometer_Display(); }, 1.0);
}

// Blood sample: the syringe snaps onto the circle once and fills; the sample completes 5 s later.
void Hospital_View::TakeBlood_Moved() {
    if (!TakeBlood_Circle_Hint->isVisible() || !Overlaps(*TakeBlood_Sprite, *TakeBlood_Circle_Hint)) {
        TakeBlood_Sprite->setPosition(Touch_Point);
        return;
    }
    Mark_Sound(Pending_Sound::Blood_Sample_Ouch_Sound);
    Sound_Effect_Play_Action();
    RemoveSplinters_Expression();
    Tool_Active[Hospital_Tool::TakeBlood] = false;
    TakeBlood_Circle_Hint->setVisible(false);
    TakeBlood_Sprite->setPosition(Offset_From(TakeBlood_Circle_Hint->position(), L::TakeBlood_From_Circle));
    TakeBlood_Sprite->stopAllActions();
    TakeBlood_Sprite->runAction(*TakeBlood_Animate);
    scheduleOnce(TakeBlood_Key, [this](float) { TakeBlood_Complete(); }, L::TakeBlood_Complete_After);
}

void Hospital_View::Place_Injection(engine::Vec2 from, const L::Injection_Offsets& offsets) {
    Injection_Push_Sprite->setPosition(Offset_From(from, offsets.push));
    Injection_Needle_Sprite->setPosition(Offset_From(from, offsets.needle));
    Injection_ColorBack_Sprite->setPosition(Offset_From(from, offsets.color_back));
    Injection_Color_Sprite->setPosition(Offset_From(from, offsets.color));
    Injection_Emoji_Sprite->setPosition(Offset_From(from, offsets.emoji));
    Injection_Tip_Sprite->setPosition(Offset_From(from, offsets.tip));
}

// Injection: carried by its plunger; set on the circle it waits for the medicine's colour picker.
void Hospital_View::Injection_Moved() {
    if (Overlaps(*Injection_Tip_Sprite, *Injection_Circle_Hint)) {
        Injection_Circle_Hint->setVisible(false);
        Tool_Active[Hospital_Tool::Injection] = false;
        Place_Injection(Injection_Circle_Hint->position(), L::Injection_From_Circle);
        InjectionColorDisplay();
        return;
    }
    Place_Injection(Touch_Point, L::Injection_From_Finger);
    Injection_Tip_Sprite->setVisible(false);
    Injection_Color_Sprite->setColor(Colour_Of(L::Medicine_Default));
}

// What a lift puts back, tool by tool in the drag order, whichever tool was readied: each tool's row says
// which pieces are parked, when they stay (on their target) and what extra step runs.
void Hospital_View::Put_Back_Every_Tool() {
    for (Hospital_Tool tool : Hospital_Tools::Drag_Test_Order) {
        const Hospital_Tools::Put_Back& step = Hospital_Tools::Rows[tool].put_back;
        const bool on_target = step.hit && Overlaps(*step.hit(*this), *step.target(*this));
        const bool put_back = !on_target && !(step.only_while_target_shown && !step.target(*this)->isVisible());
        if (step.has_button && (put_back || step.button_always)) Tool_Btn_Menu[tool]->setVisible(true);
        if (!put_back) continue;
        for (Hospital_Tools::Piece piece : step.pieces)
            if (piece) piece(*this)->setPosition(kParked);
        if (step.extra) (this->*step.extra)();
    }
}

// An unfinished heartbeat check is lost; the next drag starts from zero.
void Hospital_View::Stop_Heartbeat() {
    unschedule(Heartbeat_Key);
    Heartbeat_Count = 0;
    for (engine::Node* piece : {static_cast<engine::Node*>(Monitor_Sprite), static_cast<engine::Node*>(Heartbeat_Label)}) {
        piece->stopAllActions();
        piece->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, At(L::Heartbeat_Label_Rest)));
    }
}

// A drip that was not inserted: its stand slides back off the left edge.
void Hospital_View::Slide_Energy_Stand_Back() {
    for (const Stand_Piece& piece : Energy_Stand()) {
        piece.sprite->stopAllActions();
        piece.sprite->runAction(*engine::MoveTo::make(L::Tool_Slide_Time, At({L::Energy_Stand_Rest_X, piece.stand.y})));
    }
}
