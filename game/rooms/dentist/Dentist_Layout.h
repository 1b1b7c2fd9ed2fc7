#pragma once
// Where everything of the dentist room stands, in design points (768 x 1024, origin bottom left), with its
// sizes and z-orders: data only, read by the room, by the asset recipes that draw for it and by the tests.
// Scales given as one number are multiples of the mean frame scale; everything else is scaled (Scale_X,
// Scale_Y).

#include "game/shell/Design_Point.h"

namespace Dentist_Layout {

// z-orders of the room's layer.
inline constexpr int Z_Face = 0;          // background, shelf, body, mouth parts, water
inline constexpr int Z_Eyes = 3;          // open eyes, eyeballs, eyelash
inline constexpr int Z_Picture = 4;       // the patient's picture over the face (patients 1 to 3)
inline constexpr int Z_Teeth = 10;
inline constexpr int Z_Green_Marks = 11;
inline constexpr int Z_Black_Marks = 12;  // black marks and crack points
inline constexpr int Z_Yellow_Marks = 13; // yellow marks and germs
inline constexpr int Z_Shelf_Tools = 15;  // shelf tools and the hint picture
inline constexpr int Z_XRay = 23;
inline constexpr int Z_Held_Tools = 25;   // in-hand tools and the water spray
inline constexpr int Z_Chooser_Bg = 28;
inline constexpr int Z_Chooser = 30;
inline constexpr int Z_Hidden = 50;       // hit sprites, hit areas, grab points, yellow chips

inline constexpr Design_Point Background{384, 512};
inline constexpr Design_Point Body{384, 512};
inline constexpr Design_Point Shelf_Start{384, -90};
inline constexpr Design_Point Shelf_Place{384, 90};
inline constexpr float Shelf_Slide = 1.0f;  // s, eased bounce-out
inline constexpr Design_Point Tongue{381, 431};
inline constexpr Design_Point Tongue_Twitch{381, 426};
inline constexpr float Tongue_Twitch_Time = 0.2f;  // s down, then the same back
inline constexpr Design_Point Teeth_Frame{383, 458};
inline constexpr Design_Point Tongue_Loop{383, 493};
inline constexpr int Tongue_Loop_Frames = 9;
inline constexpr float Tongue_Loop_Frame_Time = 0.15f;
inline constexpr Design_Point Water{382, 424};
inline constexpr int Water_Frames = 26;
inline constexpr Design_Point Hint{672, 440};
inline constexpr float Hint_Fade_In = 0.3f;
inline constexpr Design_Point XRay_Home{620, 850};
inline constexpr Design_Point XRay_Frame_Anchor{0.6f, 0.157f};  // fractions of the frame's size
inline constexpr float XRay_Scale = 0.8f;
inline constexpr float XRay_Return = 0.5f;  // s back home at a touch end
inline constexpr Design_Point Chooser_Bg{384, 512};

// Tools, numbered as the game numbers them (8 is unused). Shelf tools start at (shelf x, Tool_Start_Y)
// and slide to their shelf place after their delay.
inline constexpr int ToothBrush = 1, GermRemover = 2, GreenBrush = 3, ToothCutter = 4, YellowRemover = 5,
                     Drill = 6, ToothJoiner = 7, WaterShower = 9, WaterSaver = 10;
inline constexpr int Tool_Slots = 10;  // arrays indexed by tool - 1
inline constexpr float Tool_Start_Y = -130;
inline constexpr float Tool_Slide = 1.0f;  // s, eased bounce-out

struct Tool_Row {
    int tool;
    Design_Point place;        // shelf place, or the resting place of a water tool
    float delay;        // s before the slide; 0 for the water tools, which do not slide
    float rotation;     // of the resting sprite
    Design_Point held_anchor;  // anchor of the in-hand sprite (fractions of its size)
    float held_rotation;
    Design_Point tip_offset;   // working point from the finger
    float tip_scale;    // mean-scale multiple of the hit sprite; 0 = (Scale_X, Scale_Y)
};
inline constexpr Tool_Row Tools[] = {
    {ToothBrush, {50, 130}, 0.5f, 0, {0, 0}, 0, {30, 200}, 0},
    {GermRemover, {150, 130}, 1.0f, 0, {0, 0}, -45, {-125, 150}, 0},
    {GreenBrush, {240, 130}, 1.5f, 0, {0, 0}, 0, {15, 180}, 0.5f},
    {ToothCutter, {355, 130}, 2.0f, 0, {0.5f, 0}, 0, {0, 130}, 0},  // its tip: Cutter_Tip_* below
    {YellowRemover, {470, 130}, 2.5f, 0, {0.5f, 0}, 0, {-148, 120}, 0.3f},
    {Drill, {585, 130}, 3.0f, 0, {0.5f, 0}, 0, {-148, 120}, 0.3f},
    {ToothJoiner, {700, 130}, 3.5f, 0, {0.5f, 0}, 0, {-148, 145}, 0.2f},
    {WaterShower, {-20, 118}, 0, 25, {0.3f, 0.85f}, 0, {120, -86}, 0.5f},
    {WaterSaver, {762, 82}, 0, 0, {0.3f, 0.95f}, 0, {0, 0}, 0.5f},
};
inline constexpr int Shelf_Tool_Count = 7;  // the first seven rows
// The cutter's tip is a thin bar: scale-x Scale_X + 0.05 mean, scale-y Scale_Y - 0.9 mean.
inline constexpr float Cutter_Tip_Add_X = 0.05f, Cutter_Tip_Sub_Y = 0.9f;
inline constexpr float Cutter_Frame_Time = 0.3f;
inline constexpr float Cutter_Grab_Drop = 120;  // the cutter sits this far below a grabbed tooth's point
// Tools turned in the hand once above Lift_Y.
inline constexpr float Held_Tilt = -45;
inline constexpr Design_Point Shower_Hit_Area{32, 387};
inline constexpr Design_Point Saver_Hit_Area{705, 332};
inline constexpr float Saver_Hit_Area_Rotation = 90;
inline constexpr Design_Point Spray_Offset{120, 86};
inline constexpr float Spray_Scale = 0.2f;
inline constexpr int Spray_Particles = 2000;
inline constexpr float Spray_Life = 0.01f;

// Touch thresholds (design y): tools leave the shelf above Lift_Y, hints show above Hint_Y, the patient
// cries above Cry_Y, the lens moves only above Lens_Y.
inline constexpr float Lift_Y = 150, Hint_Y = 200, Cry_Y = 300, Lens_Y = 410;

// Open rectangles of the finger (strict bounds) for the water tools.
struct Region {
    float left, bottom, right, top;
};
inline constexpr Region Shower_Follow{-1e9f, -1e9f, 600, 550};  // x < 600 and y < 550
inline constexpr Region Shower_Spray{123, 301, 400, 470};
inline constexpr Region Shower_Fill{20, 350, 400, 550};
inline constexpr Region Saver_Follow{300, -1e9f, 1e9f, 550};    // x > 300 and y < 550
inline constexpr Region Saver_Drain{374, 456, 560, 550};
inline constexpr float Water_Tick = 0.2f;
inline constexpr float Drill_Tick = 0.05f;

// The eighteen teeth: tooth n (1..9) of a row is row n - 1. A pulled tooth's replacement gets the
// replacement scale; the clearing half-size bounds the marks that a replacement clears.
struct Tooth_Row {
    Design_Point upper, lower;
    float replacement_scale;
    float clear_upper, clear_lower;
};
inline constexpr int Teeth_Per_Row = 9;
inline constexpr Tooth_Row Teeth[Teeth_Per_Row] = {
    {{273, 484}, {273, 436}, 0.45f, 16, 16}, {{291, 493}, {291, 425}, 0.65f, 16, 16},
    {{316, 500}, {316, 419}, 0.8f, 22, 22},  {{348, 506}, {348, 411}, 0.95f, 26, 26},
    {{385, 505}, {385, 410}, 0.99f, 26, 26}, {{421, 505}, {421, 412}, 0.95f, 26, 26},
    {{454, 501}, {454, 418}, 0.8f, 22, 22},  {{478, 491}, {478, 427}, 0.65f, 22, 16},
    {{497, 482}, {497, 436}, 0.45f, 11, 16},
};
inline constexpr int Clean_Draws = 6;    // per row; a tooth drawn twice stays clean
inline constexpr int Decayed_Draws = 2;  // per row, on top of the clean ones
inline constexpr int Decay_Tint[3] = {65, 55, 54};
inline constexpr float Grab_Point_Scale = 0.7f;

// Marks: a pattern places some marks of a kind; the other marks of that kind stay parked.
struct Mark_Place {
    int mark;  // 1-based
    Design_Point at;
};
struct Mark_Pattern {
    int count;
    Mark_Place places[4];
};
inline constexpr int Green_Mark_Count = 5;
inline constexpr float Green_Mark_Scales[Green_Mark_Count] = {0.8f, 0.6f, 0.6f, 0.4f, 0.3f};
// Drawn with random & 7; patterns 6 and 7 place none.
inline constexpr Mark_Pattern Green_Patterns[] = {
    {3, {{1, {387, 404}}, {3, {455, 416}}, {4, {292, 495}}}},
    {2, {{4, {291, 421}}, {5, {478, 425}}}},
    {3, {{1, {423, 502}}, {2, {317, 417}}, {3, {455, 414}}}},
    {2, {{4, {478, 491}}, {5, {273, 433}}}},
    {3, {{1, {350, 506}}, {2, {424, 505}}, {3, {315, 416}}}},
    {2, {{2, {316, 415}}, {5, {496, 481}}}},
};
inline constexpr int Yellow_Mark_Count = 4;
inline constexpr float Yellow_Mark_Scale = 0.9f;
inline constexpr int Yellow_Piece_Count = 5;
inline constexpr float Yellow_Piece_Jump = 1.5f;  // s, to (random mod 768, -200), height random mod 400
inline constexpr Design_Point Yellow_Gone{5465465, 10000};
// Drawn with random & 7; pattern 7 places none.
inline constexpr Mark_Pattern Yellow_Patterns[] = {
    {4, {{1, {442, 501}}, {2, {405, 407}}, {3, {319, 499}}, {4, {453, 416}}}},
    {4, {{1, {470, 423}}, {2, {367, 409}}, {3, {454, 501}}, {4, {292, 422}}}},
    {2, {{1, {332, 413}}, {2, {365, 505}}}},
    {2, {{1, {302, 498}}, {2, {437, 501}}}},
    {2, {{3, {456, 416}}, {4, {385, 511}}}},
    {2, {{3, {455, 501}}, {4, {377, 400}}}},
    {2, {{3, {454, 501}}, {4, {292, 422}}}},
};
inline constexpr int Black_Mark_Count = 6;  // marks 5 and 6 are never placed
inline constexpr int Black_Pattern_Draw = 7;  // random mod 7; patterns 5 and 6 place none
inline constexpr Mark_Pattern Black_Patterns[] = {
    {4, {{1, {345, 404}}, {2, {348, 505}}, {3, {454, 411}}, {4, {315, 417}}}},
    {2, {{1, {421, 507}}, {2, {318, 499}}}},
    {2, {{3, {426, 400}}, {4, {385, 517}}}},
    {2, {{1, {480, 492}}, {2, {292, 492}}}},
    {2, {{3, {455, 413}}, {4, {349, 510}}}},
};

// The broken tooth, drawn with random mod 6: row 0 upper, 1 lower; its six crack points in tracing order.
struct Broken_Row {
    int row;
    int tooth;
    Design_Point crack[6];
};
inline constexpr int Crack_Point_Count = 6;
inline constexpr float Crack_Point_Scale = 0.6f;
inline constexpr Broken_Row Broken_Teeth[] = {
    {0, 4, {{335, 493}, {342, 492}, {346, 496}, {351, 495}, {353, 492}, {359, 490}}},
    {0, 5, {{378, 487}, {379, 496}, {381, 504}, {387, 503}, {390, 497}, {395, 491}}},
    {0, 6, {{406, 496}, {414, 498}, {419, 495}, {426, 496}, {432, 498}, {437, 497}}},
    {1, 4, {{334, 421}, {340, 422}, {345, 419}, {352, 419}, {355, 423}, {360, 424}}},
    {1, 5, {{374, 428}, {376, 419}, {377, 409}, {385, 405}, {389, 413}, {394, 424}}},
    {1, 6, {{404, 419}, {410, 417}, {418, 417}, {426, 420}, {432, 420}, {437, 419}}},
};

// Germs: 1, 5 and 6 sit on a random tooth and wiggle; 2 to 4 stay parked.
inline constexpr int Germ_Count = 6;
inline constexpr int Germ_Frames_First = 2, Germ_Frames_Last = 20;
inline constexpr float Germ_Frame_Time = 0.05f;

// The replacement chooser, choice k = 1..8 at row k - 1.
inline constexpr int Replacement_Count = 8;
inline constexpr Design_Point Chooser[Replacement_Count] = {{285, 699}, {463, 699}, {285, 580}, {463, 580},
                                                     {285, 460}, {463, 460}, {285, 340}, {463, 340}};

// Counts of the tools' work per meeting move.
inline constexpr int Brush_Step = 5;       // white opacity up
inline constexpr int Germ_Step = 2;        // germ opacity down
inline constexpr int Green_Step = 5;       // green mark opacity down
inline constexpr int Yellow_Step = 2;      // yellow mark opacity down
inline constexpr int Yellow_Burst_At = 150;  // a yellow mark at or below this opacity bursts
inline constexpr int Drill_Step = 5;       // black mark opacity down per drill tick
inline constexpr int Fade_Floor = 2;       // at or below this, a fading opacity becomes 0

// The patient's face in this room, by patient (1 Boy1, 2 Boy2, 3 Girl, 4 Santa, row n - 1): the open
// eyes, the eyelash, the two eyeballs and the eyes' drawn radius. Only patients 1 to 3 have a picture.
struct Eye_Row {
    Design_Point open_eyes, eyelash, left_eyeball, right_eyeball;
    float eye_radius;
};
inline constexpr Eye_Row Eyes[4] = {
    {{392, 613}, {392, 613}, {274, 614}, {497, 616}, 56},
    {{389, 610}, {389, 610}, {275, 614}, {507, 616}, 58},
    {{387, 654}, {389, 654}, {283, 645}, {493, 645}, 54},
    {{399, 689}, {399, 689}, {319, 666}, {479, 662}, 46},
};
inline constexpr float Blink_Start = 3, Blink_Every = 5;  // s: from creation, then after each touch end
inline constexpr float Blink_Frame_Time = 0.08f, Cry_Frame_Time = 0.05f;
inline constexpr float Tongue_Every = 5;

}  // namespace Dentist_Layout
