/*
 * Runs the home screen: a decorated background, a play button leading to patient selection, and a
 * settings panel whose sound and share items unfold from under the settings item. Panel_Open says
 * which way the panel is going, while the timer named "EnabledPanel" makes the two items pressable
 * later. Folding and sharing both cancel that timer before they change the items' state, so an old
 * one can't fire into a new state. The global sound_On_Off decides both the sound picture and the
 * next volume.
 */
#include "game/menus/HelloWorld.h"

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/ease.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/screenshot.h"
#include "engine/core/texture_cache.h"
#include "game/Scenes.h"
#include "game/menus/Snowfall.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"

namespace {
constexpr std::string_view kTag = "HelloWorld";
constexpr const char* kClickSound = "other button.mp3";
// Volumes above 1 count as full volume, so 10 is no louder than 1.
constexpr float kFullVolume = 10.0f;
// Where the panel items lie folded, inside the panel menu; the menu itself sits at (0, 270).
constexpr engine::Vec2 kPanelItemHome{90, 685};
// Item positions are relative to the menu, so in design units a folded item shows at (90, 685 +
// 270) = (90, 955).
constexpr engine::Vec2 kPanelMenuPos{0, 270};
// Used by init() and again by Share_Screen(), which moves the menu away and must bring it back to
// the same spot.
constexpr Design_Point kPlayMenuPos{378, 515};

const char* Sound_Picture() { return sound_On_Off == 1 ? "Menu_SoundOn.png" : "Menu_SoundOff.png"; }
}  // namespace

bool HelloWorld::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::AISPromotion_ShowMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(true);
    Read_Home_Window_Scale();

    Bg_Sprite = Add_Scaled_Sprite("Home_Bg.png", {384, 512});

    const Snowfall snowfall = Add_Snowfall(*this);
    Snow_Particle = snowfall.Snow_Particle;
    Snowflake_Particle = snowfall.Snowflake_Particle;

    Lights_Sprite = Add_Scaled_Sprite("Home_Light1.png", {405, 350});
    Lights_Animation = std::make_shared<const engine::Animation>(
        engine::Animation{{"Home_Light1.png", "Home_Light2.png", "Home_Light3.png"}, 0.5});
    Lights_Sprite->runAction(*engine::RepeatForever::make(engine::Animate::make(Lights_Animation)));

    // The title drops in once; afterwards the move-to is already there and only the two hops show.
    Title_Sprite = Add_Scaled_Sprite("Home_Label.png", {384, 1200});
    // A round lasts 2 + 3 + 4 = 9 s. From the second round on the move-to still takes its 2 s
    // without moving anything, so the title rests 5 s between hops. The jump has no offset and
    // ends where it began, which keeps the title in place.
    Title_Sprite->runAction(*engine::RepeatForever::make(
        engine::Sequence::make(engine::EaseBounceOut::make(engine::MoveTo::make(2.0, Point(384, 860))),
                               engine::Delay::make(3.0), engine::JumpBy::make(4.0, {0, 0}, 15.0f, 2))));

    Pipe_Sprite = Add_Scaled_Sprite("Home_SettingPipe.png", {125, 236});
    Thread_Sprite = Add_Scaled_Sprite("Home_SettingThread.png", {155, 320});

    const auto play = Add_Menu_Item<Game_Menu>("Home_Play.png", "Home_Play.png",
                                               [this](engine::MenuItem&) { StartAction(); }, kPlayMenuPos);
    Play_Btn = play.item;
    Play_Btn_Menu = play.menu;
    Play_Btn->setScale(0.0f);
    // The spawn lasts as long as its longer part, the 1 s spin of two turns, so a round takes 4 s.
    // The button grows from scale 0 in the first half second; later rounds start at full scale and
    // only the spin shows.
    Play_Btn->runAction(*engine::RepeatForever::make(engine::Sequence::make(
        engine::Spawn::make(engine::ScaleTo::make(0.5, Scale_X, Scale_Y), engine::RotateBy::make(1.0, 720.0f)),
        engine::Delay::make(3.0))));

    GoogleAnalytics::sendScreen("Pavrelo_HelloWorld");
    create_SettingPanel();
    return true;
}

void HelloWorld::create_SettingPanel() {
    // Fold_Out_Panel() and Fold_In_Panel() write these same factors out again, so a change here
    // belongs there too. A window of 1536 x 2048 gives 2.0 across and 2.0 x 0.8 = 1.6 down.
    const float item_scale_x = Win_Size.width / 768.0f;
    const float item_scale_y = Win_Size.height / 1024.0f * 0.8f;
    // The items share one handler, which tells them apart by tag alone, so each needs its own.
    const auto make_item = [&](const char* image, int tag) {
        auto item = engine::MenuItemImage::create(image, image, [this](engine::MenuItem& it) { ActionOnSettingPanel(it); });
        item->setTag(tag);
        item->setScale(item_scale_x, item_scale_y);
        item->setPosition(Point(kPanelItemHome.x, kPanelItemHome.y));
        return item;
    };
    auto sound = make_item(Sound_Picture(), Sound_Tag);
    auto share = make_item("share.png", Share_Tag);
    auto setting = make_item("Menu_Setting.png", Setting_Tag);
    // Plain pointers are taken before the items are moved into the menu. The menu owns them from
    // then on, and the pointers hold only as long as it keeps the items.
    Panel_Sound_Btn = sound.get();
    Panel_Share_Btn = share.get();
    Panel_Setting_Btn = setting.get();

    // Added last, the settings item is drawn over the two items folded under it.
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(sound));
    items.push_back(std::move(share));
    items.push_back(std::move(setting));
    Setting_Panel_Menu = addChild(Game_Menu::createWithItems(std::move(items)), 5);
    Setting_Panel_Menu->setPosition(Point(kPanelMenuPos.x, kPanelMenuPos.y));

    // Folded, all three items lie on the same spot; the two underneath must not take a press meant
    // for the settings item.
    Panel_Sound_Btn->setEnabled(false);
    Panel_Share_Btn->setEnabled(false);
    Panel_Open = false;
}

void HelloWorld::ActionOnSettingPanel(engine::MenuItem& item) {
    switch (item.tag()) {
        // Panel_Open changes when a fold starts, not when it ends, so a tap while the items are
        // still moving turns them round.
        case Setting_Tag: Panel_Open ? Fold_In_Panel() : Fold_Out_Panel(); break;
        case Sound_Tag: Switch_Sound(); break;
        case Share_Tag: Share_Screen(); break;
        default: break;
    }
}

void HelloWorld::Play_Panel_Click() {
    // Effect ids are never 0, so 0 means there is no earlier click to stop. Stopping it keeps
    // quick taps from piling up sounds.
    if (Panel_Effect_Id != 0) engine::audio().stopEffect(Panel_Effect_Id);
    Panel_Effect_Id = engine::audio().playEffect(kClickSound);
}

void HelloWorld::Fold_Out_Panel() {
    Play_Panel_Click();
    Panel_Open = true;
    DisabledPanel();
    // The two items become pressable once they have arrived.
    unschedule("EnabledPanel");
    // The delay matches the 1.0 s move below; change both together.
    scheduleOnce("EnabledPanel", [this](float) { EnabledPanel(); }, 1.0);
    const engine::Vec2 setting = Panel_Setting_Btn->position();
    engine::MenuItemImage* row[] = {Panel_Sound_Btn, Panel_Share_Btn};
    for (int i = 1; i <= 2; ++i) {
        engine::MenuItemImage* item = row[i - 1];
        item->stopAllActions();
        // Set before the width is read, since a stopped action may have left another scale and the
        // width decides the spacing.
        item->setScale(Win_Size.width / 768.0f, Win_Size.height / 1024.0f * 0.8f);
        // Sound goes one step to the right of the settings item and share two. With the settings
        // item at x = 90 and items 100 wide, they land at 90 + 115 = 205 and 90 + 230 = 320.
        const float x = setting.x + static_cast<float>(i) * (item->boundingBox().size.width + 15.0f);
        item->runAction(*engine::EaseBackOut::make(engine::MoveTo::make(1.0, {x, setting.y})));
    }
}

void HelloWorld::Fold_In_Panel() {
    // Without this, folding in less than 1 s after folding out would let the timer enable items
    // that are already hidden under the settings item.
    unschedule("EnabledPanel");
    Play_Panel_Click();
    Panel_Open = false;
    for (engine::MenuItemImage* item : {Panel_Sound_Btn, Panel_Share_Btn}) {
        item->stopAllActions();
        item->setScale(Win_Size.width / 768.0f, Win_Size.height / 1024.0f * 0.8f);
        item->setEnabled(false);
        item->runAction(*engine::MoveTo::make(1.0, Point(kPanelItemHome.x, kPanelItemHome.y)));
    }
}

void HelloWorld::Switch_Sound() {
    Play_Panel_Click();
    // Worked out from the old state, so it has to come before the flip. With sound on (1) the
    // volume becomes 0, the state 0 and the picture the "off" one.
    const float volume = sound_On_Off == 1 ? 0.0f : kFullVolume;
    sound_On_Off = sound_On_Off == 1 ? 0 : 1;
    engine::audio().setMusicVolume(volume);
    engine::audio().setEffectsVolume(volume);
    // Only the normal picture changes; the selected one stays as it was.
    Panel_Sound_Btn->setNormalImage(Sound_Picture());
}

// Locks the controls, hides them, saves the running scene as a picture and puts them back, all
// within one call. The locks last longer than the call: the timers lift them after 2 s, and the
// share sheet opens last, only if the picture was saved.
void HelloWorld::Share_Screen() {
    demoClass::AISPromotion_HideMoreButton();
    DisabledPanel();
    unschedule("EnabledPanel");
    // Folding the panel in during these 2 s cancels this timer, so the folded items stay disabled.
    scheduleOnce("EnabledPanel", [this](float) { EnabledPanel(); }, 2.0);
    scheduleOnce("More_delay", [this](float) { More_delay(); }, 0.5);
    scheduleOnce("TouchEnable", [this](float) { TouchEnable(); }, 2.0);
    setTouchEnabled(false);
    Play_Btn->setEnabled(false);
    engine::audio().playEffect(kClickSound);
    engine::textures().removeUnused();

    const int width = static_cast<int>(Win_Size.width / 768.0f * 768.0f);
    const int height = static_cast<int>(Win_Size.height / 1024.0f * 1024.0f);
    // Neither the play button nor the panel items belong in the picture.
    Play_Btn_Menu->setPosition(1e8f, 1e8f);
    HideSettingPanel();
    // Stays false when no scene is running, so that case also ends without a share sheet.
    bool saved = false;
    if (engine::Scene* running = engine::director().runningScene()) {
        const auto file = engine::files().writableDir() / Share_File;
        saved = engine::saveNodePng(*running, width, height, file);
        // The share sheet would offer a missing or cut picture: without one there is nothing to share.
        if (!saved) engine::logWarning(kTag, "could not save the share screenshot %s; nothing is shared", file.c_str());
    }
    if (saved) engine::logInfo(kTag, "Image Captured Successfully");
    // Reached whether or not the save worked, so a failed one doesn't leave the controls hidden.
    ShowSettingPanel();
    Play_Btn_Menu->setPosition(Point(kPlayMenuPos.x, kPlayMenuPos.y));
    if (saved) demoClass::Open_Share_Sheet();
}

void HelloWorld::StartAction() {
    // Once: another tap on play before the scene changes builds no second patient selection (and advert).
    Leave_Once([this] {
        engine::audio().playEffect(kClickSound);
        Run_Press_Pulse(*Play_Btn, Mean_Scale(), Mean_Scale(), Mean_Scale());
        engine::director().replaceScene(Scenes::Character_Selection());
    });
}

// The settings item is left enabled, so the panel can still be folded while the other two are
// locked.
void HelloWorld::DisabledPanel() {
    Panel_Sound_Btn->setEnabled(false);
    Panel_Share_Btn->setEnabled(false);
}

void HelloWorld::EnabledPanel() {
    Panel_Sound_Btn->setEnabled(true);
    Panel_Share_Btn->setEnabled(true);
}

void HelloWorld::HideSettingPanel() {
    for (engine::MenuItemImage* item : {Panel_Setting_Btn, Panel_Sound_Btn, Panel_Share_Btn}) item->setVisible(false);
}

void HelloWorld::ShowSettingPanel() {
    for (engine::MenuItemImage* item : {Panel_Setting_Btn, Panel_Sound_Btn, Panel_Share_Btn}) item->setVisible(true);
}

// Lifts the two locks Share_Screen() sets on the play button and on the layer's touches.
void HelloWorld::TouchEnable() {
    Play_Btn->setEnabled(true);
    setTouchEnabled(true);
}

// Brings back what Share_Screen() hid at its start; the picture is already taken by the time this
// timer fires.
void HelloWorld::More_delay() { demoClass::AISPromotion_ShowMoreButton(); }

void HelloWorld::keyBackClicked() { Back_Key_To_Host(); }

void HelloWorld::touchesBegan(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }
void HelloWorld::touchesMoved(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }

// The point is stored first, so the log shows where the finger was lifted and not the last move.
void HelloWorld::touchesEnded(const engine::TouchSet& touches) {
    Keep_Touch_Point(touches);
    engine::logInfo(kTag, "X: %3.0f -- Y: %3.0f", static_cast<double>(Touch_Point.x), static_cast<double>(Touch_Point.y));
}
