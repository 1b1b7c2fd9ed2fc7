#pragma once
// The hospital room. For now its frame only: the background, the leave button, the back key, the host
// calls and the analytics name, and the level-complete popup with its close 5 s later. The patient, the
// tool shelf and the treatments come with the rooms that follow.

#include <memory>

#include "engine/core/sprite.h"
#include "game/shell/Leave_Button.h"
#include "game/shell/Level_Complete_Popup.h"
#include "game/shell/Scene_Exit.h"
#include "game/shell/Scene_Frame.h"
#include "game/shell/XTLayer.h"

class Hospital_View : public XTLayer, public Frame_Scale, public Leave_Button, public Level_Complete_Popup,
                      public Scene_Exit {
public:
    static std::unique_ptr<Hospital_View> create();
    static std::unique_ptr<engine::Scene> scene();
    const char* className() const override { return "Hospital_View"; }

    bool init();
    void keyBackClicked() override;

    void method_one();
    // Shows the popup, switches the room's touches off for good and leaves for patient selection 5 s later.
    void LVL_Complete_Create();
    void LVL_Complete_Close();

    engine::Vec2 Touch_Point;
    engine::Sprite* Bg_Sprite = nullptr;
};
