#pragma once
// The dentist room: the patient's wide-open mouth with eighteen teeth (nine upper, nine lower, each a stack
// of dirty, clean and decayed pictures) and a random set of problems on them (dirty and decayed teeth,
// green, yellow and black marks, germs, one broken tooth with a crack), the tongue, water in the mouth, a
// shelf of seven tools that slides up, two water tools at the screen edges, an X-ray lens and a hint
// picture. Each tool is used in one gesture: the finger picks it up, drags it over the mouth, and lifting
// the finger puts it home. The room has no completion rule; the player leaves by the leave button or the
// back key.
//
// The room is split by concern: Dentist_View.cpp builds the room and its shelf, Dentist_Mouth.cpp the
// teeth and their random problems, Dentist_Feedback.cpp the patient's reactions, sounds and hints,
// Dentist_Touch.cpp the three touch callbacks and the tools' work, Dentist_Teeth_Work.cpp pulling,
// replacing and mending teeth. Positions and sizes come from Dentist_Layout.h.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/animation.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/rooms/dentist/Dentist_Layout.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/Room_Layer.h"

enum Dentist_Tool : std::int32_t {
    ToothBrush = Dentist_Layout::ToothBrush,
    GermRemover = Dentist_Layout::GermRemover,
    GreenBrush = Dentist_Layout::GreenBrush,
    ToothCutter = Dentist_Layout::ToothCutter,
    YellowRemover = Dentist_Layout::YellowRemover,
    Drill = Dentist_Layout::Drill,
    ToothJoiner = Dentist_Layout::ToothJoiner,
    WaterShower = Dentist_Layout::WaterShower,
    WaterSaver = Dentist_Layout::WaterSaver,
};

class Dentist_View : public Room<Dentist_View, "Dentist_View"> {
public:
    using Teeth_Row = std::array<engine::Sprite*, Dentist_Layout::Teeth_Per_Row>;
    using Tool_Sprites = std::array<engine::Sprite*, Dentist_Layout::Tool_Slots>;
    // The layout row of a tool (the brush's for a number that is no tool).
    static const Dentist_Layout::Tool_Row& Tool_Row_Of(int tool);
    // A picture name with its number: Numbered("White_Teeth%d.png", 3) is "White_Teeth3.png".
    static std::string Numbered(const char* pattern, int n);
    // The same with the patient's number (Patient_Selection_Global).
    static std::string Patient_Picture(const char* pattern);
    // Whether the boxes of two sprites meet. A sprite at the parked place meets nothing: a finger taken
    // there must not find what was put away.
    static bool Meets(const engine::Sprite* a, const engine::Sprite* b);

    bool init();
    void onExit() override;
    void SetCharacterPosition();

    // Touch handling (Dentist_Touch.cpp).
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // The patient's feedback (Dentist_Feedback.cpp); scheduled and unscheduled by their own names.
    virtual void Get_Water_In_Mouth();
    virtual void Water_Out_From_Mouth();
    virtual void Remove_Black_Mark();
    virtual void hint();
    virtual void Play_My_All_Sounds();
    virtual void Eye_Animation_Normal();
    virtual void Eye_Animation_Cry();
    void tounge_animation();
    void EyeMove_Animation_Start(engine::Vec2 point);
    void EyeMove_Animation_Stop();
    static float changingAngleAccordingToCoordinateSystem(engine::Vec2 from, engine::Vec2 to, float angle);

    // Scheduling of the feedback steps under their own names.
    void Schedule_Blink(float every);
    void Start_Crying();  // the first qualifying move of a gesture: cry, the blink stops

    engine::Sprite* Shelf_Sprite = nullptr;
    engine::Sprite* Tongue_Sprite = nullptr;
    engine::Sprite* Teeth_Frame_Sprite = nullptr;
    engine::Sprite* Tongue_Loop_Sprite = nullptr;
    engine::Sprite* Water_Sprite = nullptr;
    std::int32_t Water_Level = 1;
    engine::Sprite* Body_Sprite = nullptr;
    engine::Sprite* Eyelash_Sprite = nullptr;
    engine::Sprite* Left_Eyeball_Sprite = nullptr;
    engine::Sprite* Right_Eyeball_Sprite = nullptr;
    engine::Sprite* Eyes_Open_Sprite = nullptr;
    engine::Sprite* Char_Sprite = nullptr;
    Teeth_Row Brown_Teeth_Up{}, Brown_Teeth_Down{}, Gray_Teeth_Up{}, Gray_Teeth_Down{}, White_Teeth_Up{},
        White_Teeth_Down{};
    Tool_Sprites Shelf_Tool{};
    Tool_Sprites Held_Tool{};
    engine::Sprite* Green_Brush_Tip = nullptr;
    engine::Sprite* Cutter_Tip = nullptr;
    engine::Sprite* Drill_Tip = nullptr;
    engine::Sprite* Joiner_Tip = nullptr;
    engine::Sprite* Yellow_Remover_Tip = nullptr;
    engine::Sprite* Brush_Tip = nullptr;
    engine::Sprite* Shower_Tip = nullptr;
    engine::Sprite* Saver_Tip = nullptr;
    engine::Sprite* Germ_Remover_Tip = nullptr;
    std::int32_t Current_Tool = 0;
    std::array<engine::Sprite*, Dentist_Layout::Yellow_Mark_Count> Yellow_Marks{};
    std::array<engine::Sprite*, Dentist_Layout::Yellow_Piece_Count> Yellow_Pieces{};
    std::array<engine::Sprite*, Dentist_Layout::Green_Mark_Count> Green_Marks{};
    std::array<engine::Sprite*, Dentist_Layout::Black_Mark_Count> Black_Marks{};
    std::int32_t Drilled_Mark = 0;
    std::array<engine::Sprite*, Dentist_Layout::Crack_Point_Count> Crack_Points{};
    std::int32_t Joiner_Step = 1;
    std::int32_t Broken_Tooth = 0;
    engine::Sprite* Replacement_Bg_Sprite = nullptr;
    std::array<engine::Sprite*, Dentist_Layout::Replacement_Count> Replacement_Teeth{};
    engine::Vec2 Replace_Point;
    engine::ParticleSystem* Water_Particles = nullptr;
    engine::Sprite* Shower_Hit_Area = nullptr;
    engine::Sprite* Saver_Hit_Area = nullptr;
    Teeth_Row Grab_Points_Up{}, Grab_Points_Down{};
    std::int32_t Pulled_Up = 0, Pulled_Down = 0;
    bool Cutter_Stopped = true;
    std::array<engine::Sprite*, Dentist_Layout::Germ_Count> Germs{};
    std::int32_t Cry_State = 1;
    engine::Sprite* Hint_Sprite = nullptr;
    bool Hint_Armed = true;
    engine::Sprite* XRay_Blend_Sprite = nullptr;
    engine::Sprite* XRay_Frame_Sprite = nullptr;
    std::int32_t XRay_Dragging = 0;
    bool Sound_Armed = true;

    // The pattern of each kind of mark this visit drew; one past the layout's last pattern places none.
    int Green_Pattern = 0, Yellow_Pattern = 0, Black_Pattern = 0;

private:
    // Room and shelf (Dentist_View.cpp).
    engine::Sprite* Add_Sprite(const std::string& image, Design_Point at, int z);
    engine::Sprite* Add_Parked(const std::string& image, int z);
    void Build_Face();
    void Build_Mouth_Parts();
    void Build_Tool(int tool);
    void Build_XRay();
    void Build_Chooser();
    void Build_Water_Tools();

    // Mouth and problems (Dentist_Mouth.cpp).
    void Build_Teeth_Rows(Teeth_Row& upper, Teeth_Row& lower, const char* image_pattern);
    void Draw_Clean_And_Decayed();
    void Build_Green_Marks();
    void Build_Yellow_Marks();
    void Build_Black_Marks();
    // Places the marks of pattern `drawn` of `patterns`; a draw past the last pattern places none.
    void Place_Marks(std::span<engine::Sprite* const> marks, std::span<const Dentist_Layout::Mark_Pattern> patterns,
                     int drawn);
    // Gives tooth n of a row the three pictures of its stack, each pattern numbered with n.
    void Set_Tooth_Pictures(bool upper, int n, const char* brown, const char* white, const char* gray);
    void Build_Crack();
    void Build_Grab_Points();
    void Build_Germs();
    engine::Vec2 Random_Tooth(bool upper);

    // Tools at work (Dentist_Touch.cpp, Dentist_Teeth_Work.cpp).
    // The point at a design-space offset from the finger, scaled to the frame.
    engine::Vec2 From_Touch(Design_Point offset) const;
    // The tool's hit sprite, a member named after the tool; `tool` is one of the nine.
    engine::Sprite*& Tip_Of(int tool);
    // Puts the tool's hit sprite at its working point, at the tool's offset from the finger.
    void Place_Tip(int tool);
    // Whether Touch_Point lies strictly inside a design-space region.
    bool Inside(const Dentist_Layout::Region& region) const;
    // Schedules `step` under `key` every `every` seconds unless it is already running: a finger that keeps
    // moving must not hold the timer back by restarting its period at every move.
    void Keep_Running(const char* key, float every, void (Dentist_View::*step)());
    void Hide_Chooser();
    void Shower_Step();
    void Saver_Step();
    void Brush_Step();
    void Germ_Remover_Step();
    void Green_Brush_Step();
    void Yellow_Remover_Step();
    void Drill_Step();
    void Cutter_Step();
    void Joiner_Step_Move();
    void Show_Chooser();
    void Replacement_Choice();
    void Replace_Tooth(bool upper, int tooth, int choice);
    void Touches_Ended();
    void Hide_Leave_Button();
    void Put_Tool_Home(int tool);
    void Play_Looping(const std::string& file);
    void Stop_All_Effects();

    std::shared_ptr<const engine::Animation> Cutter_Animation;
    // Looping effects this room started; they stop when the room leaves the stage.
    std::vector<unsigned> Looping_Effects;
};
