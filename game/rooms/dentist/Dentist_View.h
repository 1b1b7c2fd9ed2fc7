#pragma once
// The dentist room. For now its frame only: the background, the leave button, the back key, the host
// calls and the analytics name. The mouth, the teeth and the dental tools come with the rooms that follow.

#include <memory>

#include "engine/core/sprite.h"
#include "game/shell/Leave_Button.h"
#include "game/shell/Scene_Exit.h"
#include "game/shell/Scene_Frame.h"
#include "game/shell/XTLayer.h"

class Dentist_View : public XTLayer, public Frame_Scale, public Leave_Button, public Scene_Exit {
public:
    static std::unique_ptr<Dentist_View> create();
    static std::unique_ptr<engine::Scene> scene();
    const char* className() const override { return "Dentist_View"; }

    bool init();
    void keyBackClicked() override;

    void method_one();

    engine::Vec2 Touch_Point;
    engine::Sprite* Bg_Sprite = nullptr;
};
