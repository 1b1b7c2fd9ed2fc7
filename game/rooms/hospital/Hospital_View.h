#pragma once
// The hospital room: the patient with all sixteen ailments, the five-page tool shelf, the checklist card,
// the four colour pickers, the patient's faces and sounds, and the once-a-second progress tick that ends
// in the level-complete popup. The layout numbers are in Hospital_Layout.h. The room is one class split
// by concern over several files:
//   Hospital_View.cpp          creation order, shelf, paging, eyes, rotate controls, leaving
//   Hospital_Ailments.cpp      tool sprites, ailments, note sprites, hints and their per-patient places
//   Hospital_Progress.cpp      expressions, pending sounds, timed completions, progress tick, completion
//   Hospital_Tool_Buttons.cpp  the sixteen tool buttons, the pills and the checklist card
//   Hospital_Tools.h           the tool table: a row a tool, read by the buttons, the moves and the lift
//   Hospital_Pickers.cpp       the four colour pickers
//   Hospital_Dragging.cpp      the touch callbacks and the target tools' drags
//   Hospital_Medicine_Tools.cpp  the ailment and medicine tools' drags

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation.h"
#include "engine/core/label.h"
#include "engine/core/menu_item.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/Room_Layer.h"

using Hospital_Layout::Hospital_Tool;
using Hospital_Layout::Pending_Sound;
using Hospital_Layout::Treatment;

class Hospital_View : public Room<Hospital_View, "Hospital_View"> {
public:
    static constexpr int Tool_Count = Hospital_Layout::Hospital_Tool_Count;
    static constexpr int Splinter_Count = Hospital_Layout::Splinter_Count;
    static constexpr int Wound_Count = Hospital_Layout::Wound_Count;
    static constexpr int Pill_Count = Hospital_Layout::Pill_Count;
    static constexpr int Note_Mark_Count = Hospital_Layout::Note_Mark_Count;

    // One colour picker: a backdrop, a close button and a grid of thumbnails, each item alone in its panel.
    struct Colour_Picker {
        engine::MenuItemImage* Bg_Item = nullptr;
        MenuPanel* Bg_Menu = nullptr;
        engine::MenuItemImage* Close_Item = nullptr;
        MenuPanel* Close_Menu = nullptr;
        std::vector<engine::MenuItemImage*> Thumb_Items;
        std::vector<MenuPanel*> Thumb_Menus;
        int Next_Tag = 0;
        bool Open = false;  // between its open operation and its close
    };

    bool init();
    void onExit() override;
    // Forgets a completion effect that has left the room.
    void childRemoved(engine::Node* child) override;

    // --- Touches: the gesture layer's set forms; Touch_Point is kept before each runs ---
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesMoved;
    using XTLayer::xtTouchesEnded;
    void xtSwipeGesture(XTTouchDirection direction, float distance, float speed) override;
    // A touch's start: selecting, turning or taking off a laid bandage piece (true when that used the touch
    // up), then peeling a healed plaster.
    bool Bandage_Touch_Began();
    void Plaster_Peel_Touch_Began();
    // The branch of each tool's moves; xtTouchesMoved runs the one of the first readied tool in the drag
    // order of the tool table, after taking the leave button out of reach.
    void XRay_Moved();
    void Stethoscope_Moved();
    void BloodPressor_Moved();
    void Shock_Moved();
    void EnergyBottle_Moved();
    void Thermometer_Moved();
    void Plucker_Moved();
    void TakeBlood_Moved();
    void Cotton_Moved();
    void Bandages_Moved();
    void EyeDrop_Moved();
    void Injection_Moved();
    void Pills_Moved();
    void Plaster_Moved();
    void SirupBottle_Moved();
    void Tisue_Moved();
    // The lift: every tool put back in one fixed order, with the extra steps of some tools.
    void Put_Back_Every_Tool();
    void Stop_Heartbeat();
    void Slide_Energy_Stand_Back();
    void Drop_Held_Splinter();
    void Plate_Back();
    void Commit_Bandage();
    void Stop_Tissue_Wipe();
    void Drop_Pill();

    // --- Shelf, paging and the patient ---
    void Create_All_Button();
    void Create_Character();
    void Button_Display(int page);
    void HideMenu();
    void PreviousAction();
    void NextAction();
    void Stop_All_Button_Action();
    void Enable_Disable_Button(bool enabled);
    void EyeMove_Animation_Start(engine::Vec2 point);
    void EyeMove_Animation_Stop();
    float changingAngleAccordingToCoordinateSystem(engine::Vec2 from, engine::Vec2 to, float angle) const;

    // --- Tool buttons and the checklist card ---
    void Btn_XRayAction();
    void Btn_StethoscopeAction();
    void Btn_BloodPressorAction();
    void Btn_ShockAction();
    void Btn_EnergyBottleAction();
    void Btn_ThermometerAction();
    void Btn_PluckerAction();
    void Btn_TakeBloodAction();
    void Btn_CottonAction();
    void Btn_BandagesAction();
    void Btn_EyeDropAction();
    void Btn_InjectionAction();
    void Btn_PillsAction();
    void Btn_PlasterAction();
    void Btn_SirupBottleAction();
    void Btn_TisueAction();
    void Btn_PatientDesiesNoteAction();
    void PatientDesiesNote_Close_Action();
    // The common sequence of the tool handlers, for `tool`.
    void Ready_Tool(Hospital_Tool tool);
    // What differs between the presses (columns of the tool table): guards, preparations and hints.
    bool Drip_Attached() const;
    bool Plaster_On() const;
    void Prepare_Stethoscope();
    void Prepare_Energy_Bottle();
    void Prepare_Take_Blood();
    void Prepare_Cotton();
    void Prepare_Bandage();
    void Prepare_Injection();
    void Prepare_Sirup();
    void Prepare_Tisue();
    void Hint_Heartbeat();
    void Hint_Blood_Pressure();
    void Hint_Shock();
    void Hint_Energy();
    void Hint_Mouth();
    void Hint_Splinters();
    void Hint_Take_Blood();
    void Hint_Cotton();
    void Hint_Bandage();
    void Hint_Eyes();
    void Hint_Injection();
    void Hint_Hand_Cut();

    // --- Ailments and hints ---
    void Injury_Create_For_All_Button();
    void Injury_Position_For_All_Character();
    void Notification_Create_For_All_Button();
    void Notification_Position_For_All_Character();
    void Boy1_Notification_Create_Action();
    void Boy2_Notification_Create_Action();
    void Girl_Notification_Create_Action();
    void Santa_Notification_Create_Action();
    // A target hint shown: visible at opacity 255 (its pulse runs from creation).
    static void Show_Target(engine::Node& hint);
    // An arrow flashed: visible at opacity 255, then a 3 s fade-out.
    static void Flash_Arrow(engine::Node& arrow);
    // Every hint sprite, in creation order (targets and arrows).
    std::vector<engine::Sprite*> All_Hints() const;

    // --- Bandage pieces and the rotate controls ---
    void LeftRotateAction();
    void RightRotateAction();
    void Rotate_Controls_To(Hospital_Layout::Point left, Hospital_Layout::Point right);
    // The bandage piece with `tag`, or null.
    engine::Sprite* Bandage_Piece(int tag) const;

    // --- Colour pickers ---
    void EnergyBottleColorCreate();
    void EnergyBottleColorDisplay();
    void EnergyBottleColorSelectAction(engine::MenuItem& item);
    void EnergyBottleColorCloseAction();
    void BandageColorCreate();
    void BandageColorDisplay();
    void BandageColorAction(engine::MenuItem& item);
    void BandageColorCloseAction();
    void InjectionColorCreate();
    void InjectionColorDisplay();
    void InjectionColorAction(engine::MenuItem& item);
    void InjectionColorCloseAction();
    void PlasterColorCreate();
    void PlasterColorDisplay();
    void PlasterColorAction(engine::MenuItem& item);
    void PlasterColorCloseAction();

    // --- Reactions and progress ---
    void Normal_Expression();
    void Happy_Expression();
    void Sad_Expression();
    void Medicine_Expression();
    void RemoveSplinters_Expression();
    void Animation_Control();
    void Sound_Effect_Play_Action();
    void Display_Hearbeat_Count();
    void Thermometer_Display();
    void TakeBlood_Complete();
    void Injection_Complete();
    void Injury_Remover_Counter();
    // Shows the popup, switches the room's touches off for good and leaves for patient selection 5 s later.
    void LVL_Complete_Create();
    void LVL_Complete_Close();
    // Sets the treatment's done flag and, when it has a checklist line, turns its mark to the right mark.
    void Mark_Treatment_Done(Treatment treatment);
    // Marks a pending sound due (Sound_Effect_Play_Action plays it).
    void Mark_Sound(Pending_Sound sound) { Sound_Pending[sound] = true; }

    // --- Placing and switching, shared by the room's files ---
    // A sprite of `image` added at z, scaled (Scale_X, Scale_Y), at the design point `at`.
    engine::Sprite* Add_Sprite(const std::string& image, Hospital_Layout::Point at, int z);
    // A panel holding one image item (the same image normal and selected) scaled (Scale_X, Scale_Y) that
    // calls `handler`, at the design point `at` and z.
    Menu_Item<MenuPanel> Add_Panel(const std::string& image, engine::MenuItem::Callback handler,
                                   Hospital_Layout::Point at, int z);
    // A design point of the layout at this window's scale.
    engine::Vec2 At(Hospital_Layout::Point p) const { return Point(p.x, p.y); }
    // The point `offset` (design units) from `from` (layer point), at this window's scale.
    engine::Vec2 Offset_From(engine::Vec2 from, Hospital_Layout::Point offset) const;
    // Switches a menu's touch handling on or off, apart from its enabled state.
    void Set_Menu_Touch(engine::Menu* menu, bool on);
    // The drip stand's four sprites and where each stands while the drip runs.
    struct Stand_Piece {
        engine::Sprite* sprite;
        Hospital_Layout::Point stand;
    };
    std::array<Stand_Piece, 4> Energy_Stand() const;
    void Place_Injection(engine::Vec2 from, const Hospital_Layout::Injection_Offsets& offsets);
    // `pattern` with its one %d replaced by n.
    static std::string Numbered(const char* pattern, int n);
    static bool Overlaps(const engine::Node& a, const engine::Node& b);
    static engine::Color3B Colour_Of(Hospital_Layout::Colour c) { return {c.r, c.g, c.b}; }

    // --- Members: the shelf (Bg_Sprite is the room's) ---
    engine::Sprite* Shelf_Sprite = nullptr;
    // The sixteen tool buttons and their panels, indexed by Hospital_Tool; each also has its own name.
    std::array<engine::MenuItemImage*, Tool_Count> Tool_Btn{};
    std::array<MenuPanel*, Tool_Count> Tool_Btn_Menu{};
    engine::MenuItemImage*& XRay_Btn = Tool_Btn[Hospital_Layout::XRay];
    MenuPanel*& XRay_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::XRay];
    engine::MenuItemImage*& Stethoscope_Btn = Tool_Btn[Hospital_Layout::Stethoscope];
    MenuPanel*& Stethoscope_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Stethoscope];
    engine::MenuItemImage*& BloodPressor_Btn = Tool_Btn[Hospital_Layout::BloodPressor];
    MenuPanel*& BloodPressor_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::BloodPressor];
    engine::MenuItemImage*& Shock_Btn = Tool_Btn[Hospital_Layout::Shock];
    MenuPanel*& Shock_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Shock];
    engine::MenuItemImage*& EnergyBottle_Btn = Tool_Btn[Hospital_Layout::EnergyBottle];
    MenuPanel*& EnergyBottle_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::EnergyBottle];
    engine::MenuItemImage*& Thermometer_Btn = Tool_Btn[Hospital_Layout::Thermometer];
    MenuPanel*& Thermometer_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Thermometer];
    engine::MenuItemImage*& Plucker_Btn = Tool_Btn[Hospital_Layout::Plucker];
    MenuPanel*& Plucker_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Plucker];
    engine::MenuItemImage*& TakeBlood_Btn = Tool_Btn[Hospital_Layout::TakeBlood];
    MenuPanel*& TakeBlood_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::TakeBlood];
    engine::MenuItemImage*& Cotton_Btn = Tool_Btn[Hospital_Layout::Cotton];
    MenuPanel*& Cotton_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Cotton];
    engine::MenuItemImage*& Bandages_Btn = Tool_Btn[Hospital_Layout::Bandages];
    MenuPanel*& Bandages_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Bandages];
    engine::MenuItemImage*& EyeDrop_Btn = Tool_Btn[Hospital_Layout::EyeDrop];
    MenuPanel*& EyeDrop_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::EyeDrop];
    engine::MenuItemImage*& Injection_Btn = Tool_Btn[Hospital_Layout::Injection];
    MenuPanel*& Injection_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Injection];
    engine::MenuItemImage*& Pills_Btn = Tool_Btn[Hospital_Layout::Pills];
    MenuPanel*& Pills_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Pills];
    engine::MenuItemImage*& Plaster_Btn = Tool_Btn[Hospital_Layout::Plaster];
    MenuPanel*& Plaster_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Plaster];
    engine::MenuItemImage*& SirupBottle_Btn = Tool_Btn[Hospital_Layout::SirupBottle];
    MenuPanel*& SirupBottle_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::SirupBottle];
    engine::MenuItemImage*& Tisue_Btn = Tool_Btn[Hospital_Layout::Tisue];
    MenuPanel*& Tisue_Btn_Menu = Tool_Btn_Menu[Hospital_Layout::Tisue];
    std::array<bool, Tool_Count> Tool_Active{};
    engine::MenuItemImage* Note_Btn = nullptr;
    MenuPanel* Note_Btn_Menu = nullptr;
    engine::MenuItemImage* Next_Page_Btn = nullptr;
    MenuPanel* Next_Page_Btn_Menu = nullptr;
    engine::MenuItemImage* Prev_Page_Btn = nullptr;
    MenuPanel* Prev_Page_Btn_Menu = nullptr;
    int Shelf_Page = 0;
    engine::Sprite* Dust_Plate_Sprite = nullptr;
    std::array<engine::Sprite*, Pill_Count> Pill_Sprite{};
    int Pill_Index = 0;
    engine::Vec2 Pill_Home_Point;

    // --- Members: the patient ---
    engine::Sprite* Char_Sprite = nullptr;
    engine::Sprite* Hair_Sprite = nullptr;
    engine::Sprite* Body_Sprite = nullptr;
    engine::Sprite* Face_Sprite = nullptr;
    engine::Sprite* Left_Eyeball_Sprite = nullptr;
    engine::Sprite* Right_Eyeball_Sprite = nullptr;
    engine::Sprite* Eye_Blink_Sprite = nullptr;
    Looping_Frames Eye_Blink;

    // --- Members: tool sprites and their animations ---
    engine::Sprite* XRay_Blend_Sprite = nullptr;
    engine::Sprite* XRay_Frame_Sprite = nullptr;
    engine::Sprite* Stethoscope_Sprite = nullptr;
    engine::Sprite* Monitor_Sprite = nullptr;
    Looping_Frames Monitor;
    engine::Label* Heartbeat_Label = nullptr;
    engine::Sprite* BloodPressor_Sprite = nullptr;
    engine::Sprite* Shock_Sprite = nullptr;
    engine::Sprite* Shock_Light_Sprite = nullptr;
    std::shared_ptr<const engine::Animation> Shock_Light_Animation;
    std::unique_ptr<engine::Animate> Shock_Light_Animate;
    engine::Sprite* Energy_Pipe_Fix_Sprite = nullptr;
    engine::Sprite* Energy_Bottle_Sprite = nullptr;
    engine::Sprite* Energy_Fill_Sprite = nullptr;
    std::shared_ptr<const engine::Animation> Energy_Fill_Animation;
    std::unique_ptr<engine::Animate> Energy_Fill_Animate;
    engine::Sprite* Energy_Clipart_Sprite = nullptr;
    engine::Sprite* Energy_Pipe_Move_Sprite = nullptr;
    engine::Sprite* Energy_Needle_Sprite = nullptr;
    engine::Sprite* Thermometer_Sprite = nullptr;
    engine::Label* Thermometer_Label = nullptr;
    engine::Sprite* Plucker_Sprite = nullptr;
    engine::Sprite* Plucker_Tip_Sprite = nullptr;
    engine::Sprite* TakeBlood_Sprite = nullptr;
    std::shared_ptr<const engine::Animation> TakeBlood_Animation;
    std::unique_ptr<engine::Animate> TakeBlood_Animate;
    engine::Sprite* Cotton_Sprite = nullptr;
    engine::Sprite* Cotton_Wet_Sprite = nullptr;
    engine::Sprite* EyeDrop_Drop_Sprite = nullptr;
    engine::Sprite* EyeDrop_Bottle_Sprite = nullptr;
    engine::Sprite* EyeDrop_Drop2_Sprite = nullptr;
    engine::Sprite* Injection_Push_Sprite = nullptr;
    engine::Sprite* Injection_ColorBack_Sprite = nullptr;
    engine::Sprite* Injection_Color_Sprite = nullptr;
    engine::Sprite* Injection_Needle_Sprite = nullptr;
    engine::Sprite* Injection_Emoji_Sprite = nullptr;
    engine::Sprite* Injection_Tip_Sprite = nullptr;
    engine::Sprite* Plaster_Move_Sprite = nullptr;
    engine::Sprite* Plaster_Emoji_Sprite = nullptr;
    engine::Sprite* Tisue_Tip_Sprite = nullptr;
    engine::Sprite* Tisue_Sprite = nullptr;
    engine::Sprite* Sirup_Spoon_Sprite = nullptr;
    engine::Sprite* Sirup_Tip_Sprite = nullptr;

    // --- Members: ailments and the plucker's hold on them ---
    std::array<engine::Sprite*, Splinter_Count> Splinter_Sprite{};
    std::array<bool, Splinter_Count> Splinter_Removed{};
    bool Holding_Splinter = false;
    int Held_Splinter = 0;   // 0 none, else the splinter's number 1..7
    int Last_Splinter = 0;
    std::array<engine::Sprite*, Wound_Count> Wound_Sprite{};
    engine::Sprite* Left_Eye_Injury_Sprite = nullptr;
    engine::Sprite* Right_Eye_Injury_Sprite = nullptr;
    engine::Sprite* Hand_Cut_Sprite = nullptr;
    engine::Sprite* Hand_Plaster_Sprite = nullptr;
    int Hand_Cut_Side = 0;
    engine::Sprite* Nose_Drop_Sprite = nullptr;

    // --- Members: bandage pieces and the rotate controls ---
    engine::Sprite* Last_Bandage_Sprite = nullptr;
    int Next_Bandage_Tag = 0;
    int Current_Bandage_Tag = 0;
    int Selected_Bandage_Tag = 0;
    engine::Sprite* Rotate_Left_Sprite = nullptr;
    engine::Sprite* Rotate_Right_Sprite = nullptr;

    // --- Members: hints (8 targets, 25 arrows) ---
    engine::Sprite* HeartBeat_Target_Hint = nullptr;
    engine::Sprite* BloodPressure_Target_Hint = nullptr;
    std::array<engine::Sprite*, 2> Shock_Circle_Hint{};
    engine::Sprite* Energy_Circle_Hint = nullptr;
    engine::Sprite* Mouth_Circle_Hint = nullptr;
    engine::Sprite* TakeBlood_Circle_Hint = nullptr;
    engine::Sprite* Injection_Circle_Hint = nullptr;
    engine::Sprite* HeartBeat_Arrow_Hint = nullptr;
    engine::Sprite* BloodPressure_Arrow_Hint = nullptr;
    std::array<engine::Sprite*, 2> Shock_Arrow_Hint{};
    engine::Sprite* Energy_Arrow_Hint = nullptr;
    engine::Sprite* Mouth_Arrow_Hint = nullptr;
    std::array<engine::Sprite*, Splinter_Count> Splinter_Arrow_Hint{};
    engine::Sprite* TakeBlood_Arrow_Hint = nullptr;
    std::array<engine::Sprite*, Wound_Count> Wound_Arrow_Hint{};
    std::array<engine::Sprite*, 2> Eye_Arrow_Hint{};
    engine::Sprite* Injection_Arrow_Hint = nullptr;
    engine::Sprite* Hand_Cut_Arrow_Hint = nullptr;

    // --- Members: the checklist card and the colour pickers ---
    engine::Sprite* Note_Bg_Sprite = nullptr;
    engine::MenuItemImage* Note_Close_Btn = nullptr;
    MenuPanel* Note_Close_Btn_Menu = nullptr;
    std::array<engine::Sprite*, Note_Mark_Count> Note_Mark_Sprite{};
    Colour_Picker Energy_Picker;
    Colour_Picker Bandage_Picker;
    Colour_Picker Injection_Picker;
    Colour_Picker Plaster_Picker;

    // --- Members: reactions and progress ---
    Looping_Frames Face;
    bool Normal_Expression_On = false;
    bool Happy_Expression_On = false;
    bool Sad_Expression_On = false;
    bool Medicine_Expression_On = false;
    bool RemoveSplinters_Expression_On = false;
    std::array<bool, Hospital_Layout::Pending_Sound_Count> Sound_Pending{};
    std::array<bool, Hospital_Layout::Treatment_Count> Treatment_Done{};
    int Heartbeat_Count = 0;
    int Thermometer_Count = 0;
    std::array<int, Wound_Count> Wound_Heal_Count{};
    int Hand_Plaster_Count = 0;
    engine::ParticleSystem* Heartbeat_Particle = nullptr;
    engine::ParticleSystem* Effect_Particle = nullptr;
    // The completion effect of each treatment that has one, while it is in the room: a treatment done
    // again replaces its effect, and a finished effect leaves the room by itself.
    std::array<engine::ParticleSystem*, Hospital_Layout::Treatment_Count> Completion_Effect{};
    // Ids of the looped effects the room started; they are stopped when the room leaves the stage.
    std::vector<unsigned> Looping_Effects;
    int Touch_End_Count = 0;  // numbers the log line of each lift (an aid for placing the ailments)

private:
    // Keys of the room's schedules: scheduling a key again replaces its schedule; unscheduling it stops
    // the schedule wherever it was started.
    static constexpr const char* Progress_Tick_Key = "Injury_Remover_Counter";
    static constexpr const char* Heartbeat_Key = "Display_Hearbeat_Count";
    static constexpr const char* Thermometer_Key = "Thermometer_Display";
    static constexpr const char* TakeBlood_Key = "TakeBlood_Complete";
    static constexpr const char* Injection_Key = "Injection_Complete";
    static constexpr const char* Left_Rotate_Key = "LeftRotateAction";
    static constexpr const char* Right_Rotate_Key = "RightRotateAction";
    static constexpr const char* Face_Reset_Key = "Animation_Control";
    static constexpr const char* Level_Close_Key = "LVL_Complete_Close";
    static constexpr const char* Click_Sound = "BtnpressSound.mp3";

    // Shelf, paging and the patient.
    void Drop_In(engine::Node& node, Hospital_Layout::Point rest, double delay);
    void Hide_Tool_Panel(engine::Node& node, float x);
    void Turn_Page(engine::MenuItemImage& pressed, int step);
    void Drop_Note_Button();
    // The room's touches, the shelf's buttons and the page and note panels' touch handling, all on or off
    // together (a colour picker or the checklist card takes the touches meanwhile).
    void Set_Room_Touch(bool on);
    // Grows `node` to Pop_Scale times the mean scale in `grow` seconds, then settles it at (Scale_X, Scale_Y).
    void Pop_In(engine::Node& node, double grow, double settle);
    void Eye_Toward_Finger(engine::Sprite& eyeball);
    // A tool or ailment sprite made from its row; `copy` numbers the copies of a row kept in an array.
    engine::Sprite* Make_Sprite(const Hospital_Layout::Sprite_Row& row, std::size_t copy);
    // Hints, bandage pieces, the checklist card.
    engine::Sprite* Add_Hint(const char* image, int z);
    // The eight target hints in Hint_Target order.
    std::array<engine::Sprite*, Hospital_Layout::Hint_Target_Count> Hint_Target_Sprites() const;
    void Place_Hint_Targets(int row);
    void Place_Arrow(engine::Sprite& arrow, engine::Vec2 target, const Hospital_Layout::Arrow_Row& row);
    engine::Vec2 Arrow_Target_Point(const Hospital_Layout::Arrow_Row& row, int index) const;
    void Rotate_Selected_Bandage(float degrees);
    std::vector<engine::Node*> Note_Card_Items() const;
    // Colour pickers.
    void Create_Picker(Colour_Picker& picker, Hospital_Layout::Picker_Kind kind,
                       void (Hospital_View::*select)(engine::MenuItem&), void (Hospital_View::*close)());
    // The thumbnail's number (1-based) in the picker of `kind`.
    static int Thumbnail_Number(Hospital_Layout::Picker_Kind kind, const engine::MenuItem& item);
    void Open_Picker(Colour_Picker& picker);
    void Close_Picker(Colour_Picker& picker);
    // Reactions and progress.
    void Set_Expression(Hospital_Layout::Expression expression);
    void Pulse_Healed(engine::Node& cover, float peak);
};
