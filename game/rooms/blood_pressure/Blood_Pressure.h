#pragma once
// The blood-pressure check, pushed over the hospital room: the patient wears a cuff; holding the pump
// button swells the cuff and shows a new reading with its verdict every second while a count runs from
// 5 to 0, then the level-complete popup opens. The back button pops back to the hospital room; the back
// key leaves for patient selection. The layer takes whole touch sets itself: no gesture recognition here.

#include <array>
#include <memory>

#include "engine/core/label.h"
#include "engine/core/menu_item.h"
#include "engine/core/sprite.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Room_Layer.h"

// The room has no leave button of its own: its back button pops, and the room's background is the
// hospital's.
class Blood_Pressure : public Room<Blood_Pressure, "Blood_Pressure"> {
public:
    struct Patient_Images {
        const char* character;
        const char* belt;  // placed at the patient's row of Blood_Pressure_Layout::Belt
    };
    // Indexed by Patient_Selection_Global - 1.
    static const std::array<Patient_Images, 4> Patients;

    struct Verdict {
        float below;  // readings below this value (and not below the row before) get this verdict
        const char* text;
        engine::Color3B colour;
    };
    static const std::array<Verdict, 3> Verdicts;
    static const Verdict& Verdict_Of(float reading);

    bool init();
    void keyBackClicked() override;
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    void Blood_Pressure_Meter_StartAction();
    void Back_LevelAction();
    void LVL_Complete_Create();

    engine::Sprite* Bp_Notify_Sprite = nullptr;
    engine::Label* Count_Label = nullptr;
    engine::MenuItemImage* Back_Btn = nullptr;
    Game_Menu* Back_Btn_Menu = nullptr;
    engine::Sprite* Character_Sprite = nullptr;
    engine::Sprite* Meter_Sprite = nullptr;
    engine::Sprite* Tube_Sprite = nullptr;
    engine::Sprite* Meter_Tube_Sprite = nullptr;
    engine::Sprite* Pump_Btn_Sprite = nullptr;
    engine::Sprite* Belt_Sprite = nullptr;
    float Pressure_Value = 0.0f;
    engine::Label* Pressure_Label = nullptr;
    engine::Label* Status_Label = nullptr;
    int Count_Left = 5;

private:
    void Deflate_Belt();
    void Finish();
};
