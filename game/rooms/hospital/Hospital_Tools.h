#pragma once
// The sixteen shelf tools, one row a tool: the button's handler, what a press readies (the pending sound,
// the guard, the preparation and the hints of Hospital_Tool_Buttons.cpp), the tool's place in the order a
// move looks for the readied tool, its move branch and what a lift puts back (Hospital_Dragging.cpp and
// Hospital_Medicine_Tools.cpp). A lift puts the tools back in the order a move tests them. Where the
// buttons stand on the shelf is Hospital_Layout::Tools.

#include <array>

#include "engine/core/node.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace Hospital_Tools {

using V = Hospital_View;
using namespace Hospital_Layout;

// A piece of a tool, read from the room when the lift runs.
using Piece = engine::Node* (*)(const V&);
template <auto Member>
engine::Node* Piece_Of(const V& room) {
    return room.*Member;
}

inline constexpr int No_Sound = -1;

// What a lift does for one tool: its pieces are parked and its button shown again, unless its hit piece
// still lies on its target (a treatment that outlives the drag: the inserted drip, the thermometer in the
// mouth, the syringe filling, the injection set for its picker); then the extra step runs.
struct Put_Back {
    std::array<Piece, 6> pieces{};
    Piece hit = nullptr;  // with its target: nothing is put back while they overlap
    Piece target = nullptr;
    void (V::*extra)() = nullptr;
    bool button_always = false;            // the button comes back even while the tool stays on target
    bool only_while_target_shown = false;  // nothing is put back once the target is hidden
    bool has_button = true;                // the pills' button never leaves the shelf
};

struct Row {
    Hospital_Tool tool;      // its flag in Tool_Active and its button in Tool_Btn_Menu
    void (V::*button)();     // the button's handler; all but the pills' run Ready_Tool
    int pending_sound;       // marked due by the press, or No_Sound
    bool (V::*guard)() const;  // when it holds, the press readies nothing
    void (V::*prepare)();
    void (V::*hints)();
    int drag_order;          // where a move tests the tool's flag (first set flag decides) and a lift puts it back
    void (V::*moved)();      // the move branch
    Put_Back put_back;
};

inline constexpr std::array<Row, Hospital_Tool_Count> Rows = {{
    {XRay, &V::Btn_XRayAction, No_Sound, nullptr, nullptr, nullptr,
     0, &V::XRay_Moved,
     {.pieces = {Piece_Of<&V::XRay_Frame_Sprite>, Piece_Of<&V::XRay_Blend_Sprite>}}},
    {Stethoscope, &V::Btn_StethoscopeAction, No_Sound, nullptr, &V::Prepare_Stethoscope, &V::Hint_Heartbeat,
     1, &V::Stethoscope_Moved,
     {.pieces = {Piece_Of<&V::Stethoscope_Sprite>}, .extra = &V::Stop_Heartbeat}},
    {BloodPressor, &V::Btn_BloodPressorAction, No_Sound, nullptr, nullptr, &V::Hint_Blood_Pressure,
     2, &V::BloodPressor_Moved,
     {.pieces = {Piece_Of<&V::BloodPressor_Sprite>}}},
    {Shock, &V::Btn_ShockAction, No_Sound, nullptr, nullptr, &V::Hint_Shock,
     3, &V::Shock_Moved,
     {.pieces = {Piece_Of<&V::Shock_Sprite>, Piece_Of<&V::Shock_Light_Sprite>}}},
    {EnergyBottle, &V::Btn_EnergyBottleAction, Energy_Ouch_Sound, &V::Drip_Attached, &V::Prepare_Energy_Bottle,
     &V::Hint_Energy,
     4, &V::EnergyBottle_Moved,
     {.pieces = {Piece_Of<&V::Energy_Pipe_Move_Sprite>, Piece_Of<&V::Energy_Needle_Sprite>},
      .hit = Piece_Of<&V::Energy_Needle_Sprite>, .target = Piece_Of<&V::Energy_Circle_Hint>,
      .extra = &V::Slide_Energy_Stand_Back, .button_always = true}},
    {Thermometer, &V::Btn_ThermometerAction, No_Sound, nullptr, nullptr, &V::Hint_Mouth,
     5, &V::Thermometer_Moved,
     {.pieces = {Piece_Of<&V::Thermometer_Sprite>, Piece_Of<&V::Thermometer_Label>},
      .hit = Piece_Of<&V::Thermometer_Sprite>, .target = Piece_Of<&V::Mouth_Circle_Hint>}},
    {Plucker, &V::Btn_PluckerAction, No_Sound, nullptr, nullptr, &V::Hint_Splinters,
     6, &V::Plucker_Moved,
     {.pieces = {Piece_Of<&V::Plucker_Sprite>, Piece_Of<&V::Plucker_Tip_Sprite>}, .extra = &V::Drop_Held_Splinter}},
    {TakeBlood, &V::Btn_TakeBloodAction, No_Sound, nullptr, &V::Prepare_Take_Blood, &V::Hint_Take_Blood,
     7, &V::TakeBlood_Moved,
     {.pieces = {Piece_Of<&V::TakeBlood_Sprite>},
      .hit = Piece_Of<&V::TakeBlood_Sprite>, .target = Piece_Of<&V::TakeBlood_Circle_Hint>}},
    {Cotton, &V::Btn_CottonAction, Wound_Cleaning_Sound, nullptr, &V::Prepare_Cotton, &V::Hint_Cotton,
     8, &V::Cotton_Moved,
     {.pieces = {Piece_Of<&V::Cotton_Sprite>, Piece_Of<&V::Cotton_Wet_Sprite>}, .extra = &V::Plate_Back}},
    {Bandages, &V::Btn_BandagesAction, No_Sound, nullptr, &V::Prepare_Bandage, &V::Hint_Bandage,
     9, &V::Bandages_Moved,
     {.extra = &V::Commit_Bandage}},
    {EyeDrop, &V::Btn_EyeDropAction, No_Sound, nullptr, nullptr, &V::Hint_Eyes,
     10, &V::EyeDrop_Moved,
     {.pieces = {Piece_Of<&V::EyeDrop_Bottle_Sprite>, Piece_Of<&V::EyeDrop_Drop_Sprite>}}},
    {Injection, &V::Btn_InjectionAction, No_Sound, nullptr, &V::Prepare_Injection, &V::Hint_Injection,
     11, &V::Injection_Moved,
     {.pieces = {Piece_Of<&V::Injection_Push_Sprite>, Piece_Of<&V::Injection_Needle_Sprite>,
                 Piece_Of<&V::Injection_ColorBack_Sprite>, Piece_Of<&V::Injection_Color_Sprite>,
                 Piece_Of<&V::Injection_Emoji_Sprite>, Piece_Of<&V::Injection_Tip_Sprite>},
      .hit = Piece_Of<&V::Injection_Tip_Sprite>, .target = Piece_Of<&V::Injection_Circle_Hint>,
      .only_while_target_shown = true}},
    {Pills, &V::Btn_PillsAction, No_Sound, nullptr, nullptr, nullptr,
     14, &V::Pills_Moved,
     {.extra = &V::Drop_Pill, .has_button = false}},
    {Plaster, &V::Btn_PlasterAction, No_Sound, &V::Plaster_On, nullptr, &V::Hint_Hand_Cut,
     12, &V::Plaster_Moved,
     {.pieces = {Piece_Of<&V::Plaster_Move_Sprite>}}},
    {SirupBottle, &V::Btn_SirupBottleAction, Fever_Sound, nullptr, &V::Prepare_Sirup, nullptr,
     15, &V::SirupBottle_Moved,
     {.pieces = {Piece_Of<&V::Sirup_Spoon_Sprite>, Piece_Of<&V::Sirup_Tip_Sprite>}}},
    {Tisue, &V::Btn_TisueAction, Fever_Sound, nullptr, &V::Prepare_Tisue, nullptr,
     13, &V::Tisue_Moved,
     {.pieces = {Piece_Of<&V::Tisue_Sprite>, Piece_Of<&V::Tisue_Tip_Sprite>}, .extra = &V::Stop_Tissue_Wipe}},
}};

// The tools in drag order: the order a move tests the flags and a lift puts the tools back.
constexpr std::array<Hospital_Tool, Hospital_Tool_Count> In_Drag_Order() {
    std::array<Hospital_Tool, Hospital_Tool_Count> order{};
    for (const Row& row : Rows) order[static_cast<std::size_t>(row.drag_order)] = row.tool;
    return order;
}
inline constexpr std::array<Hospital_Tool, Hospital_Tool_Count> Drag_Test_Order = In_Drag_Order();

constexpr bool Rows_Are_In_Tool_Order_And_Each_Has_Its_Own_Drag_Place() {
    std::array<bool, Hospital_Tool_Count> placed{};
    for (int t = 0; t < Hospital_Tool_Count; ++t) {
        const Row& row = Rows[static_cast<std::size_t>(t)];
        if (row.tool != t || row.drag_order < 0 || row.drag_order >= Hospital_Tool_Count) return false;
        if (placed[static_cast<std::size_t>(row.drag_order)]) return false;
        placed[static_cast<std::size_t>(row.drag_order)] = true;
    }
    return true;
}
static_assert(Rows_Are_In_Tool_Order_And_Each_Has_Its_Own_Drag_Place());

}  // namespace Hospital_Tools
