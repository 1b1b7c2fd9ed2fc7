#include "game/rooms/hospital/Hospital_View.h"

#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"

namespace {
constexpr const char* kCloseTimer = "LVL_Complete_Close";
constexpr double kCloseAfter = 5.0;
}  // namespace

std::unique_ptr<Hospital_View> Hospital_View::create() {
    auto layer = std::make_unique<Hospital_View>();
    return layer->init() ? std::move(layer) : nullptr;
}

std::unique_ptr<engine::Scene> Hospital_View::scene() { return Scene_With_Layer<Hospital_View>(); }

bool Hospital_View::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    static_cast<Frame_Scale&>(*this) = Read_Frame_Scale();

    Bg_Sprite = addChild(engine::Sprite::create("Hospital_Play_Bg.png"));
    Bg_Sprite->setPosition(Point(384, 512));
    Bg_Sprite->setScale(Scale_X, Scale_Y);

    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen("Pavrelo_Hospital_View");

    static_cast<Leave_Button&>(*this) = Add_Leave_Button(*this, *this);
    return true;
}

void Hospital_View::method_one() {
    Leave_Once([this] { Leave_Room(*this, Leave_Btn); });
}

void Hospital_View::keyBackClicked() { Replace_Once(Character_Selection::scene); }

void Hospital_View::LVL_Complete_Create() {
    Build_Level_Complete_Popup(*this, *this, Level_Complete_Variant::Hospital_View);
    setTouchEnabled(false);
    schedule(kCloseTimer, [this](float) { LVL_Complete_Close(); }, kCloseAfter);
}

void Hospital_View::LVL_Complete_Close() { Replace_Once(Character_Selection::scene); }
