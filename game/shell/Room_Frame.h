#pragma once
// The frame every room shares. A room's init starts with Begin_Room_Frame (back key and touches on, the
// frame scale read, the background added) and ends with End_Room_Frame (the host calls, the analytics
// screen, the leave button), so that the leave button is added last and stands above everything.

#include <string>
#include <string_view>

#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "game/shell/Leave_Button.h"
#include "game/shell/Scene_Frame.h"

// Switches the layer's back key and touches on, reads the frame scale into `frame`, then adds `background`
// at design point (384, 512) scaled to the window. Returns the background sprite.
engine::Sprite* Begin_Room_Frame(engine::Layer& layer, Frame_Scale& frame, const std::string& background);

// Hides the host's More button and its home-screen popup, then reports `screen` to analytics.
void Report_Room_Screen(std::string_view screen);

// Report_Room_Screen(screen), then adds the leave button to `layer`; pressing it calls `layer.method_one()`.
template <class Room>
Leave_Button End_Room_Frame(Room& layer, const Frame_Scale& frame, std::string_view screen) {
    Report_Room_Screen(screen);
    return Add_Leave_Button(layer, frame);
}
