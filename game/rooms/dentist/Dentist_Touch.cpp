// The room's three touch callbacks. A tool is used in one gesture: the touch that begins on it picks it
// up, every move places its working point (a hidden hit sprite) at an offset from the finger and does the
// tool's work where that point meets a tooth, a mark, a germ or the crack, and the touch end puts every
// tool home. A touch that begins on the X-ray lens drags the lens.

#include <algorithm>
#include <span>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/random.h"
#include "game/rooms/dentist/Dentist_View.h"

namespace L = Dentist_Layout;

namespace {

constexpr engine::Vec2 kOutOfReach{100000000, 100000000};

std::uint8_t Raised(std::uint8_t opacity, int step) { return static_cast<std::uint8_t>(std::min(255, opacity + step)); }

// Lowers an opacity by `step`, down to 0 once it is at or below the floor.
std::uint8_t Faded(std::uint8_t opacity, int step) {
    if (opacity <= L::Fade_Floor) return 0;
    return static_cast<std::uint8_t>(std::max(0, opacity - step));
}

// Fades each of `sprites` that the tool's working point meets.
void Fade_Met(std::span<engine::Sprite* const> sprites, const engine::Sprite* tip, int step) {
    for (engine::Sprite* sprite : sprites)
        if (Dentist_View::Meets(sprite, tip)) sprite->setOpacity(Faded(sprite->opacity(), step));
}

}  // namespace

bool Dentist_View::Inside(const Dentist_Layout::Region& region) const {
    const float x = Touch_Point.x, y = Touch_Point.y;
    return x > region.left * Scale_X && x < region.right * Scale_X && y > region.bottom * Scale_Y &&
           y < region.top * Scale_Y;
}

// The gesture layer has stored the set's first touch in Touch_Point before each of these.

void Dentist_View::xtTouchesBegan(const engine::TouchSet&) {
    const int in_hand = Current_Tool;
    // Where shelf boxes overlap, the highest-numbered tool wins; the water tools are tested after them.
    for (int tool = 1; tool <= L::Shelf_Tool_Count; ++tool) {
        if (!Shelf_Tool[tool - 1]->boundingBox().contains(Touch_Point)) continue;
        Hide_Chooser();
        Current_Tool = tool;
    }
    if (Shower_Hit_Area->boundingBox().contains(Touch_Point)) Current_Tool = WaterShower;
    if (Saver_Hit_Area->boundingBox().contains(Touch_Point)) Current_Tool = WaterSaver;
    // A second finger that takes another tool: the one in the first hand goes home, or it would stay in
    // the air with its place on the shelf empty, since a touch end only puts the current tool back.
    if (in_hand != 0 && Current_Tool != in_hand) Put_Tool_Home(in_hand);
    Replacement_Choice();
    if (XRay_Blend_Sprite->boundingBox().contains(Touch_Point)) {
        XRay_Dragging = 1;
        // Caught again while it slides home: the slide stops, or it would pull the lens away from the finger.
        XRay_Blend_Sprite->stopAllActions();
        XRay_Frame_Sprite->stopAllActions();
    }
}

void Dentist_View::xtTouchesMoved(const engine::TouchSet&) {
    hint();
    Play_My_All_Sounds();
    EyeMove_Animation_Start(Touch_Point);

    engine::Sprite* held = Current_Tool >= 1 && Current_Tool <= L::Tool_Slots ? Held_Tool[Current_Tool - 1] : nullptr;
    const bool lifted = Touch_Point.y > L::Lift_Y * Scale_Y;
    if (lifted && held) {
        Shelf_Tool[Current_Tool - 1]->setVisible(false);
        held->setVisible(true);
        if (Current_Tool != WaterShower && Current_Tool != WaterSaver) held->setPosition(Touch_Point);
        if (Current_Tool == YellowRemover || Current_Tool == Drill || Current_Tool == ToothJoiner)
            held->setRotation(L::Held_Tilt);
    }

    switch (Current_Tool) {
        case WaterShower: Shower_Step(); break;
        case WaterSaver: Saver_Step(); break;
        case ToothBrush: Brush_Step(); break;
        case GermRemover: Germ_Remover_Step(); break;
        case GreenBrush: Green_Brush_Step(); break;
        case ToothCutter: Cutter_Step(); break;
        case YellowRemover: Yellow_Remover_Step(); break;
        case Drill: Drill_Step(); break;
        case ToothJoiner: Joiner_Step_Move(); break;
        default: break;
    }

    if (XRay_Dragging == 1) {
        Hide_Leave_Button();
        if (Touch_Point.y > L::Lens_Y * Scale_Y) {
            XRay_Blend_Sprite->setPosition(Touch_Point);
            XRay_Frame_Sprite->setPosition(Touch_Point);
        }
    }
}

void Dentist_View::xtTouchesEnded(const engine::TouchSet&) { Touches_Ended(); }

void Dentist_View::touchesCancelled(const engine::TouchSet& touches) {
    // A touch the system takes away ends the gesture like a lifted finger, so no tool stays in the air
    // and no sound keeps looping.
    if (touches.empty()) return;
    Keep_Touch_Point(touches);
    Touches_Ended();
}

void Dentist_View::Touches_Ended() {
    Leave_Btn_Menu->setPosition(Point(Leave_Button::Menu_Position));
    for (engine::Sprite* lens : {XRay_Blend_Sprite, XRay_Frame_Sprite}) {
        lens->stopAllActions();
        lens->runAction(*engine::MoveTo::make(L::XRay_Return, Point(L::XRay_Home)));
    }
    Show_Chooser();
    Put_Tool_Home(Current_Tool);
    Water_Particles->setPosition(kParked);
    Current_Tool = 0;
    unschedule("Get_Water_In_Mouth");
    unschedule("Water_Out_From_Mouth");
    Cry_State = 1;
    Schedule_Blink(L::Blink_Every);
    Eyelash_Sprite->stopAllActions();
    Eyelash_Sprite->setImage(Patient_Picture("Character%d_Eyelash.png"));
    Left_Eyeball_Sprite->setVisible(true);
    Right_Eyeball_Sprite->setVisible(true);
    Eyes_Open_Sprite->setVisible(true);
    XRay_Dragging = 0;
    Hint_Armed = true;
    Hint_Sprite->setVisible(false);
    Stop_All_Effects();
    Sound_Armed = true;
    EyeMove_Animation_Stop();
}

void Dentist_View::Put_Tool_Home(int tool) {
    if (tool < 1 || tool > L::Tool_Slots || !Held_Tool[tool - 1]) return;
    Shelf_Tool[tool - 1]->setVisible(true);
    Held_Tool[tool - 1]->setVisible(false);
    Held_Tool[tool - 1]->setPosition(kParked);
}

void Dentist_View::Hide_Leave_Button() { Leave_Btn_Menu->setPosition(kOutOfReach); }

engine::Vec2 Dentist_View::From_Touch(Design_Point offset) const {
    return Touch_Point + engine::Vec2{offset.x * Scale_X, offset.y * Scale_Y};
}

void Dentist_View::Place_Tip(int tool) { Tip_Of(tool)->setPosition(From_Touch(Tool_Row_Of(tool).tip_offset)); }

void Dentist_View::Keep_Running(const char* key, float every, void (Dentist_View::*step)()) {
    if (isScheduled(key)) return;
    schedule(key, [this, step](float) { (this->*step)(); }, every);
}

void Dentist_View::Shower_Step() {
    Hide_Leave_Button();
    if (Inside(L::Shower_Follow)) {
        Held_Tool[WaterShower - 1]->setPosition(Touch_Point);
        if (Inside(L::Shower_Spray)) {
            Water_Particles->setVisible(true);
            Water_Particles->setPosition(From_Touch(L::Spray_Offset));
            Place_Tip(WaterShower);
        } else {
            Water_Particles->setVisible(false);
            Shower_Tip->setPosition(kParked);
        }
    }
    if (Inside(L::Shower_Fill)) {
        Keep_Running("Get_Water_In_Mouth", L::Water_Tick, &Dentist_View::Get_Water_In_Mouth);
    } else {
        unschedule("Get_Water_In_Mouth");
    }
}

void Dentist_View::Saver_Step() {
    Hide_Leave_Button();
    if (Inside(L::Saver_Follow)) Held_Tool[WaterSaver - 1]->setPosition(Touch_Point);
    if (Inside(L::Saver_Drain)) {
        Keep_Running("Water_Out_From_Mouth", L::Water_Tick, &Dentist_View::Water_Out_From_Mouth);
    } else {
        unschedule("Water_Out_From_Mouth");
    }
}

void Dentist_View::Brush_Step() {
    Hide_Leave_Button();
    Place_Tip(ToothBrush);
    for (int n = 0; n < L::Teeth_Per_Row; ++n) {
        // Where the tip reaches both teeth of a number, only the upper one brightens.
        engine::Sprite* tooth = Meets(Brush_Tip, White_Teeth_Up[n])     ? White_Teeth_Up[n]
                                : Meets(Brush_Tip, White_Teeth_Down[n]) ? White_Teeth_Down[n]
                                                                        : nullptr;
        if (tooth && tooth->opacity() != 255) tooth->setOpacity(Raised(tooth->opacity(), L::Brush_Step));
    }
}

void Dentist_View::Germ_Remover_Step() {
    Hide_Leave_Button();
    Place_Tip(GermRemover);
    Fade_Met(Germs, Germ_Remover_Tip, L::Germ_Step);
}

void Dentist_View::Green_Brush_Step() {
    Hide_Leave_Button();
    Place_Tip(GreenBrush);
    Fade_Met(Green_Marks, Green_Brush_Tip, L::Green_Step);
}

void Dentist_View::Yellow_Remover_Step() {
    Hide_Leave_Button();
    Place_Tip(YellowRemover);
    for (engine::Sprite* mark : Yellow_Marks) {
        if (!Meets(mark, Yellow_Remover_Tip)) continue;
        if (mark->opacity() > L::Yellow_Burst_At) {
            mark->setOpacity(Faded(mark->opacity(), L::Yellow_Step));
            continue;
        }
        // The mark bursts into five chips that each fly off the bottom of the screen on a jump of its own.
        for (engine::Sprite* piece : Yellow_Pieces) {
            piece->setPosition(mark->position());
            const float x = static_cast<float>(engine::random().below(768));
            const float height = static_cast<float>(engine::random().below(400)) * Scale_Y;
            piece->runAction(*engine::JumpTo::make(L::Yellow_Piece_Jump, Point(x, -200), height, 1));
        }
        mark->setPosition(Point(L::Yellow_Gone));
        engine::audio().playEffect("Button_Sound].mp3");
    }
}

void Dentist_View::Drill_Step() {
    Hide_Leave_Button();
    Start_Crying();
    Place_Tip(Drill);
    for (int k = 1; k <= L::Black_Mark_Count; ++k) {
        if (!Meets(Black_Marks[k - 1], Drill_Tip)) continue;
        if (Sound_Armed) {
            Play_Looping("drill1.m4a");
            Sound_Armed = false;
        }
        Drilled_Mark = k;
        Keep_Running("Remove_Black_Mark", L::Drill_Tick, &Dentist_View::Remove_Black_Mark);
    }
}
