// The patient's feedback: the tongue twitch, blinking and crying, the water rising and falling, a drilled
// black mark fading away, each tool's looping sound and its hint picture. The timed steps are schedules
// of the layer under their own names, so the touch callbacks start and stop them by name.

#include <string>

#include "engine/core/actions.h"
#include "engine/core/animation.h"
#include "game/rooms/dentist/Dentist_View.h"
#include "game/shell/Globals.h"

namespace L = Dentist_Layout;

namespace {

// Looping sound of each tool, by tool - 1; null for a tool without one (the cutter, the drill, whose
// sound starts on a black mark, and the yellow remover, which only sounds when a mark bursts).
constexpr const char* kToolSounds[L::Tool_Slots] = {
    "Tooth Brush.m4a", "geams cleaner.mp3", "Green_Brush.m4a", nullptr,
    nullptr,           nullptr,             "cutting teeth joiner machien.mp3", nullptr,
    "Water_Shower.m4a", "Water Saver New.m4a",
};

// Hint picture of each tool, by tool - 1; none for the water tools.
constexpr const char* kToolHints[L::Tool_Slots] = {
    "hint8.png",      "Hint_Image7.png", "Hint_Image5.png", "Hint_Image2.png", "Hint_Image3.png",
    "Hint_Image6.png", "Hint_Image8.png", nullptr,          nullptr,           nullptr,
};

const char* Of_Tool(const char* const (&table)[L::Tool_Slots], int tool) {
    return tool >= 1 && tool <= L::Tool_Slots ? table[tool - 1] : nullptr;
}

bool Known_Patient() { return Patient_Selection_Global >= 1 && Patient_Selection_Global <= 4; }

}  // namespace

void Dentist_View::tounge_animation() {
    Tongue_Sprite->runAction(*engine::Sequence::make(
        engine::MoveTo::make(L::Tongue_Twitch_Time, Point(L::Tongue_Twitch)),
        engine::MoveTo::make(L::Tongue_Twitch_Time, Point(L::Tongue))));
}

void Dentist_View::Schedule_Blink(float every) {
    // Unscheduled first, so that the period starts again now.
    unschedule("Eye_Animation_Normal");
    schedule("Eye_Animation_Normal", [this](float) { Eye_Animation_Normal(); }, every);
}

void Dentist_View::Eye_Animation_Normal() {
    if (!Known_Patient()) return;
    engine::Animation blink;
    blink.delayPerFrame = L::Blink_Frame_Time;
    blink.frames = {Patient_Picture("Character%d_normal_eye2_ipad.png"), Patient_Picture("Character%d_normal_eye3_ipad.png"),
                    Patient_Picture("Character%d_normal_eye4_ipad.png"), Patient_Picture("Character%d_normal_eye3_ipad.png"),
                    Patient_Picture("Character%d_normal_eye2_ipad.png"), Patient_Picture("Character%d_Eyelash.png")};
    Eyelash_Sprite->stopAllActions();
    Eyelash_Sprite->runAction(*engine::Animate::make(std::make_shared<const engine::Animation>(std::move(blink))));
}

void Dentist_View::Eye_Animation_Cry() {
    if (!Known_Patient()) return;
    engine::Animation cry;
    cry.delayPerFrame = L::Cry_Frame_Time;
    cry.frames = {Patient_Picture("Character%d_cry_eye1_ipad.png"), Patient_Picture("Character%d_cry_eye2_ipad.png")};
    Eyelash_Sprite->runAction(
        *engine::RepeatForever::make(engine::Animate::make(std::make_shared<const engine::Animation>(std::move(cry)))));
    Eyes_Open_Sprite->setVisible(false);
    Left_Eyeball_Sprite->setVisible(false);
    Right_Eyeball_Sprite->setVisible(false);
}

void Dentist_View::Start_Crying() {
    if (Cry_State != 1 || Touch_Point.y <= L::Cry_Y * Scale_Y) return;
    Eye_Animation_Cry();
    unschedule("Eye_Animation_Normal");
    Cry_State = 2;
}

void Dentist_View::Get_Water_In_Mouth() {
    if (Water_Level > L::Water_Frames - 1) {
        unschedule("Get_Water_In_Mouth");
        return;
    }
    ++Water_Level;
    Water_Sprite->setImage(Numbered("water_ani%d.png", Water_Level));
}

void Dentist_View::Water_Out_From_Mouth() {
    if (Water_Level <= 0) {
        unschedule("Water_Out_From_Mouth");
        return;
    }
    --Water_Level;
    if (Water_Level == 0) Water_Level = 1;
    Water_Sprite->setImage(Numbered("water_ani%d.png", Water_Level));
}

void Dentist_View::Remove_Black_Mark() {
    if (Drilled_Mark < 1 || Drilled_Mark > L::Black_Mark_Count) {
        unschedule("Remove_Black_Mark");
        return;
    }
    engine::Sprite* mark = Black_Marks[Drilled_Mark - 1];
    if (mark->opacity() <= L::Fade_Floor) {
        mark->setOpacity(0);
        mark->setPosition(kParked);
        unschedule("Remove_Black_Mark");
        Stop_All_Effects();
        Sound_Armed = true;
    } else {
        mark->setOpacity(static_cast<std::uint8_t>(mark->opacity() - L::Drill_Step));
    }
}

void Dentist_View::Play_My_All_Sounds() {
    const char* sound = Of_Tool(kToolSounds, Current_Tool);
    if (!Sound_Armed || !sound) return;
    Play_Looping(sound);
    Sound_Armed = false;
}

void Dentist_View::hint() {
    const char* image = Of_Tool(kToolHints, Current_Tool);
    if (Touch_Point.y <= L::Hint_Y * Scale_Y || !Hint_Armed || !image) return;
    Hint_Sprite->setVisible(true);
    Hint_Sprite->setImage(image);
    Hint_Sprite->runAction(*engine::FadeIn::make(L::Hint_Fade_In));
    Hint_Armed = false;
}

float Dentist_View::changingAngleAccordingToCoordinateSystem(engine::Vec2, engine::Vec2, float angle) {
    if (angle >= 0.0f && angle <= 180.0f) return angle;
    if (angle >= -180.0f && angle < 0.0f) return angle + 360.0f;
    return angle;
}

void Dentist_View::EyeMove_Animation_Start(engine::Vec2) {
    if (!Known_Patient()) return;
    // The eyeballs are round irises centred on their sockets: they keep looking ahead while the finger
    // moves, and only their anchor is kept at the centre.
    for (engine::Sprite* eyeball : {Left_Eyeball_Sprite, Right_Eyeball_Sprite}) eyeball->setAnchor({0.5f, 0.5f});
}

void Dentist_View::EyeMove_Animation_Stop() {
    for (engine::Sprite* eyeball : {Left_Eyeball_Sprite, Right_Eyeball_Sprite}) {
        eyeball->setAnchor({0.5f, 0.5f});
        eyeball->setRotation(0.0f);
    }
}
