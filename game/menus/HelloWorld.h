#pragma once
// The home screen: snowy title picture, falling title, blinking lights, a spinning play button that leads
// to patient selection, and the settings panel (sound switch and share) in the top-left corner.

#include <memory>

#include "engine/core/animation.h"
#include "engine/core/menu_item.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Room_Kit.h"

// The layer takes whole touch sets itself: no gesture recognition here.
class HelloWorld : public Menu_Screen<HelloWorld, "HelloWorld"> {
public:
    bool init();
    void keyBackClicked() override;
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    void StartAction();
    void create_SettingPanel();
    void ActionOnSettingPanel(engine::MenuItem& item);
    void DisabledPanel();
    void EnabledPanel();
    void HideSettingPanel();
    void ShowSettingPanel();
    void TouchEnable();
    void More_delay();

    // Tags of the settings panel items.
    static constexpr int Setting_Tag = 1000;
    static constexpr int Sound_Tag = 1002;
    static constexpr int Share_Tag = 1003;
    // Name of the screenshot in the writable directory, handed to the share sheet.
    static constexpr const char* Share_File = "Image_Save.png";

    engine::Sprite* Bg_Sprite = nullptr;
    engine::ParticleSystem* Snow_Particle = nullptr;
    engine::ParticleSystem* Snowflake_Particle = nullptr;
    engine::Sprite* Lights_Sprite = nullptr;
    std::shared_ptr<const engine::Animation> Lights_Animation;
    engine::Sprite* Title_Sprite = nullptr;
    engine::Sprite* Pipe_Sprite = nullptr;
    engine::Sprite* Thread_Sprite = nullptr;
    engine::MenuItemImage* Play_Btn = nullptr;
    Game_Menu* Play_Btn_Menu = nullptr;
    engine::MenuItemImage* Panel_Setting_Btn = nullptr;
    engine::MenuItemImage* Panel_Sound_Btn = nullptr;
    engine::MenuItemImage* Panel_Share_Btn = nullptr;
    Game_Menu* Setting_Panel_Menu = nullptr;
    bool Panel_Open = false;
    unsigned Panel_Effect_Id = 0;

private:
    void Play_Panel_Click();
    void Fold_Out_Panel();
    void Fold_In_Panel();
    void Switch_Sound();
    void Share_Screen();
};
