/*
 * Gives rooms their common opening, closing and exits. A room's frame begins with input, scale and
 * background, and ends with the screen report and leave button. The button and the back key lead
 * to patient selection through the same once-only exit.
 */
#include "game/shell/Room_Layer.h"

#include "game/Scenes.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"

void Report_Room_Screen(std::string_view screen) {
    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(screen);
}

void Room_Layer::method_one() {
    Leave_Once([this] { Leave_Room(*this, Leave_Btn); });
}

void Room_Layer::keyBackClicked() { Leave_For_Patient_Selection(); }

// Unlike the button's path, this one neither stops the effects nor plays the click.
void Room_Layer::Leave_For_Patient_Selection() { Replace_Once(Scenes::Character_Selection); }

engine::Sprite* Room_Layer::Begin_Room_Frame(const std::string& background) {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // The background below is placed and scaled with these factors.
    Read_Window_Scale();
    Bg_Sprite = Add_Scaled_Sprite(background, {384, 512});
    return Bg_Sprite;
}

void Room_Layer::End_Room_Frame(std::string_view screen) {
    Report_Room_Screen(screen);
    const Menu_Item<Game_Menu> leave = Make_Leave_Button(*this, [this](engine::MenuItem&) { method_one(); });
    // Kept so that method_one can disable the button on leaving.
    Leave_Btn = leave.item;
    Leave_Btn_Menu = leave.menu;
}

void Room_Layer::Show_Level_Complete_Popup(Level_Complete_Variant variant) {
    Popup.Build_Level_Complete_Popup(*this, variant);
}
