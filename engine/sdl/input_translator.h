#pragma once
// Turns SDL events into the frame loop's input: the left mouse button is finger 0, touch-screen fingers
// get small ids of their own (1, 2, ... the lowest free one), Escape, Backspace and the Android back key
// are the back key, minimising or losing focus is going to the background (cancelling the touches in
// progress) and coming back is returning to the foreground.

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/core/frame_loop.h"

namespace engine::sdl {

// What an event asks of the player besides game input.
struct WindowSignals {
    bool quit = false;        // the window was closed
    bool screenshot = false;  // F12
    bool resized = false;     // the window's size changed
};

class InputTranslator {
public:
    // Appends the input meant by `event` to `out`. `windowSize` is the window's size in the units of its
    // mouse coordinates; touch coordinates (0..1) are scaled to it.
    void translate(const SDL_Event& event, Size windowSize, std::vector<InputEvent>& out, WindowSignals& signals);
    bool inBackground() const { return background_; }

private:
    void enterBackground(std::vector<InputEvent>& out);
    void enterForeground(std::vector<InputEvent>& out);
    int fingerId(SDL_FingerID finger);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our id
    bool background_ = false;
    bool hadFocus_ = false;  // focus was gained at least once
};

}  // namespace engine::sdl
