// The hospital room's creation order, its shelf and paging, the patient and the eyes that follow the
// finger, the rotate controls, and leaving the room.

#include "game/rooms/hospital/Hospital_View.h"

#include <cmath>
#include <cstdio>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/ease.h"
#include "engine/core/touch_dispatcher.h"
#include "game/rooms/hospital/Hospital_Tools.h"
#include "game/shell/Globals.h"

namespace L = Hospital_Layout;

// Builds the hospital room, pages its tool shelf, draws the chosen patient and turns the eyes
// toward the finger. init creates the sprites and panels, with the tool buttons parked out of
// view, and only then shows page 1. A page button changes Shelf_Page through Turn_Page, which
// sends the tools away and has Button_Display drop in those of the new page. The tool table
// supplies each button's handler, and the layout table its picture, page and resting place.
// Pointers to patient parts and particle effects may be null, so code that uses them tests first.
bool Hospital_View::init() {
    // Back key and touches on, the window's scale, the background.
    Begin_Room_Frame("Hospital_Play_Bg.png");
    Pill_Index = 0;
    Next_Bandage_Tag = Current_Bandage_Tag = L::First_Bandage_Tag;

    Shelf_Sprite = Add_Sprite("Hospital_Play_Shelf.png", L::Shelf_Start, L::Shelf_Z);
    Create_All_Button();

    const auto prev = Add_Panel("Menu_Previous.png", [this](engine::MenuItem&) { PreviousAction(); },
                                L::Previous_Page_Button, L::Page_Button_Z);
    // Both halves are kept because they do different jobs: the item is dimmed and spun, while the
    // panel is enabled or disabled.
    Prev_Page_Btn = prev.item;
    Prev_Page_Btn_Menu = prev.menu;
    const auto next = Add_Panel("Menu_Next.png", [this](engine::MenuItem&) { NextAction(); }, L::Next_Page_Button,
                                L::Page_Button_Z);
    Next_Page_Btn = next.item;
    Next_Page_Btn_Menu = next.menu;

    Create_Character();
    Injury_Create_For_All_Button();
    Notification_Create_For_All_Button();
    EnergyBottleColorCreate();
    BandageColorCreate();
    InjectionColorCreate();
    PlasterColorCreate();

    schedule(Progress_Tick_Key, [this](float) { Injury_Remover_Counter(); }, L::Progress_Tick);
    // The room has no sound button of its own, so the sound switch changes no picture here.

    Shelf_Page = 1;
    // Uses the shelf sprite, both page buttons, the tool panels and the pills without null tests,
    // so it has to follow their creation.
    Button_Display(Shelf_Page);

    // The host calls, the analytics name, and last the leave button above everything.
    End_Room_Frame("Pavrelo_Hospital_View");
    return true;
}

engine::Sprite* Hospital_View::Add_Sprite(const std::string& image, L::Point at, int z) {
    return Add_Scaled_Sprite(image, {at.x, at.y}, z);
}

Menu_Item<MenuPanel> Hospital_View::Add_Panel(const std::string& image, engine::MenuItem::Callback handler, L::Point at,
                                              int z) {
    const Menu_Item<MenuPanel> added = Add_Menu_Item<MenuPanel>(image, image, std::move(handler), {at.x, at.y}, z);
    // The scale goes on the item, not on its panel. Turn_Page ends its animation at this same
    // scale, so the two must agree.
    added.item->setScale(Scale_X, Scale_Y);
    return added;
}

// Works on two levels: Enable_Disable_Button sets the enabled state of the panels, while
// Set_Menu_Touch adds or removes the touch handlers of the page and note panels alone.
void Hospital_View::Set_Room_Touch(bool on) {
    setTouchEnabled(on);
    Enable_Disable_Button(on);
    for (MenuPanel* menu : {Next_Page_Btn_Menu, Prev_Page_Btn_Menu, Note_Btn_Menu}) Set_Menu_Touch(menu, on);
}

void Hospital_View::Pop_In(engine::Node& node, double grow, double settle) {
    // Ends a pop still running, so that two animations do not pull at the scale together.
    node.stopAllActions();
    node.runAction(*engine::Sequence::make(engine::ScaleTo::make(grow, L::Pop_Scale * Mean_Scale()),
                                           engine::ScaleTo::make(settle, Scale_X, Scale_Y)));
}

// A null menu is ignored. Switching on registers only a menu that is running and has no handler
// yet, so repeated calls do not register it twice.
void Hospital_View::Set_Menu_Touch(engine::Menu* menu, bool on) {
    if (!menu) return;
    engine::TouchDispatcher& touches = engine::touches();
    if (!on) {
        touches.removeHandler(static_cast<engine::TargetedTouchHandler*>(menu));
    } else if (menu->isRunning() && !touches.hasHandler(static_cast<engine::TargetedTouchHandler*>(menu))) {
        touches.addTargetedHandler(menu, menu->touchPriority(), menu->swallowsTouches());
    }
}

std::string Hospital_View::Numbered(const char* pattern, int n) {
    // snprintf cuts a name longer than 63 characters instead of overrunning the buffer.
    // Pills_%d.png with 3 gives Pills_3.png.
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Compares bounding boxes, not pixels, so the empty corners of two pictures count as touching.
bool Hospital_View::Overlaps(const engine::Node& a, const engine::Node& b) {
    return a.boundingBox().intersects(b.boundingBox());
}

engine::Sprite* Hospital_View::Bandage_Piece(int tag) const {
    // Gives null both when no child has the tag and when the child that has it is not a sprite.
    return dynamic_cast<engine::Sprite*>(childByTag(tag));
}

// ---------------------------------------------------------------------------------------------------
// Shelf

void Hospital_View::Create_All_Button() {
    Dust_Plate_Sprite = Add_Sprite("Dustcontainer_Plate.png", L::Dust_Plate_Rest, L::Dust_Plate_Z);
    Dust_Plate_Sprite->setFlipX(true);

    for (const Hospital_Tools::Row& tool : Hospital_Tools::Rows) {
        const L::Tool_Row& row = L::Tools[static_cast<std::size_t>(tool.tool)];
        // The member pointer is captured by value, and the press calls it on this room.
        const auto handler = tool.button;
        const auto button = Add_Panel(row.button_image, [this, handler](engine::MenuItem&) { (this->*handler)(); },
                                      row.shelf, L::Tool_Button_Z);
        // Parked at its own shelf x, so Drop_In later has only the height to change.
        button.menu->setPosition(Point(row.shelf.x, L::Hidden_Y));
        Tool_Btn[static_cast<std::size_t>(tool.tool)] = button.item;
        Tool_Btn_Menu[static_cast<std::size_t>(tool.tool)] = button.menu;
    }

    const auto note = Add_Panel("Note_Btn.png", [this](engine::MenuItem&) { Btn_PatientDesiesNoteAction(); },
                                L::Note_Button_Start, L::Note_Button_Z);
    Note_Btn = note.item;
    Note_Btn_Menu = note.menu;
    // The note button drops in once, here. HideMenu and Button_Display leave its position alone,
    // so it stays put while pages turn.
    Drop_Note_Button();

    // Pictures are numbered from 1 and the array from 0, so Pill_Sprite[0] shows Pills_1.png.
    for (int p = 0; p < Pill_Count; ++p)
        Pill_Sprite[static_cast<std::size_t>(p)] = Add_Sprite(Numbered("Pills_%d.png", p + 1), {L::Pill_Start_X, L::Hidden_Y}, L::Pill_Z);
}

void Hospital_View::Drop_In(engine::Node& node, L::Point rest, double delay) {
    // Cancels the slide-out that HideMenu may have just started on this node; otherwise both moves
    // would run at once.
    node.stopAllActions();
    node.runAction(*engine::Sequence::make(
        engine::Delay::make(delay), engine::EaseBounceOut::make(engine::MoveTo::make(L::Drop_In_Time, At(rest)))));
}

void Hospital_View::Drop_Note_Button() {
    Note_Btn_Menu->stopAllActions();
    Note_Btn_Menu->runAction(*engine::Sequence::make(
        engine::Delay::make(L::Note_Button_Delay),
        engine::EaseBounceOut::make(engine::MoveTo::make(L::Note_Button_Drop_Time, At(L::Note_Button_Rest)))));
}

void Hospital_View::Hide_Tool_Panel(engine::Node& node, float x) {
    node.stopAllActions();
    // x comes from a node's position and is already at window scale, so only the hidden height is
    // converted through Point.
    node.runAction(*engine::MoveTo::make(L::Hide_Time, engine::Vec2{x, Point(0, L::Hidden_Y).y}));
}

void Hospital_View::Button_Display(int page) {
    // Both page buttons are first restored in full, so leaving the first or last page undoes its
    // dimming; the tests at the end dim again where needed.
    for (engine::MenuItemImage* item : {Prev_Page_Btn, Next_Page_Btn}) item->setOpacity(255);
    Prev_Page_Btn_Menu->setEnabled(true);
    Next_Page_Btn_Menu->setEnabled(true);

    // The shelf dips and bounces back.
    Shelf_Sprite->stopAllActions();
    // The dip and the rise are separate actions started together. The rise waits for its own
    // delay, not for the end of the dip, so the two layout times have to be tuned as a pair.
    Shelf_Sprite->runAction(*engine::MoveTo::make(L::Shelf_Dip_Time, At(L::Shelf_Dip)));
    Shelf_Sprite->runAction(*engine::Sequence::make(
        engine::Delay::make(L::Shelf_Rise_Delay),
        engine::EaseBounceOut::make(engine::MoveTo::make(L::Shelf_Rise_Time, At(L::Shelf_Rest)))));

    for (int t = 0; t < Tool_Count; ++t) {
        const L::Tool_Row& row = L::Tools[static_cast<std::size_t>(t)];
        // Tools of other pages are not touched here; they stay parked or go on with the slide
        // HideMenu gave them.
        if (row.page == page) Drop_In(*Tool_Btn_Menu[static_cast<std::size_t>(t)], row.shelf, row.delay);
    }
    if (page == L::Pill_Page)
        for (int p = 0; p < Pill_Count; ++p)
            Drop_In(*Pill_Sprite[static_cast<std::size_t>(p)], L::Pill_Rest[static_cast<std::size_t>(p)], L::Pill_Delay);

    if (page == 1) {
        Prev_Page_Btn->setOpacity(L::Dimmed_Opacity);
        Prev_Page_Btn_Menu->setEnabled(false);
    }
    if (page == L::Page_Count) {
        Next_Page_Btn->setOpacity(L::Dimmed_Opacity);
        Next_Page_Btn_Menu->setEnabled(false);
    }
}

void Hospital_View::HideMenu() {
    // Every panel is sent off whatever its page, each keeping its present x.
    for (MenuPanel* menu : Tool_Btn_Menu) Hide_Tool_Panel(*menu, menu->position().x);
    for (engine::Sprite* pill : Pill_Sprite) Hide_Tool_Panel(*pill, pill->position().x);
}

// The pressed page button shrinks away while turning half round, then grows back while finishing the
// turn; the shelf shows the page `step` away.
void Hospital_View::Turn_Page(engine::MenuItemImage& pressed, int step) {
    // The shrink and the first half turn last equally long, so growth begins just as the button
    // reaches zero size. The whole animation takes twice Page_Turn_Time.
    pressed.runAction(*engine::Spawn::make(
        engine::ScaleTo::make(L::Page_Turn_Time, 0.0f),
        engine::Sequence::make(engine::RotateTo::make(L::Page_Turn_Time, 180.0f),
                               engine::Spawn::make(engine::ScaleTo::make(L::Page_Turn_Time, Scale_X, Scale_Y),
                                                   engine::RotateTo::make(L::Page_Turn_Time, 360.0f)))));
    // Nothing is clamped here; the callers test the page range before passing -1 or +1.
    Shelf_Page += step;
    // The order matters: HideMenu sends everything away, then Button_Display replaces that move
    // for the new page's tools. Reversed, the new tools would be sent away too.
    HideMenu();
    Button_Display(Shelf_Page);
}

void Hospital_View::PreviousAction() {
    engine::audio().playEffect(Click_Sound);
    // The range test is needed besides the disabled button, because Enable_Disable_Button(true)
    // enables both page buttons on any page.
    if (Shelf_Page > 1) Turn_Page(*Prev_Page_Btn, -1);
}

void Hospital_View::NextAction() {
    engine::audio().playEffect(Click_Sound);
    if (Shelf_Page < L::Page_Count) Turn_Page(*Next_Page_Btn, +1);
}

void Hospital_View::Stop_All_Button_Action() {
    // A move follows the first set flag in drag order, so an old flag left on could win over the
    // tool readied next.
    Tool_Active.fill(false);
    for (engine::Sprite* hint : All_Hints()) hint->setVisible(false);
}

void Hospital_View::Enable_Disable_Button(bool enabled) {
    Next_Page_Btn_Menu->setEnabled(enabled);
    Prev_Page_Btn_Menu->setEnabled(enabled);
    for (MenuPanel* menu : Tool_Btn_Menu) menu->setEnabled(enabled);
    Note_Btn_Menu->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------------
// The patient

void Hospital_View::Create_Character() {
    const int patient = Patient_Selection_Global;
    // Patients are numbered from 1, so patient 1 uses row 0. A number out of range creates nothing
    // and leaves the patient's sprite pointers null.
    if (patient < 1 || patient > L::Patient_Count) return;
    const L::Patient_Row& row = L::Patients[static_cast<std::size_t>(patient - 1)];

    // Hair and picture are optional in the row; without them their pointers stay null.
    if (row.hair) Hair_Sprite = Add_Sprite(row.hair, row.hair_at, L::Hair_Z);
    if (row.picture) Char_Sprite = Add_Sprite(row.picture, L::Picture_Position, L::Picture_Z);
    Body_Sprite = Add_Sprite(row.body, row.body_at, L::Body_Z);
    Face_Sprite = Add_Sprite(row.face, row.face_at, L::Face_Z);
    const float mean = Mean_Scale();
    Left_Eyeball_Sprite = Add_Sprite(row.eyeball, row.left_eyeball, L::Eyeball_Z);
    // Replaces the separate x and y scales of Add_Sprite by a single one, so the eyeball is not
    // stretched into an oval that would show as it turns.
    Left_Eyeball_Sprite->setScale(mean);
    // Eye_Toward_Finger reads this flip back to choose its formula.
    Left_Eyeball_Sprite->setFlipX(row.left_mirrored);
    Right_Eyeball_Sprite = Add_Sprite(row.eyeball, row.right_eyeball, L::Eyeball_Z);
    Right_Eyeball_Sprite->setScale(mean);
    Right_Eyeball_Sprite->setFlipX(row.right_mirrored);

    const auto eye_image = [&row](int k) {
        char image[48];
        std::snprintf(image, sizeof image, "%s_Eye%d_Close.png", row.prefix, k);
        return std::string(image);
    };
    Eye_Blink_Sprite = Add_Sprite(eye_image(0), row.blink_at, L::Blink_Z);

    std::vector<std::string> blink;
    for (int k : L::Blink_Frames) blink.push_back(eye_image(k));
    Eye_Blink = Make_Looping_Frames(std::move(blink), L::Blink_Frame_Time, L::Blink_Rest);
    Eye_Blink_Sprite->runAction(*Eye_Blink.Forever);
}

// Maps the -180 to 180 range of atan2 onto 0 to 360: -90 becomes 270, while 45 stays 45. The two
// points play no part.
float Hospital_View::changingAngleAccordingToCoordinateSystem(engine::Vec2, engine::Vec2, float angle) const {
    if (angle >= -180.0f && angle < 0.0f) return angle + 360.0f;
    return angle;
}

void Hospital_View::Eye_Toward_Finger(engine::Sprite& eyeball) {
    // The eye has to turn about its centre, and position() must mean that centre for the direction
    // below.
    eyeball.setAnchor({0.5f, 0.5f});
    const engine::Vec2 d = Touch_Point - eyeball.position();
    // Converts radians to degrees. A finger exactly on the centre gives atan2(0, 0), which is 0,
    // so no special case is needed.
    float angle = static_cast<float>(std::atan2(d.y, d.x)) * 57.29578f;
    // With the finger straight above, angle is 90: a plain eyeball is turned by 10 - 90 = -80 and
    // a mirrored one by 170 - 90 = 80, and both look up.
    angle = changingAngleAccordingToCoordinateSystem(eyeball.position(), Touch_Point, angle);
    // The eyeball picture looks 10 degrees above the right; a clockwise turn of (10 - angle) points it at
    // the finger. A mirrored eyeball looks 10 degrees above the left, so it needs (170 - angle) to look
    // the same way as its partner.
    if (eyeball.flipX())
        eyeball.setRotation(180.0f - L::Eye_Turn_Offset - angle);
    else
        eyeball.setRotation(L::Eye_Turn_Offset - angle);
}

// The point passed in is ignored; the eyes follow Touch_Point, which is stored before the touch
// callbacks run.
void Hospital_View::EyeMove_Animation_Start(engine::Vec2) {
    if (!Left_Eyeball_Sprite || !Right_Eyeball_Sprite) return;
    Eye_Toward_Finger(*Left_Eyeball_Sprite);
    Eye_Toward_Finger(*Right_Eyeball_Sprite);
}

void Hospital_View::EyeMove_Animation_Stop() {
    for (engine::Sprite* eyeball : {Left_Eyeball_Sprite, Right_Eyeball_Sprite}) {
        // Each eye is tested alone, so the call does no harm when no patient was created.
        if (!eyeball) continue;
        eyeball->setAnchor({0.5f, 0.5f});
        eyeball->setRotation(0.0f);
    }
}

// ---------------------------------------------------------------------------------------------------
// Rotate controls: every frame while a finger rests on one.

void Hospital_View::Rotate_Selected_Bandage(float degrees) {
    engine::audio().playEffect(Click_Sound);
    // Tag 0 means that no piece is selected.
    if (Selected_Bandage_Tag == 0) return;
    // The tag is looked up on each call instead of keeping a pointer, so a piece that has left the
    // room is simply not found.
    if (engine::Node* piece = childByTag(Selected_Bandage_Tag)) piece->setRotation(piece->rotation() + degrees);
}

void Hospital_View::LeftRotateAction() { Rotate_Selected_Bandage(-L::Rotate_Step); }
void Hospital_View::RightRotateAction() { Rotate_Selected_Bandage(L::Rotate_Step); }

// ---------------------------------------------------------------------------------------------------
// Touches: the drags are in Hospital_Dragging.cpp; swipes do nothing here.

void Hospital_View::xtSwipeGesture(XTTouchDirection, float, float) {}

// ---------------------------------------------------------------------------------------------------
// Leaving

void Hospital_View::onExit() {
    // A scene change leaves no touch end for a finger still down, so the loops it started (heartbeat,
    // wound cleaning) and the rotate controls are stopped here.
    for (unsigned id : Looping_Effects) engine::audio().stopEffect(id);
    // Emptied so that a later exit does not stop the same ids again.
    Looping_Effects.clear();
    unschedule(Left_Rotate_Key);
    unschedule(Right_Rotate_Key);
    Room_Layer::onExit();
}

void Hospital_View::childRemoved(engine::Node* child) {
    // The loop variable is a reference to the array slot, so the assignment clears the stored
    // pointer and not a copy.
    for (engine::ParticleSystem*& effect : Completion_Effect)
        if (effect == child) effect = nullptr;
    // Each pointer is tested separately with no early return, so an effect held under more than
    // one of them is forgotten everywhere.
    if (Heartbeat_Particle == child) Heartbeat_Particle = nullptr;
    if (Effect_Particle == child) Effect_Particle = nullptr;
    Room_Layer::childRemoved(child);
}

void Hospital_View::LVL_Complete_Close() { Leave_For_Patient_Selection(); }
