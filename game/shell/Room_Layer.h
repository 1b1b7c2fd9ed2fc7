#pragma once
// The base of every treatment room: the frame layer of the room kit (gesture layer, frame scale, kit,
// once-only scene exit) holding the leave button and the level-complete popup, with the begin and end of
// the room frame. Room<>
// supplies create(), scene() and className(), so a room only writes its init and its own parts:
//
//   class Dentist_View : public Room<Dentist_View, "Dentist_View"> {
//   public:
//       bool init() { Bg_Sprite = Begin_Room_Frame("Dentist_Play_Bg.png"); /* the room's own nodes */
//                     End_Room_Frame("Pavrelo_Dentist_View"); return true; }
//   };
//
// Begin_Room_Frame comes first (back key and touches on, the frame scale read, the background added);
// End_Room_Frame comes last (host calls, analytics screen, leave button), so that the leave button stands
// above everything the room adds. The leave button and the back key lead to patient selection, once.

#include <string>
#include <string_view>

#include "engine/core/sprite.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Leave_Button.h"
#include "game/shell/Level_Complete_Popup.h"
#include "game/shell/Room_Kit.h"

// Hides the host's More button and its home-screen popup, then reports `screen` to analytics.
void Report_Room_Screen(std::string_view screen);

class Room_Layer : public Frame_Layer {
public:
    // The leave button's handler: patient selection, once (Leave_Room).
    void method_one();
    // The back key: patient selection, once.
    void keyBackClicked() override;

    engine::Sprite* Bg_Sprite = nullptr;
    // The leave button (Leave_Button.h), added by End_Room_Frame.
    engine::MenuItemImage* Leave_Btn = nullptr;
    Game_Menu* Leave_Btn_Menu = nullptr;
    // The level-complete popup, built by Show_Level_Complete_Popup.
    Level_Complete_Popup Popup;

protected:
    // Switches the back key and touches on, reads the frame scale, then adds `background` at design point
    // (384, 512) scaled to the window and keeps it in Bg_Sprite. Returns the background.
    engine::Sprite* Begin_Room_Frame(const std::string& background);
    // Report_Room_Screen(screen), then adds the leave button, above everything added so far.
    void End_Room_Frame(std::string_view screen);
    // Builds and starts the level-complete popup in the room's variant.
    void Show_Level_Complete_Popup(Level_Complete_Variant variant);
    // Replaces the running scene with patient selection, once.
    void Leave_For_Patient_Selection();
};

// A room class Self named Name, built on Room_Layer.
template <class Self, Layer_Class_Name Name>
using Room = Scene_Layer<Self, Name, Room_Layer>;
