#include "game/rooms/blood_pressure/Blood_Pressure.h"

#include <cstdio>
#include <limits>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/Scenes.h"
#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"

namespace {
constexpr std::string_view kTag = "Blood_Pressure";
constexpr const char* kPumpStep = "Blood_Pressure_Meter_StartAction";
constexpr const char* kClick = "BtnpressSound.mp3";
constexpr int kCountStart = 5;
namespace layout = Blood_Pressure_Layout;
}  // namespace

const std::array<Blood_Pressure::Patient_Images, 4> Blood_Pressure::Patients = {{
    {"Boy1_BloodPressor_Character.png", "Boy1_BloodPressor_Belt.png"},
    {"Boy2_BloodPressor_Character.png", "Boy2_BloodPressor_Belt.png"},
    {"Girl_BloodPressor_Character.png", "Girl_BloodPressor_Belt.png"},
    {"Santa_BloodPressor_Character.png", "Santa_BloodPressor_Belt.png"},
}};

const std::array<Blood_Pressure::Verdict, 3> Blood_Pressure::Verdicts = {{
    {110.0f, "LOW", {255, 255, 0}},
    {120.0f, "NORMAL", {0, 255, 0}},
    {std::numeric_limits<float>::infinity(), "HIGH", {255, 0, 0}},
}};

const Blood_Pressure::Verdict& Blood_Pressure::Verdict_Of(float reading) {
    for (const Verdict& verdict : Verdicts)
        if (reading < verdict.below) return verdict;
    return Verdicts.back();
}

bool Blood_Pressure::init() {
    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);

    Begin_Room_Frame("Hospital_Play_Bg.png");

    int patient = Patient_Selection_Global;
    if (patient < 1 || patient > static_cast<int>(Patients.size())) {
        engine::logWarning(kTag, "patient %d is not 1..4; showing patient 1", patient);
        patient = 1;
    }
    const Patient_Images& images = Patients[static_cast<std::size_t>(patient - 1)];
    const engine::Vec2 belt_at = Point(layout::Belt[patient - 1]);
    auto belt = engine::Sprite::create(images.belt);
    belt->setPosition(belt_at);
    belt->setScale(Scale_X, Scale_Y);
    Character_Sprite = Add_Scaled_Sprite(images.character, layout::Character);

    // The tube goes in first, so that the belt is drawn over it.
    Tube_Sprite = Add_Parked_Sprite("Blood_Pressure_Meter_Tube.png");
    Tube_Sprite->setAnchor({0.5f, 1.0f});
    Belt_Sprite = addChild(std::move(belt));
    Tube_Sprite->setPosition(belt_at);

    Meter_Tube_Sprite = Add_Scaled_Sprite("Blood_Pressure_Meter_Tube.png", layout::Pump_Tube);
    Meter_Tube_Sprite->setAnchor({0.5f, 1.0f});
    Meter_Sprite = Add_Scaled_Sprite("Blood_Pressure_Meter.png", layout::Meter);
    Pump_Btn_Sprite = Add_Scaled_Sprite("Blood_Pressure_Meter_Play.png", layout::Pump);
    Pressure_Label = Add_Scaled(engine::Label::create("0", "LiquidCrystal-Bold", layout::Reading_Font_Size),
                                layout::Reading);
    Pressure_Label->setColor({0, 0, 0});
    Status_Label = Add_Scaled(engine::Label::create("LOW", "Calculator", layout::Verdict_Font_Size),
                              layout::Verdict);
    Status_Label->setColor({0, 0, 0});

    const auto back = Add_Menu_Item<Game_Menu>("Menu_Back.png", "Menu_Back.png",
                                               [this](engine::MenuItem&) { Back_LevelAction(); }, layout::Back_Menu,
                                               layout::Back_Menu_Z);
    Back_Btn = back.item;
    Back_Btn_Menu = back.menu;
    Back_Btn->setScale(Scale_X, 0.8f * Scale_Y);

    Bp_Notify_Sprite = Add_Scaled_Sprite("Bp_Notify.png", {layout::Hint.x, layout::Hint.low_y});
    Count_Label = Add_Scaled(engine::Label::create("5", "AVENGEANCE MIGHTIEST AVENGER", layout::Count_Font_Size),
                             {layout::Count.x, layout::Count.low_y});
    Count_Label->setColor({255, 0, 0});
    Count_Left = kCountStart;

    const auto bob = [this](engine::Node& node, const layout::Bobbing& bobbing) {
        node.runAction(*engine::RepeatForever::make(
            engine::Sequence::make(engine::MoveTo::make(1.0, Point(bobbing.x, bobbing.high_y)),
                                   engine::MoveTo::make(1.0, Point(bobbing.x, bobbing.low_y)))));
    };
    bob(*Bp_Notify_Sprite, layout::Hint);
    bob(*Count_Label, layout::Count);

    GoogleAnalytics::sendScreen("Pavrelo_Blood_Pressure");
    return true;
}

void Blood_Pressure::touchesBegan(const engine::TouchSet& touches) {
    Keep_Touch_Point(touches);
    if (!Pump_Btn_Sprite->boundingBox().contains(Touch_Point)) return;
    engine::audio().playEffect(kClick);
    // A press within the 2 s of deflating after the last lift stops the deflate: the cuff swells again.
    Belt_Sprite->stopAllActions();
    Blood_Pressure_Meter_StartAction();
    // The step may have finished the check, which stops the pumping for good.
    if (!isTouchEnabled()) return;
    unschedule(kPumpStep);
    schedule(kPumpStep, [this](float) { Blood_Pressure_Meter_StartAction(); }, 1.0);
}

void Blood_Pressure::touchesMoved(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }

void Blood_Pressure::touchesEnded(const engine::TouchSet& touches) {
    Keep_Touch_Point(touches);
    unschedule(kPumpStep);
    Deflate_Belt();
}

// A touch the system takes away (the app leaves mid-press) stops the pumping like a lifted finger, so the
// count does not run on by itself.
void Blood_Pressure::touchesCancelled(const engine::TouchSet& touches) { touchesEnded(touches); }

void Blood_Pressure::Deflate_Belt() {
    Belt_Sprite->stopAllActions();
    Belt_Sprite->runAction(*engine::ScaleTo::make(2.0, Scale_X, Scale_Y));
}

void Blood_Pressure::Blood_Pressure_Meter_StartAction() {
    if (Count_Left < 0) return;  // the check is over
    if (Belt_Sprite->scaleX() < 1.2f * Scale_X) Belt_Sprite->setScaleX(Belt_Sprite->scaleX() + 0.02f);

    Pressure_Value = static_cast<float>(engine::random().below(20) + 100);
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(Pressure_Value));
    Pressure_Label->setText(text);
    std::snprintf(text, sizeof text, "%d", Count_Left);
    Count_Label->setText(text);
    --Count_Left;

    const Verdict& verdict = Verdict_Of(Pressure_Value);
    Status_Label->setText(verdict.text);
    Status_Label->setColor(verdict.colour);

    // The step that shows 0 ends the check: six steps, so a hold of 5 s or six quick taps finish it, and a
    // child who lets go at 0 gets the reward.
    if (Count_Left < 0) Finish();
}

void Blood_Pressure::Finish() {
    setTouchEnabled(false);
    unschedule(kPumpStep);
    Deflate_Belt();
    Bp_Notify_Sprite->setVisible(false);
    Count_Label->setVisible(false);
    unscheduleAll();
    LVL_Complete_Create();
}

void Blood_Pressure::LVL_Complete_Create() {
    Show_Level_Complete_Popup(Level_Complete_Variant::Blood_Pressure);
}

void Blood_Pressure::Back_LevelAction() {
    Leave_Once([] {
        engine::audio().stopAllEffects();
        engine::audio().playEffect(kClick);
        engine::director().popScene();
    });
}

void Blood_Pressure::keyBackClicked() {
    // The game never returns to the hospital room paused below, so it is released with this scene
    // rather than left to pile up on the stack with every visit.
    Leave_Once([] { engine::director().replaceSceneStack(Scenes::Character_Selection()); });
}
