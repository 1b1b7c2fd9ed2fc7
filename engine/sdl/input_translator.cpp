/*
 * Maps each SDL event to game input appended to out, or to a flag in signals for the player. Mouse
 * and finger state is kept between calls, so that a touch moves or ends only after it began and a
 * repeated begin is dropped. The background state works the same way: several window events can
 * mean leaving or returning, but only a real change emits an event. Events must therefore arrive
 * in the order SDL delivers them.
 */
#include "engine/sdl/input_translator.h"

#include <algorithm>

namespace engine::sdl {

namespace {

InputEvent touchEvent(InputEvent::Type type, int id, Vec2 point) { return {type, {TouchInput{id, point}}}; }

}  // namespace

// Returns the id a finger already has, or else the lowest one from 1 not in use: with 1 and 3
// held, a new finger gets 2. The new id is not stored here; the caller does that.
int InputTranslator::fingerId(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    return id;
}

void InputTranslator::enterBackground(std::vector<InputEvent>& out) {
    // Minimising can bring hidden, minimised and focus-lost events together; only the first gets
    // through.
    if (background_) return;
    background_ = true;
    // The frame loop cancels every touch when the app leaves; forget ours so they are not ended twice.
    mouseDown_ = false;
    // Later motion or release of these fingers finds no entry and is ignored until they are
    // pressed again.
    fingers_.clear();
    out.push_back({InputEvent::Type::EnterBackground, {}});
}

void InputTranslator::enterForeground(std::vector<InputEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({InputEvent::Type::EnterForeground, {}});
}

void InputTranslator::translate(const SDL_Event& e, Size windowSize, std::vector<InputEvent>& out,
                                WindowSignals& signals) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case SDL_QUIT: signals.quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send made-up mouse events; their fingers come through the touch events.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            out.push_back(touchEvent(Type::TouchesBegan, 0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            // Without a held button this is mere hovering, which has no touch to move.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(touchEvent(Type::TouchesMoved, 0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back(touchEvent(Type::TouchesEnded, 0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window: x 0.25 in a window 800 wide gives 200,
            // the same units as the mouse.
            const Vec2 p{e.tfinger.x * windowSize.width, e.tfinger.y * windowSize.height};
            const bool known = fingers_.count(e.tfinger.fingerId) != 0;
            if (e.type == SDL_FINGERDOWN) {
                // A second press of a held finger would begin the same touch twice.
                if (known) break;
                const int id = fingerId(e.tfinger.fingerId);
                fingers_[e.tfinger.fingerId] = id;
                out.push_back(touchEvent(Type::TouchesBegan, id, p));
            } else if (known) {
                const int id = fingers_[e.tfinger.fingerId];
                if (e.type == SDL_FINGERMOTION) {
                    out.push_back(touchEvent(Type::TouchesMoved, id, p));
                } else {
                    // Erasing the entry frees the id for the next finger; id was copied out
                    // before.
                    fingers_.erase(e.tfinger.fingerId);
                    out.push_back(touchEvent(Type::TouchesEnded, id, p));
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key sends repeats; only the first press counts, so one long press is one
            // back step or one screenshot.
            if (e.key.repeat != 0) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: out.push_back({Type::BackKey, {}}); break;
                case SDLK_F12: signals.screenshot = true; break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: enterBackground(out); break;
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(out); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: enterBackground(out); break;
                // Some window systems report focus lost before the new window is first focused; only a
                // window that has had focus can lose it to another one.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (hadFocus_) enterBackground(out);
                    break;
                // Gaining focus also returns to the foreground, which undoes a background entered
                // by losing it; enterForeground does nothing if the app never left.
                case SDL_WINDOWEVENT_FOCUS_GAINED: hadFocus_ = true; [[fallthrough]];
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: enterForeground(out); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: signals.resized = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace engine::sdl
