/*
 * Turns whole-set touch events into point and set callbacks plus gestures, following the first
 * touch of each set. A press stores its time and point, a move sets a flag, and a release is
 * measured against the press and classified before the ended callbacks run. Swipes and long taps
 * are reported at once, while taps are counted until a timer decides between one and two. Every
 * press overwrites the same start time and point, so with several fingers the latest press is the
 * one measured.
 */
#include "game/shell/XTLayer.h"

#include <cmath>
#include <limits>

#include "engine/core/accessors.h"
#include "engine/core/clock.h"
#include "engine/core/director.h"

namespace {
constexpr const char* kTapTimer = "tapHandler";
}

std::int32_t millisecondNow() {
    const std::int64_t micros = engine::clock().nowMicros();
    // Unsigned arithmetic wraps instead of overflowing; the conversion back to 32 signed bits is modular.
    const std::uint64_t seconds = static_cast<std::uint64_t>(micros / 1'000'000);
    const std::uint64_t millis = static_cast<std::uint64_t>((micros % 1'000'000) / 1000);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds * 1000u + millis));
}

std::int32_t Millisecond_Difference(std::int32_t later, std::int32_t earlier) {
    // From 2147483647 to -2147483648 the result is 1, where a signed subtraction would overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

XTLayer::XTLayer() = default;

void XTLayer::Keep_Touch_Point(const engine::TouchSet& touches) {
    if (!touches.empty()) Touch_Point = convertToNodeSpace(touches.front()->location());
}

void XTLayer::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Has_Moved = false;
    Touch_Start_Time = millisecondNow();
    Keep_Touch_Point(touches);
    Touch_Start_Point = Touch_Point;
    xtTouchesBegan(Touch_Start_Point);
    xtTouchesBegan(touches);
}

void XTLayer::touchesMoved(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Has_Moved = true;
    Keep_Touch_Point(touches);
    Touch_Current_Point = Touch_Point;
    xtTouchesMoved(Touch_Current_Point);
    xtTouchesMoved(touches);
}

void XTLayer::touchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    const std::int32_t elapsed = Millisecond_Difference(millisecondNow(), Touch_Start_Time);
    Keep_Touch_Point(touches);
    Touch_End_Point = Touch_Point;
    Recognise_Release(elapsed);
    xtTouchesEnded(Touch_End_Point);
    xtTouchesEnded(touches);
}

void XTLayer::Recognise_Release(std::int32_t elapsed) {
    const engine::Vec2 d = Touch_Start_Point - Touch_End_Point;
    const engine::Size win = engine::director().winSize();
    const float dx = std::fabs(d.x), dy = std::fabs(d.y);
    const bool quick = static_cast<float>(elapsed) < Swipe_Time;
    const auto speed = [elapsed](float distance) {
        if (elapsed == 0) return std::numeric_limits<float>::infinity();
        return static_cast<float>(static_cast<double>(distance) / static_cast<double>(elapsed));
    };

    // At the default threshold of 30, a 768-point-wide window needs more than 23.04 points. An
    // exact diagonal (dx == dy) matches neither swipe branch and goes on to the tap checks.
    if (dx > dy && std::fabs(d.x / win.width * 1000.0f) > Swipe_Threshold && quick) {
        // d is start minus end, so a negative x means the finger went right.
        Swipe_Direction = d.x < 0 ? XTTouchDirectionRight : XTTouchDirectionLeft;
        xtSwipeGesture(Swipe_Direction, dx, speed(dx));
        return;
    }
    if (dx < dy && std::fabs(d.y / win.height * 1000.0f) > Swipe_Threshold && quick) {
        Swipe_Direction = d.y < 0 ? XTTouchDirectionUp : XTTouchDirectionDown;
        xtSwipeGesture(Swipe_Direction, dy, speed(dy));
        return;
    }
    // Distance is not tested here: a drag too slow for a swipe also counts once it lasts long
    // enough.
    if (static_cast<float>(elapsed) >= Long_Tap_Time) {
        xtLongTapGesture(Touch_End_Point);
        return;
    }
    // Only the first release of a group starts the timer, so later ones do not extend the wait.
    if (Tap_Count == 0) {
        Touch_Start_Time = millisecondNow();
        schedule(kTapTimer, [this](float dt) { tapHandler(dt); }, Double_Tap_Time / 1000.0);
    }
    ++Tap_Count;
}

void XTLayer::tapHandler(float /*dt*/) {
    unschedule(kTapTimer);
    const std::int32_t taps = Tap_Count;
    // Reset before the callbacks, so the next release starts a new group. Three or more taps
    // report nothing.
    Tap_Count = 0;
    if (taps == 1) {
        if (!Touch_Has_Moved) xtTapGesture(Touch_End_Point);
    } else if (taps == 2) {
        xtDoubleTapGesture(Touch_End_Point);
    }
}
