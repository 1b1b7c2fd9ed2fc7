#pragma once
// The hospital room's layout and tables: design points (768 x 1024, origin bottom left), z-orders, image
// names, delays and the step tables of healing and sounds. Data only, so that the room, the asset recipes
// that draw for it and the tests read the same rows. Nothing here depends on the engine.

#include <array>
#include <cstdint>

#include "game/shell/Design_Point.h"

namespace Hospital_Layout {

using Point = Design_Point;
struct Colour {
    std::uint8_t r, g, b;
};

// ---------------------------------------------------------------------------------------------------
// Shared enumerations of the room.

// The sixteen shelf tools, in the order their buttons are created (and Tool_Active is laid out).
enum Hospital_Tool : int {
    XRay, Stethoscope, BloodPressor, Shock, EnergyBottle, Thermometer, Plucker, TakeBlood,
    Cotton, Bandages, EyeDrop, Injection, Pills, Plaster, SirupBottle, Tisue,
    Hospital_Tool_Count
};

// The sixteen treatments of every hospital patient, in the order of Treatment_Done.
enum Treatment : int {
    XRay_Scan, Heartbeat_Check, Blood_Pressure_Check, Shock_Therapy, Energy_Drip, Fever_Check,
    Splinter_Removal, Blood_Sample, Wound_Cleaning, Wound_Bandage, Eye_Drops, Injection_Shot,
    Hand_Cut_Plaster, Runny_Nose, Pill_Dose, Syrup_Dose,
    Treatment_Count
};

// The thirteen sounds a treatment step can mark due, in the order of Sound_Pending.
enum Pending_Sound : int {
    Splinter_Drop_Sound, Heartbeat_Sound, Electro_Shock_Sound, Energy_Ouch_Sound, Fever_Sound,
    Splinter_Ouch_Sound, Wound_Cleaning_Sound, Bandaid_Sound, EyeDrops_Sound, Injection_Ouch_Sound,
    Blood_Sample_Ouch_Sound, Medicine_Sound, Plaster_Sound,
    Pending_Sound_Count
};

// ---------------------------------------------------------------------------------------------------
// Room frame, shelf and page buttons.

inline constexpr Point Background{384, 512};
inline constexpr Point Shelf_Start{384, -90};
inline constexpr Point Shelf_Dip{384, -100};   // reached in 0.3 s when a page is shown
inline constexpr Point Shelf_Rest{384, 90};    // then, after 0.3 s, a 0.7 s bounce back up
inline constexpr double Shelf_Dip_Time = 0.3;
inline constexpr double Shelf_Rise_Delay = 0.3;
inline constexpr double Shelf_Rise_Time = 0.7;
inline constexpr int Shelf_Z = 20;

inline constexpr Point Previous_Page_Button{40, 225};
inline constexpr Point Next_Page_Button{728, 225};
inline constexpr int Page_Button_Z = 8;
inline constexpr std::uint8_t Dimmed_Opacity = 50;   // the page button at an end of the shelf
inline constexpr int Page_Count = 5;

inline constexpr float Hidden_Y = -200;              // a hidden page's buttons and pills wait below
inline constexpr double Drop_In_Time = 1.0;          // a shown page's buttons bounce up in 1 s
inline constexpr double Hide_Time = 0.3;             // HideMenu slides them down in 0.3 s
inline constexpr int Tool_Button_Z = 20;

// The note button never pages: it drops in from the right once and stays.
inline constexpr Point Note_Button_Start{1000, 850};
inline constexpr Point Note_Button_Rest{670, 850};
inline constexpr double Note_Button_Delay = 1.0;
inline constexpr double Note_Button_Drop_Time = 1.0;
inline constexpr int Note_Button_Z = 20;

inline constexpr Point Dust_Plate_Rest{1000, 300};   // off the right edge until the plucker picks
inline constexpr Point Dust_Plate_Shown{650, 300};
inline constexpr int Dust_Plate_Z = 20;

// Paging animation of the pressed page button.
inline constexpr double Page_Turn_Time = 0.2;

// One row per Hospital_Tool: its button picture and where it rests on its page.
struct Tool_Row {
    const char* button_image;
    int page;
    Point shelf;
    double delay;  // seconds before the button drops in when its page is shown
};
inline constexpr std::array<Tool_Row, Hospital_Tool_Count> Tools = {{
    {"X-Ray_Btn.png", 1, {130, 65}, 0.7},
    {"Stethoscope_Btn.png", 1, {400, 90}, 1.0},
    {"BloodPressor_Btn.png", 1, {630, 75}, 1.3},
    {"Shock_Btn.png", 2, {130, 90}, 0.7},
    {"Energy_Bottle_Btn.png", 2, {400, 90}, 1.0},
    {"Thermometer_Btn.png", 2, {630, 90}, 1.3},
    {"Plucker_Btn.png", 3, {130, 75}, 0.7},
    {"Take_Blood_Btn.png", 3, {400, 90}, 1.0},
    {"Cotton_Btn.png", 3, {630, 75}, 1.3},
    {"Bandages_Btn.png", 4, {130, 75}, 0.7},
    {"Eye_Drop_Btn.png", 4, {400, 90}, 1.0},
    {"Injection_Btn.png", 4, {630, 75}, 1.3},
    {"Pills_Btn.png", 5, {500, 90}, 1.3},
    {"Plaster_Btn.png", 5, {100, 90}, 0.7},
    {"Sirup_Bottle_Btn.png", 5, {700, 90}, 1.6},
    {"Tisue_Btn.png", 5, {300, 90}, 1.0},
}};

// The six loose pills of page 5 ("Pills_%d.png", %d = 1..6).
inline constexpr int Pill_Count = 6;
inline constexpr std::array<Point, Pill_Count> Pill_Rest = {{
    {487, 33}, {512, 32}, {534, 30}, {582, 26}, {559, 62}, {574, 92},
}};
inline constexpr float Pill_Start_X = 500;  // where the pills wait before page 5 is first shown
inline constexpr int Pill_Page = 5;
inline constexpr double Pill_Delay = 1.3;
inline constexpr int Pill_Z = 50;

// ---------------------------------------------------------------------------------------------------
// The patient.

inline constexpr int Patient_Count = 4;
inline constexpr int Hair_Z = 1, Picture_Z = 1, Body_Z = 0, Face_Z = 0, Eyeball_Z = 2, Blink_Z = 2;
inline constexpr Point Picture_Position{384, 512};

// One row a patient (1 Boy1, 2 Boy2, 3 Girl, 4 Santa). A null image is a sprite the patient has not.
struct Patient_Row {
    const char* prefix;          // of the face, eye and expression images
    const char* hair;            // hair or cap
    Point hair_at;
    const char* picture;         // the front picture, over body and face
    const char* body;
    Point body_at;
    const char* face;            // the face shown first
    Point face_at;
    const char* eyeball;
    Point left_eyeball, right_eyeball;
    bool left_mirrored, right_mirrored;
    Point blink_at;              // the closed-eye overlay, where the face is
};
inline constexpr std::array<Patient_Row, Patient_Count> Patients = {{
    {"Boy1", "Boy1_Hair.png", {384, 735}, "Char1_Hospital.png", "Boy1_Body.png", {380, 387}, "Boy1_Sad_Face.png",
     {384, 735}, "Boy1_Eyeball.png", {338, 711}, {422, 711}, false, true, {384, 735}},
    {"Boy2", "Boy2_Hair.png", {384, 735}, "Char2_Hospital.png", "Boy2_Body.png", {394, 355}, "Boy2_Normal_Face.png",
     {384, 735}, "Boy2_Eyeball.png", {329, 712}, {446, 712}, true, false, {384, 735}},
    {"Girl", nullptr, {0, 0}, "Char3_Hospital.png", "Girl_Body.png", {380, 355}, "Girl_Sad_Face.png",
     {380, 700}, "Girl_Eyeball.png", {342, 688}, {422, 688}, true, false, {380, 700}},
    {"Santa", "Santa_Cap.png", {384, 670}, nullptr, "Santa_Body.png", {378, 340}, "Santa_Sad_Face.png",
     {384, 670}, "Santa_Eyeball.png", {345, 704}, {415, 704}, true, false, {384, 670}},
}};

// The blink loop: eight frames E0 E1 E2 E3 E3 E2 E1 E0 ("<prefix>_Eye%d_Close.png") of 0.1 s, then 5 s open.
inline constexpr std::array<int, 8> Blink_Frames = {0, 1, 2, 3, 3, 2, 1, 0};
inline constexpr double Blink_Frame_Time = 0.1;
inline constexpr double Blink_Rest = 5.0;

// Eye follow: rotation = Eye_Turn_Offset - angle to the finger (degrees, 0..360).
inline constexpr float Eye_Turn_Offset = 10;

// The drawing of each patient that the pictures share, beyond the room's places above: head, neck and
// body outline, arm lines and hands (where the hand cut lands), and the size of the hair picture.
struct Patient_Figure {
    float hair_w, hair_h;
    Point head_centre;
    float head_r;
    float eye_r;
    Point neck;
    float shoulder_y, waist_y, half_chest, half_waist;
    Point left_shoulder, left_hand, right_shoulder, right_hand;
    float arm_w;
};
inline constexpr std::array<Patient_Figure, Patient_Count> Figures = {{
    {340, 340, {384, 735}, 128, 26, {382, 612}, 600, 215, 95, 92, {300, 600}, {258, 385}, {468, 600}, {505, 390}, 58},
    {340, 340, {384, 728}, 140, 30, {390, 597}, 588, 200, 96, 92, {310, 588}, {268, 370}, {472, 588}, {517, 375}, 60},
    {340, 340, {380, 700}, 122, 26, {383, 588}, 578, 200, 90, 88, {302, 578}, {260, 375}, {463, 578}, {510, 375}, 56},
    {360, 480, {384, 688}, 112, 23, {380, 582}, 570, 190, 125, 140, {272, 565}, {222, 300}, {488, 565}, {542, 300}, 66},
}};

// ---------------------------------------------------------------------------------------------------
// Ailments, per patient.

inline constexpr int Splinter_Count = 7;
inline constexpr int Wound_Count = 7;
inline constexpr int Splinter_Z = 1, Wound_Z = 0, Eye_Injury_Z = 0, Hand_Cut_Z = 0, Hand_Plaster_Z = 50, Nose_Drop_Z = 0;
inline constexpr Point Nose_Drop_Anchor{0.5f, 0.8f};

// Splinter i shows "Craker%d.png" with %d = (i mod 4) + 1; wound i shows "Injury%d_Blood.png", %d = i + 1
// (the Splinter and Wound sprite rows below).
inline constexpr std::array<std::array<Point, Splinter_Count>, Patient_Count> Splinters = {{
    {{{280, 572}, {342, 310}, {466, 607}, {445, 292}, {314, 450}, {508, 449}, {434, 511}}},
    {{{341, 489}, {470, 572}, {460, 422}, {458, 240}, {289, 530}, {261, 410}, {378, 255}}},
    {{{314, 454}, {436, 440}, {476, 571}, {448, 310}, {327, 281}, {482, 403}, {343, 428}}},
    {{{270, 540}, {481, 530}, {545, 363}, {487, 366}, {266, 358}, {216, 370}, {289, 435}}},
}};
inline constexpr std::array<std::array<Point, Wound_Count>, Patient_Count> Wounds = {{
    {{{450, 580}, {424, 283}, {428, 497}, {345, 298}, {327, 432}, {335, 508}, {289, 553}}},
    {{{462, 546}, {445, 411}, {301, 510}, {345, 478}, {434, 235}, {364, 241}, {349, 438}}},
    {{{433, 414}, {468, 549}, {432, 302}, {337, 416}, {495, 384}, {335, 272}, {291, 533}}},
    {{{288, 420}, {532, 358}, {280, 522}, {465, 398}, {279, 341}, {444, 442}, {432, 319}}},
}};

// Eyes, hand and nose; side 0 and 1 are the two values of Hand_Cut_Side (side 1 is drawn mirrored).
struct Face_Ailments_Row {
    Point left_eye_injury, right_eye_injury;
    std::array<Point, 2> hand_cut;
    std::array<Point, 2> hand_plaster;
    Point nose_drop;
};
inline constexpr std::array<Face_Ailments_Row, Patient_Count> Face_Ailments = {{
    {{340, 710}, {419, 710}, {{{277, 495}, {480, 505}}}, {{{278, 506}, {483, 503}}}, {386, 678}},
    {{327, 711}, {445, 711}, {{{291, 460}, {494, 474}}}, {{{291, 468}, {496, 473}}}, {403, 649}},
    {{342, 687}, {422, 687}, {{{275, 475}, {484, 470}}}, {{{273, 473}, {483, 476}}}, {391, 656}},
    {{345, 705}, {415, 705}, {{{250, 440}, {505, 440}}}, {{{252, 442}, {507, 428}}}, {397, 672}},
}};

// ---------------------------------------------------------------------------------------------------
// Hint targets, per patient, and the arrows that bob toward them.

enum Hint_Target : int {
    HeartBeat_Target, BloodPressure_Target, Shock_Circle_0, Shock_Circle_1, Energy_Circle, Mouth_Circle,
    TakeBlood_Circle, Injection_Circle,
    Hint_Target_Count
};
inline constexpr std::array<std::array<Point, Hint_Target_Count>, Patient_Count> Hint_Targets = {{
    {{{415, 548}, {287, 534}, {340, 550}, {435, 550}, {258, 423}, {380, 648}, {501, 430}, {501, 430}}},
    {{{438, 513}, {490, 510}, {340, 515}, {435, 515}, {277, 391}, {392, 627}, {520, 406}, {520, 406}}},
    {{{419, 519}, {481, 504}, {340, 475}, {435, 475}, {257, 396}, {382, 627}, {506, 408}, {506, 408}}},
    {{{421, 492}, {262, 472}, {325, 485}, {420, 485}, {213, 326}, {380, 633}, {545, 320}, {545, 320}}},
}};
inline constexpr int Target_Hint_Z = 10, Circle_Hint_Z = 0, Arrow_Hint_Z = 10;
inline constexpr float Target_Pulse_Scale = 1.2f;   // x mean scale, 0.1 s each way
inline constexpr double Target_Pulse_Time = 0.1;
inline constexpr float Circle_Breathe_Scale = 0.7f; // x mean scale, 0.2 s each way
inline constexpr double Circle_Breathe_Time = 0.2;
inline constexpr double Arrow_Bob_Time = 1.0;       // each way
inline constexpr double Arrow_Flash_Fade = 3.0;     // a flashed arrow fades out in 3 s

// What an arrow points at.
enum class Arrow_Target { Hint, Splinter, Wound, Left_Eyeball, Right_Eyeball, Hand_Cut };
// How an arrow's horizontal offset is measured: plain screen units, W / 1024 or H / 1024 per unit.
// Vertical offsets are design units (times Scale_Y).
enum class Arrow_Unit { Screen, Width_1024, Height_1024 };
struct Arrow_Row {
    Arrow_Target target;
    int hint;                 // the Hint_Target, when target is Hint
    float rotation;
    Point rest, swing;        // offsets from the target
    Arrow_Unit x_unit;
};
inline constexpr Arrow_Row HeartBeat_Arrow{Arrow_Target::Hint, HeartBeat_Target, 90, {0, 75}, {0, 55}, Arrow_Unit::Screen};
inline constexpr Arrow_Row BloodPressure_Arrow{Arrow_Target::Hint, BloodPressure_Target, 0, {-65, 0}, {-85, 0}, Arrow_Unit::Width_1024};
inline constexpr std::array<Arrow_Row, 2> Shock_Arrows = {{
    {Arrow_Target::Hint, Shock_Circle_0, 90, {0, 75}, {0, 55}, Arrow_Unit::Screen},
    {Arrow_Target::Hint, Shock_Circle_1, 90, {0, 75}, {0, 55}, Arrow_Unit::Screen},
}};
inline constexpr Arrow_Row Energy_Arrow{Arrow_Target::Hint, Energy_Circle, 0, {-55, 0}, {-75, 0}, Arrow_Unit::Width_1024};
inline constexpr Arrow_Row Mouth_Arrow{Arrow_Target::Hint, Mouth_Circle, -90, {0, -33}, {0, -53}, Arrow_Unit::Screen};
inline constexpr Arrow_Row Splinter_Arrow{Arrow_Target::Splinter, 0, 90, {0, 70}, {0, 50}, Arrow_Unit::Screen};
inline constexpr Arrow_Row TakeBlood_Arrow{Arrow_Target::Hint, TakeBlood_Circle, -90, {0, -30}, {0, -50}, Arrow_Unit::Screen};
inline constexpr Arrow_Row Wound_Arrow{Arrow_Target::Wound, 0, 90, {0, 70}, {0, 50}, Arrow_Unit::Screen};
inline constexpr std::array<Arrow_Row, 2> Eye_Arrows = {{
    {Arrow_Target::Left_Eyeball, 0, 90, {0, 70}, {0, 50}, Arrow_Unit::Screen},
    {Arrow_Target::Right_Eyeball, 0, 90, {0, 70}, {0, 50}, Arrow_Unit::Screen},
}};
inline constexpr Arrow_Row Injection_Arrow{Arrow_Target::Hint, Injection_Circle, -90, {0, -30}, {0, -50}, Arrow_Unit::Screen};
inline constexpr Arrow_Row Hand_Cut_Arrow{Arrow_Target::Hand_Cut, 0, 0, {-70, 0}, {-90, 0}, Arrow_Unit::Height_1024};

// ---------------------------------------------------------------------------------------------------
// Tool and ailment sprites: their image, anchor, z, where they wait and how they are finished.

// A sprite's one touch after it is made.
enum class Finish { None, Invert_Blend, Mirrored, Transparent, Hidden, Shrunk };
// How the one %d of an image name is filled: the patient (1..4), the copy's number (copy + 1) or one of
// four pictures in turn (copy mod 4 + 1). A row kept in a member array makes one sprite a copy.
enum class Numbered { No, By_Patient, By_Copy, By_Copy_Of_4 };
struct Sprite_Row {
    const char* image;
    Point anchor;
    int z;
    bool parked;   // waits at the room kit's parked point; otherwise at the design point `at`
    Point at;
    Finish finish = Finish::None;
    Numbered numbered = Numbered::No;
};
inline constexpr Point Centre{0.5f, 0.5f};
inline constexpr Sprite_Row XRay_Blend{"XRay_Blend_Blue.png", Centre, 50, true, {}, Finish::Invert_Blend};
inline constexpr Sprite_Row XRay_Frame{"XRay_Frame.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Stethoscope_Move{"Stethoscope_Move.png", {0.5f, 0.9f}, 50, true, {}};
inline constexpr Sprite_Row Monitor{"Tv_Screen1_Anim.png", Centre, 100, false, {1000, 325}};
inline constexpr Sprite_Row BloodPressor_Move{"BloodPressor_Btn.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Shock_Move{"Shock_Move.png", {0.15f, 0.9f}, 50, true, {}};
inline constexpr Sprite_Row Shock_Light{"Shock_Electric_Light1.png", {0.15f, 0.9f}, 50, true, {}};
inline constexpr Sprite_Row Energy_Pipe_Fix{"Energy_Bottle_Pipe_Fix.png", Centre, 50, false, {-150, 365}};
inline constexpr Sprite_Row Energy_Bottle{"Energy_Bottle.png", Centre, 50, false, {-150, 570}};
inline constexpr Sprite_Row Energy_Fill{"Energy_Bottle1_Animation.png", Centre, 50, false, {-150, 523}};
inline constexpr Sprite_Row Energy_Clipart{"EnergyBottle0_Clipart.png", Centre, 50, false, {-150, 570}};
inline constexpr Sprite_Row Energy_Pipe_Move{"Energy_Bottle_Pipe_Move.png", {0.99f, 0.7f}, 50, true, {}};
inline constexpr Sprite_Row Energy_Needle{"Energy_Bottle_Needle0.png", {1, 0}, 50, true, {}};
inline constexpr Sprite_Row Thermometer_Move{"Thermometer_Move1.png", {0.15f, 0.9f}, 50, true, {}};
inline constexpr Sprite_Row Plucker_Move{"Plucker_Craker_Remover1.png", {0.5f, 1}, 50, true, {}};
inline constexpr Sprite_Row Plucker_Tip{"Craker_Intersect.png", Centre, 0, true, {}};
inline constexpr Sprite_Row TakeBlood_Move{"TakeBlood1_Animation.png", {1, 0}, 50, true, {}};
inline constexpr Sprite_Row Cotton_Pad{"Cotton1_Injury_Cleaner.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Cotton_Wet{"Cotton2_Injury_Cleaner.png", Centre, 50, true, {}, Finish::Transparent};
inline constexpr Sprite_Row EyeDrop_Drop{"EyeDrop_Drop_Move.png", Centre, 50, true, {}};
inline constexpr Sprite_Row EyeDrop_Bottle{"EyeDrop_Bottle_Move.png", Centre, 50, true, {}};
inline constexpr Sprite_Row EyeDrop_Drop2{"EyeDrop_Drop_Move.png", Centre, 50, true, {}, Finish::Mirrored};
inline constexpr Sprite_Row Injection_Push{"Injection_Push.png", {0.5f, 0}, 50, true, {}};
inline constexpr Sprite_Row Injection_ColorBack{"Injection_ColorBack.png", {0.5f, 0}, 50, true, {}};
inline constexpr Sprite_Row Injection_Color{"Injection_Color.png", {0.5f, 0}, 50, true, {}};
inline constexpr Sprite_Row Injection_Needle{"Injection_Niddle1.png", {0.5f, 0}, 50, true, {}};
inline constexpr Sprite_Row Injection_Emoji{"Injection0_Imoji.png", {0.5f, 0}, 50, true, {}};
inline constexpr Sprite_Row Injection_Tip{"Intersect_Point.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Plaster_Move{"Plaster_Move.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Plaster_Emoji{"Plaster_Imoji1.png", Centre, 51, true, {}};
inline constexpr Sprite_Row Tisue_Tip{"Tisue_Intersect.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Tisue_Move{"Tisue_Move.png", Centre, 50, true, {}};
inline constexpr Sprite_Row Sirup_Spoon{"Sirup_Spoon_Fill.png", {1, 0.5f}, 50, true, {}, Finish::Mirrored};
inline constexpr Sprite_Row Sirup_Tip{"Tisue_Intersect.png", Centre, 50, true, {}, Finish::Hidden};
// The ailments wait parked until Injury_Position_For_All_Character places them for the patient.
inline constexpr Sprite_Row Splinter{"Craker%d.png", Centre, Splinter_Z, true, {}, Finish::None, Numbered::By_Copy_Of_4};
inline constexpr Sprite_Row Wound{"Injury%d_Blood.png", Centre, Wound_Z, true, {}, Finish::None, Numbered::By_Copy};
inline constexpr Sprite_Row Eye_Injury{"%d_Eye_Injury.png", Centre, Eye_Injury_Z, true, {}, Finish::None,
                                       Numbered::By_Patient};
inline constexpr Sprite_Row Hand_Cut{"Plaster_Problem.png", Centre, Hand_Cut_Z, true, {}};
inline constexpr Sprite_Row Hand_Plaster{"%d_Hand_Plaster.png", Centre, Hand_Plaster_Z, true, {}, Finish::None,
                                         Numbered::By_Patient};
inline constexpr Sprite_Row Nose_Drop{"Nose_Drop.png", Nose_Drop_Anchor, Nose_Drop_Z, true, {}, Finish::Shrunk};

// Labels of the stethoscope monitor and the thermometer.
inline constexpr Point Heartbeat_Label_Rest{1000, 325};
inline constexpr int Heartbeat_Label_Z = 100;
inline constexpr float Heartbeat_Label_Size = 70;
inline constexpr Point Thermometer_Label_Rest{1000, 325};
inline constexpr int Thermometer_Label_Z = 55;
inline constexpr float Thermometer_Label_Size = 25;
inline constexpr float Thermometer_Label_Rotation = 45;

// Frame animations built with the tool sprites.
inline constexpr int Monitor_Frames = 29;           // "Tv_Screen%d_Anim.png", 1..29
inline constexpr double Monitor_Frame_Time = 0.1;
inline constexpr double Monitor_Rest = 0.5;
inline constexpr std::array<int, 6> Shock_Light_Frames = {0, 1, 0, 0, 1, 0};  // "Shock_Electric_Light%d.png"
inline constexpr double Shock_Light_Frame_Time = 0.1;
inline constexpr int Energy_Fill_Frames = 9;        // "Energy_Bottle%d_Animation.png", 1..9
inline constexpr double Energy_Fill_Frame_Time = 2.8;
inline constexpr int TakeBlood_First_Frame = 2, TakeBlood_Last_Frame = 18;  // "TakeBlood%d_Animation.png"
inline constexpr double TakeBlood_Frame_Time = 0.3;

// Where the tools go when their buttons ready them, and where the drip stand and monitor rest.
inline constexpr Point Monitor_Shown{620, 325};
inline constexpr Point Heartbeat_Label_Shown{535, 325};
inline constexpr double Tool_Slide_Time = 0.5;
inline constexpr float Energy_Stand_Rest_X = -150;
inline constexpr Point Energy_Pipe_Fix_Stand{45, 365};
inline constexpr Point Energy_Bottle_Stand{62, 570};   // bottle and clipart
inline constexpr Point Energy_Fill_Stand{90, 523};

// ---------------------------------------------------------------------------------------------------
// Dragging and the ailment and medicine tools. Offsets are design units from the point their name gives
// (the finger, a target, a tool), multiplied by Scale_X and Scale_Y before they are added.

// A control taken out of reach while a tool is dragged.
inline constexpr Point Out_Of_Reach{1e8f, 1e8f};

inline constexpr Point XRay_From_Finger{-150, 0};
inline constexpr Point Stethoscope_From_Target{-5, -65};  // where it stays once the heart is found
inline constexpr float Shock_Strip_Right = 230;            // the paddles never enter x <= this
inline constexpr Point Shock_From_Circle{55, 0};           // where they stay once both circles are hit
inline constexpr double Shock_Jolt_Time = 0.1;             // the room scales to 1.2 and back, each way
inline constexpr float Shock_Jolt_Scale = 1.2f;
inline constexpr float Energy_Follow_Left_Of = 480;        // the drip's needle follows only left of this
inline constexpr Point Energy_Needle_From_Circle{28, -40};
inline constexpr double Energy_Drip_Time = 25;             // the inserted drip stays this long
inline constexpr double Energy_Drip_Leave_Time = 0.1;
inline constexpr Point Energy_Needle_Gone{-10000, -10000};  // raw point, not scaled
inline constexpr Point Thermometer_Label_From_Finger{103, -103};
inline constexpr Point Thermometer_From_Circle{25, -10};
inline constexpr Point Thermometer_Label_From_Thermometer{95, -95};
inline constexpr Point TakeBlood_From_Circle{130, -175};

// The injection's six pieces: from the finger while it is carried, from its circle once it is set.
struct Injection_Offsets {
    Point push, needle, color_back, color, emoji, tip;
};
inline constexpr Injection_Offsets Injection_From_Finger{{0, -75}, {0, -150}, {0, -150}, {0, -85}, {0, -150}, {0, -150}};
inline constexpr Injection_Offsets Injection_From_Circle{{0, 75}, {0, 0}, {0, 0}, {0, 65}, {0, 0}, {0, 0}};

inline constexpr Point Plucker_Tip_From_Finger{0, -270};
inline constexpr Point Splinter_On_Plate{675, 300};
inline constexpr Point Splinter_Gone{1000, 300};            // off the right edge
inline constexpr int Held_Splinter_Z = 50;                  // a held splinter hangs above the patient
inline constexpr double Plate_Show_Time = 0.1, Plate_Leave_Time = 1.0;
inline constexpr double Splinter_Leave_Delay = 0.1, Splinter_Leave_Time = 0.5, Dropped_Splinter_Leave_Time = 1.0;

inline constexpr std::uint8_t Cotton_Step = 3;              // opacity the pad and a wound lose a move
inline constexpr std::uint8_t Cotton_Clean_Floor = 150;     // the pad fades wounds down to this, no further

inline constexpr Point EyeDrop_From_Finger{-65, -50};
inline constexpr float EyeDrop_Bottle_Rotation = -30;
inline constexpr Point EyeDrop_Fall_From_Injury{0, 20};
inline constexpr double EyeDrop_Fall_Time = 0.5, Eye_Injury_Fade_Time = 1.0;

inline constexpr double Plaster_Peel_Time = 1.0;

inline constexpr float Tisue_Wipe_Swing = 25;               // screen units either side of the drop, not scaled
inline constexpr int Tisue_Wipe_Times = 5;
inline constexpr double Tisue_Wipe_Time = 0.1;

inline constexpr Point Sirup_Tip_From_Finger{-140, -80};

inline constexpr double Pill_Swallow_Time = 0.5;

// ---------------------------------------------------------------------------------------------------
// The checklist card.

inline constexpr Point Note_Card{384, 512};
inline constexpr int Note_Z = 60;
inline constexpr Point Note_Close_Button{625, 835};
inline constexpr int Note_Mark_Count = 14;
struct Note_Mark_Row {
    Point at;
    Treatment treatment;
};
inline constexpr std::array<Note_Mark_Row, Note_Mark_Count> Note_Marks = {{
    {{315, 749}, Heartbeat_Check},
    {{315, 642}, Blood_Pressure_Check},
    {{315, 541}, Fever_Check},
    {{315, 437}, Shock_Therapy},
    {{315, 336}, Injection_Shot},
    {{315, 236}, Splinter_Removal},
    {{315, 126}, Energy_Drip},
    {{605, 746}, Wound_Bandage},
    {{605, 641}, Syrup_Dose},
    {{605, 539}, Hand_Cut_Plaster},
    {{605, 433}, Wound_Cleaning},
    {{605, 332}, Eye_Drops},
    {{605, 124}, Blood_Sample},
    {{605, 233}, Pill_Dose},
}};
// The mark of a treatment, or -1 for the two without a line (XRay_Scan, Runny_Nose).
constexpr int Note_Mark_Of(Treatment t) {
    for (int m = 0; m < Note_Mark_Count; ++m)
        if (Note_Marks[m].treatment == t) return m;
    return -1;
}
// What the card's picture draws around the marks, in design units while the card stands at Note_Card:
// its face, with a shade reaching in from the right and bottom edges; and each line, from its mark: the
// picture of the treatment, the treatment's word between it and the mark, the rule under them. A line's
// box holds all of these and the mark, clear of the shade.
struct Note_Box {
    float left, bottom, right, top;
};
inline constexpr Note_Box Note_Face{44, 56, 724, 845};
inline constexpr float Note_Shade_Depth = 16;
inline constexpr Note_Box Note_Line_From_Mark{-256, -40, 32, 40};
inline constexpr Point Note_Picture_From_Mark{-218, 0};
inline constexpr float Note_Picture_Size = 70;   // a square box
inline constexpr Point Note_Word_From_Mark{-104, 0};
inline constexpr float Note_Word_Width = 136;    // at most, between the picture and the mark
inline constexpr float Note_Rule_Below_Mark = 34;
inline constexpr float Pop_Scale = 1.2f;     // x mean scale: the card, its marks and close button pop in
inline constexpr double Note_Card_Pop_Time = 0.1, Note_Items_Pop_Time = 0.3, Pop_Settle_Time = 0.2;
inline constexpr double Note_Card_Close_Delay = 0.5, Close_Shrink_Time = 0.2;

// ---------------------------------------------------------------------------------------------------
// Pending sounds.

struct Pending_Sound_Row {
    const char* file;
    bool looped;
};
inline constexpr std::array<Pending_Sound_Row, Pending_Sound_Count> Pending_Sounds = {{
    {"Crack_Plate_Drop.mp3", false},
    {"HeartBeat.mp3", true},
    {"Electro_Shock.mp3", false},
    {"Ouch.mp3", false},
    {"Fever.mp3", false},
    {"Ouch.mp3", false},
    {"Injury_Remover.mp3", true},
    {"Bandaid.mp3", false},
    {"EyeDrops.mp3", false},
    {"Ouch.mp3", false},
    {"Ouch.mp3", false},
    {"Medicine.mp3", false},
    {"Plaster.mp3", false},
}};
// The order in which due sounds are played.
inline constexpr std::array<Pending_Sound, Pending_Sound_Count> Pending_Sound_Order = {{
    Heartbeat_Sound, Electro_Shock_Sound, Energy_Ouch_Sound, Fever_Sound, Splinter_Ouch_Sound, Splinter_Drop_Sound,
    Wound_Cleaning_Sound, Bandaid_Sound, EyeDrops_Sound, Injection_Ouch_Sound, Medicine_Sound, Plaster_Sound,
    Blood_Sample_Ouch_Sound,
}};

// ---------------------------------------------------------------------------------------------------
// Expressions: "<prefix>_<kind>_Face.png", one image shown for 1 s frames, repeated.

enum Expression : int { Normal, Happy, Sad, Medicine, RemoveSplinters, Expression_Count };
inline constexpr std::array<const char*, Expression_Count> Expression_Kinds = {
    "Normal", "Happy", "Sad", "Medicine", "RemoveSplinters"};
inline constexpr double Expression_Frame_Time = 1.0;
inline constexpr double Face_Reset_After = 5.0;   // Animation_Control, after every touch end

// ---------------------------------------------------------------------------------------------------
// Progress: the once-a-second tick, healing and the timed completions.

inline constexpr double Progress_Tick = 1.0;

struct Heal_Step {
    int count;
    std::uint8_t opacity;
};
// A wound under bandage pieces: one count per piece and second; healed at 20.
inline constexpr int Wound_Healed_Count = 20;
inline constexpr std::array<Heal_Step, 10> Wound_Heal_Steps = {{
    {2, 225}, {4, 200}, {6, 175}, {8, 150}, {10, 125}, {12, 100}, {14, 75}, {16, 50}, {18, 25}, {20, 0},
}};
// The cut under the plaster: one count a second; healed at 30, peelable above 29.
inline constexpr int Plaster_Healed_Count = 30;
inline constexpr int Plaster_Peel_Above = 29;
inline constexpr std::array<Heal_Step, 9> Plaster_Heal_Steps = {{
    {3, 225}, {6, 200}, {9, 175}, {12, 150}, {15, 125}, {18, 100}, {21, 75}, {24, 50}, {27, 25},
}};
inline constexpr double Healed_Pulse_Time = 0.3;
inline constexpr float Healed_Bandage_Pulse = 1.2f;   // x mean scale
inline constexpr float Healed_Plaster_Pulse = 1.1f;   // x mean scale

// Heartbeat: readings 70..74 while the count is 5 or less, done at the seventh call.
inline constexpr int Heartbeat_Last_Reading = 5;
inline constexpr int Heartbeat_Base = 70, Heartbeat_Spread = 5;
inline constexpr Point Heartbeat_Particle_At{625, 325};
// Temperature: readings 100..119 while the count is 3 or less, done at the fifth tick.
inline constexpr int Thermometer_Last_Reading = 3;
inline constexpr int Thermometer_Base = 100, Thermometer_Spread = 20;
inline constexpr Point Thermometer_Particle_At{460, 610};
inline constexpr double Thermometer_Leave_Delay = 1.0, Thermometer_Leave_Time = 0.1;
// Blood sample: done 5 s after contact.
inline constexpr double TakeBlood_Complete_After = 5.0;
inline constexpr Point TakeBlood_Particle_At{640, 325};
inline constexpr Point TakeBlood_Leave{1000, 325};
inline constexpr double TakeBlood_Leave_Delay = 0.3, TakeBlood_Leave_Time = 0.1;
// Injection: done 3 s after its colour picker closes; the particles stand 75 above the circle.
inline constexpr double Injection_Complete_After = 3.0;
inline constexpr float Injection_Particle_Above = 75;
inline constexpr int Completion_Particle_Z = 100;
// The level-complete popup leaves for patient selection this long after it opens.
inline constexpr double Level_Close_After = 5.0;

// ---------------------------------------------------------------------------------------------------
// Bandage pieces and the rotation controls.

inline constexpr int First_Bandage_Tag = 10000;
inline constexpr Point Rotate_Left_Rest{1000, 400}, Rotate_Right_Rest{1000, 300};
inline constexpr Point Rotate_Left_Shown{730, 400}, Rotate_Right_Shown{730, 300};
inline constexpr Point Rotate_Controls_Created{1000, 300};
inline constexpr int Rotate_Z = 0;
inline constexpr float Rotate_Step = 2;   // degrees a frame while a control is held
inline constexpr float Bandage_Floor_Y = 200;   // pieces never follow the finger below this
inline constexpr double Rotate_Slide_Time = 0.5;
inline constexpr double Bandage_Off_Time = 1.0;  // a healed piece leaves in 1 s when touched

// ---------------------------------------------------------------------------------------------------
// Colour pickers: one shape, four thumbnail sets.

inline constexpr int Picker_Z = 200;
inline constexpr Point Picker_Close{720, 35};
inline constexpr std::array<float, 4> Picker_Columns = {100, 290, 480, 670};
inline constexpr double Picker_Pop_Time = 0.3, Picker_Settle_Time = 0.2, Picker_Close_Time = 0.2;

enum Picker_Kind : int { Energy_Picker_Kind, Bandage_Picker_Kind, Injection_Picker_Kind, Plaster_Picker_Kind, Picker_Count };
struct Picker_Row {
    int thumbnails;
    const char* thumbnail_image;   // %d = 1..thumbnails
    int first_tag;                 // thumbnail n carries first_tag + n - 1
    int row_count;
    std::array<float, 5> rows;     // y of each grid row, from the top
};
inline constexpr std::array<Picker_Row, Picker_Count> Pickers = {{
    {12, "EnergyBottle%d_Color.png", 1001, 3, {800, 500, 200, 0, 0}},
    {20, "Bandaid_Color_Thumb%d.png", 2001, 5, {860, 680, 500, 320, 140}},
    {12, "InjectionColor%d_Thumb.png", 3001, 3, {800, 500, 200, 0, 0}},
    {20, "Plaster_Color_Thumb%d.png", 4001, 5, {860, 680, 500, 320, 140}},
}};
// The design point of thumbnail n (1-based) of a picker: four columns, filled row by row from the top.
constexpr Point Picker_Thumbnail(const Picker_Row& picker, int n) {
    return {Picker_Columns[static_cast<std::size_t>((n - 1) % 4)], picker.rows[static_cast<std::size_t>((n - 1) / 4)]};
}

// Drink and medicine colours (energy and injection pickers), thumbnail n = entry n - 1.
inline constexpr std::array<Colour, 12> Drink_Colours = {{
    {187, 33, 46}, {250, 167, 26}, {238, 56, 55}, {169, 207, 56}, {133, 80, 167}, {254, 194, 76},
    {157, 43, 45}, {160, 53, 92}, {253, 230, 100}, {220, 60, 25}, {209, 198, 4}, {251, 186, 61},
}};
// Plaster colours, thumbnail n = entry n - 1.
inline constexpr std::array<Colour, 20> Plaster_Colours = {{
    {245, 168, 51}, {62, 224, 38}, {222, 41, 37}, {245, 235, 51}, {222, 37, 146}, {170, 221, 36}, {254, 126, 41},
    {40, 187, 228}, {38, 223, 207}, {181, 39, 217}, {213, 205, 29}, {146, 146, 146}, {233, 149, 43}, {43, 132, 253},
    {75, 220, 159}, {227, 147, 40}, {242, 42, 122}, {227, 46, 42}, {230, 229, 58}, {225, 54, 136},
}};
inline constexpr Colour Drink_Default{55, 209, 253};       // the drip's colour until a choice is made
inline constexpr Colour Medicine_Default{70, 195, 205};    // the injection's colour set by its button
inline constexpr Colour No_Tint{255, 255, 255};

}  // namespace Hospital_Layout
