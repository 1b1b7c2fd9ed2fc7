// SDL events become the frame loop's input: the mouse is finger 0, touch fingers get small ids, keys
// and window changes become the back key, background and foreground.

#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/input_translator.h"

namespace {

using engine::InputEvent;
using Type = engine::InputEvent::Type;

// The sides differ so that swapped axes show: a touch at (0.5, 0.25) must come out as (384,256),
// while mixing up width and height would give (512,192).
constexpr engine::Size kWindow{768, 1024};

// Mouse positions are already window pixels. A press and a release differ here by type alone,
// since button.state is not filled in; a which of SDL_TOUCH_MOUSEID marks a mouse event that SDL
// made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// No button is set in motion.state, so whether this counts as a drag has to come from the button
// events the same translator was given before.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks the key-downs that the system sends while a key is held.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The events keep their order, but the signals are gathered over the whole sequence, so a test can
// tell that one was raised and not by which event.
struct Translated {
    std::vector<InputEvent> events;
    engine::sdl::WindowSignals signals;
};

// The translator is the caller's and keeps its state from one event to the next, and on to a later
// call; the output starts empty at each call.
Translated feed(engine::sdl::InputTranslator& t, const std::vector<SDL_Event>& events) {
    Translated out;
    for (const SDL_Event& e : events) t.translate(e, kWindow, out.events, out.signals);
    return out;
}

// One line per event, e.g. "began 0 (10,20)", "back", "background".
std::vector<std::string> describe(const std::vector<InputEvent>& events) {
    std::vector<std::string> lines;
    for (const InputEvent& e : events) {
        // Indexed by the number of the event's type, so the names must stay in the order of the
        // enum, and a new type needs a name here or the lookup reads past the end.
        static const char* names[] = {"began", "moved", "ended", "cancelled", "back", "background", "foreground"};
        std::string line = names[static_cast<int>(e.type)];
        // An event without touches is its name alone. Coordinates are cut to whole pixels, so 76.8
        // would read as 76 and a difference within a pixel goes unseen.
        for (const auto& t : e.touches)
            line += " " + std::to_string(t.id) + " (" + std::to_string(static_cast<int>(t.viewPoint.x)) + "," +
                    std::to_string(static_cast<int>(t.viewPoint.y)) + ")";
        lines.push_back(line);
    }
    return lines;
}

TEST(InputTranslator, TheLeftMouseButtonIsFingerZeroAndMovesCountOnlyWhilePressed) {
    engine::sdl::InputTranslator t;
    const auto out = feed(t, {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                              mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), mouseMotion(30, 40),
                              mouseButton(SDL_MOUSEBUTTONUP, 50, 60), mouseMotion(70, 80),
                              mouseButton(SDL_MOUSEBUTTONUP, 50, 60)});
    // Seven inputs leave three lines: the move before the press, the right button, the move after
    // the release and the second release give nothing.
    EXPECT_EQ(describe(out.events),
              (std::vector<std::string>{"began 0 (10,20)", "moved 0 (30,40)", "ended 0 (50,60)"}));
}

TEST(InputTranslator, TouchFingersGetTheLowestFreeIdsAndNormalisedPointsBecomeWindowPixels) {
    engine::sdl::InputTranslator t;
    const auto out = feed(t, {finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 902, 0.0f, 1.0f),
                              finger(SDL_FINGERMOTION, 902, 0.25f, 0.5f), finger(SDL_FINGERUP, 901, 0.5f, 0.25f),
                              finger(SDL_FINGERDOWN, 903, 1.0f, 0.0f), finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),
                              finger(SDL_FINGERUP, 999, 0.1f, 0.1f),
                              // The mouse events SDL makes up from touches are not a second finger.
                              mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    // Ids start at 1 because 0 is the mouse's. Lifting 901 frees 1, which 903 takes while 902
    // still holds 2. Finger 999 never went down, so its move and lift are dropped. A fraction of 1
    // gives the full 768 or 1024, not the last pixel inside.
    EXPECT_EQ(describe(out.events),
              (std::vector<std::string>{"began 1 (384,256)", "began 2 (0,1024)", "moved 2 (192,512)",
                                        "ended 1 (384,256)", "began 1 (768,0)"}));
}

TEST(InputTranslator, KeysGiveTheBackKeyAndF12AScreenshotOncePerPress) {
    engine::sdl::InputTranslator t;
    const auto out = feed(t, {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_BACKSPACE), key(SDLK_AC_BACK),
                              key(SDLK_a), key(SDLK_F12)});
    // One each from Escape, Backspace and AC_BACK. The repeated Escape and the letter add nothing,
    // and F12 shows only in the signals.
    EXPECT_EQ(describe(out.events), (std::vector<std::string>{"back", "back", "back"}));
    EXPECT_TRUE(out.signals.screenshot);
    EXPECT_FALSE(out.signals.quit);
}

TEST(InputTranslator, MinimisingOrLosingFocusGoesToTheBackgroundOnceAndComingBackReturns) {
    engine::sdl::InputTranslator t;
    // Focus gained at start-up is not a return: the game never left.
    const auto out = feed(t, {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_MINIMIZED),
                              window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_RESTORED),
                              window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
                              window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    // Minimising already gives the background, so the focus loss after it adds nothing; likewise
    // restoring gives the foreground and the focus gain after it is silent. The second loss and
    // gain make the second pair.
    EXPECT_EQ(describe(out.events),
              (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
    EXPECT_TRUE(out.signals.resized);
}

TEST(InputTranslator, FocusLostBeforeTheWindowWasEverFocusedIsNotABackground) {
    // Seen under X servers without a window manager: lost, then gained, as the window first appears.
    engine::sdl::InputTranslator t;
    const auto out = feed(t, {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    // This is the check that matters: inBackground would be false at the end even if the two
    // events had given a background and then a foreground.
    EXPECT_TRUE(out.events.empty());
    EXPECT_FALSE(t.inBackground());
}

TEST(InputTranslator, AFingerHeldWhenTheAppLeavesIsNotEndedAgainWhenItLifts) {
    // The frame loop cancels touches on entering the background; a later lift must not reach the game.
    engine::sdl::InputTranslator t;
    // The first focus gain is needed, since a loss before it would not count as leaving. Going to
    // the background forgets the held mouse button and finger 7, so the move and both lifts after
    // it find nothing pressed, and the last press begins finger 0 afresh.
    const auto out = feed(t, {window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                              finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST), mouseMotion(20, 20),
                              mouseButton(SDL_MOUSEBUTTONUP, 20, 20), finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
                              window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30)});
    EXPECT_EQ(describe(out.events), (std::vector<std::string>{"began 0 (10,10)", "began 1 (384,512)", "background",
                                                              "foreground", "began 0 (30,30)"}));
}

TEST(InputTranslator, ClosingTheWindowAsksToQuit) {
    engine::sdl::InputTranslator t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is passed on as a signal, which the caller has to look at apart from the list of
    // input events.
    EXPECT_TRUE(feed(t, {quit}).signals.quit);
}

}  // namespace
