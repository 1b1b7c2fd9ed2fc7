/*
 * Builds the patient screen from one table, whose rows hold a button's pictures, handler, patient
 * number, delay, places and the fields that receive it. init() makes the buttons at their start
 * places and then sends them in one after another. A press goes through its handler to
 * Patient_Pressed() with the matching row, which stores the patient and sets a timer for
 * Open_Level(). Until that timer fires the screen stays live, so another patient or home can still
 * be pressed.
 */
#include "game/menus/Character_Selection.h"

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/ease.h"
#include "engine/core/log.h"
#include "game/Scenes.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"

namespace {
constexpr std::string_view kTag = "Character_Selection";
// Longer than the wiggle, which takes 3 x 0.2 = 0.6 s, so the wiggle ends before the scene
// changes.
constexpr double kOpenLevelDelay = 0.8;
constexpr double kWiggleStep = 0.2;
constexpr const auto& kButtons = Patient_Pictures_Layout::Selection_Buttons;
}  // namespace

// The handlers below pick their row by a fixed index, so moving a row means changing those indices
// too; otherwise a picture stores another patient's number. The delays rise by 0.5 s: with a slide
// of 1 s, the last button starts at 1.5 s and arrives at 2.5 s.
const std::array<Character_Selection::Patient_Button, 4> Character_Selection::Patient_Buttons = {{
    {"Santa1.png", "Santa2.png", &Character_Selection::Boy1Action, 4, 0.0, kButtons[0],
     &Character_Selection::Santa_Btn, &Character_Selection::Santa_Btn_Menu},
    {"Boy2_Char1.png", "Boy2_Char2.png", &Character_Selection::Boy2Action, 2, 0.5, kButtons[1],
     &Character_Selection::Boy2_Btn, &Character_Selection::Boy2_Btn_Menu},
    {"Girl1.png", "Girl2.png", &Character_Selection::GirlAction, 3, 1.0, kButtons[2],
     &Character_Selection::Girl_Btn, &Character_Selection::Girl_Btn_Menu},
    {"Boy1_Char1.png", "Boy1_Char2.png", &Character_Selection::SantaAction, 1, 1.5, kButtons[3],
     &Character_Selection::Boy1_Btn, &Character_Selection::Boy1_Btn_Menu},
}};

bool Character_Selection::init() {
    demoClass::AISPromotion_ShowMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();

    setKeypadEnabled(true);
    setTouchEnabled(true);
    Read_Window_Scale();

    Bg_Sprite = Add_Scaled_Sprite("Character_Bg.png", {384, 512});
    Foreground_Sprite = Add_Scaled_Sprite("Level_Bg_Santa.png", {384, 150}, 100);
    Snow = Add_Snowfall(*this);

    for (const Patient_Button& row : Patient_Buttons) {
        const auto button = Add_Menu_Item<Game_Menu>(
            row.normal, row.selected,
            [this, handler = row.handler](engine::MenuItem& pressed) { (this->*handler)(pressed); }, row.place.start);
        button.item->setScale(Mean_Scale());
        // The row's member pointers choose which named fields receive this button and its menu.
        this->*row.button = button.item;
        this->*row.menu = button.menu;
    }
    for (const Patient_Button& row : Patient_Buttons) {
        Game_Menu* menu = this->*row.menu;
        menu->stopAllActions();
        // The slide moves the menu, while the wiggle turns the item inside it. A press during the
        // slide therefore stops only the item's actions and the button still arrives.
        menu->runAction(*engine::Sequence::make(
            engine::Delay::make(row.delay), engine::EaseBounceOut::make(engine::MoveTo::make(1.0, Point(row.place.place)))));
    }

    const auto home = Add_Menu_Item<Game_Menu>("Level_Home.png", "Level_Home.png",
                                               [this](engine::MenuItem&) { HomeAction(); }, {-90, 1500});
    Home_Btn = home.item;
    Home_Btn_Menu = home.menu;
    Home_Btn->setScale(Mean_Scale());
    Home_Btn_Menu->runAction(*engine::EaseBounceOut::make(engine::MoveTo::make(1.0, Point(90, 875))));

    GoogleAnalytics::sendScreen("Pavrelo_Character_Selection");
    return true;
}

void Character_Selection::Boy1Action(engine::MenuItem& item) { Patient_Pressed(item, Patient_Buttons[0]); }
void Character_Selection::Boy2Action(engine::MenuItem& item) { Patient_Pressed(item, Patient_Buttons[1]); }
void Character_Selection::GirlAction(engine::MenuItem& item) { Patient_Pressed(item, Patient_Buttons[2]); }
void Character_Selection::SantaAction(engine::MenuItem& item) { Patient_Pressed(item, Patient_Buttons[3]); }

// The timer runs on the layer and not on the pressed item, because the item's actions are stopped
// right after it is set and the opening would be lost with them.
void Character_Selection::Patient_Pressed(engine::MenuItem& item, const Patient_Button& row) {
    // Every press opens room selection 0.8 s after itself; the first to fire changes the scene.
    runAction(*engine::Sequence::make(engine::Delay::make(kOpenLevelDelay), engine::CallFunc::make([this] { Open_Level(); })));
    // A second press on the same patient restarts the wiggle.
    item.stopAllActions();
    // The angles are absolute, so a wiggle restarted while the picture is tilted still ends
    // upright at 0.
    item.runAction(*engine::Sequence::make(engine::RotateTo::make(kWiggleStep, 10.0f), engine::RotateTo::make(kWiggleStep, -10.0f),
                                           engine::RotateTo::make(kWiggleStep, 0.0f)));
    // The last press decides the patient, the first one the time: Santa (4) pressed at 0 s and the
    // girl (3) at 0.5 s opens room selection at 0.8 s with patient 3.
    Patient_Selection_Global = row.patient;
    engine::audio().stopAllEffects();
    Select_Particle =
        Add_Scaled(engine::ParticleSystem::create("Character_Selection_Particals.plist"), row.place.burst, 45);
}

// Leave_Once guards this and HomeAction() alike, so a home press during the 0.8 s wait goes home
// and the timer does not open room selection over it.
void Character_Selection::Open_Level() {
    Leave_Once([this] {
        demoClass::AISPromotion_HideMoreButton();
        engine::director().replaceScene(Scenes::Story_View());
    });
}

void Character_Selection::HomeAction() {
    Leave_Once([this] {
        Run_Press_Pulse(*Home_Btn, Mean_Scale(), Scale_X, Scale_Y);
        engine::audio().playEffect("BtnpressSound.mp3");
        engine::director().replaceScene(Scenes::HelloWorld());
    });
}

// Passes the factory itself and not a finished scene, so building the scene is left to
// Replace_Once.
void Character_Selection::keyBackClicked() { Replace_Once(Scenes::HelloWorld); }

void Character_Selection::xtTouchesEnded(const engine::TouchSet&) {
    engine::logInfo(kTag, "X : %3.0f --- Y : %3.0f", static_cast<double>(Touch_Point.x), static_cast<double>(Touch_Point.y));
}
