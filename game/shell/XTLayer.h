#pragma once
// The gesture layer most scene layers derive from. It takes the engine's whole-set touch events, forwards
// each phase in two forms (the layer-space point of the set's first touch, then the set itself) and
// recognises swipes, long taps, taps and double taps on the first touch of each event. Every callback does
// nothing by default; a scene overrides the ones it needs. A scene that overrides touchesBegan/Moved/Ended
// itself switches all of this off, and calls Keep_Touch_Point to go on keeping Touch_Point.
//
// Touch_Point is the layer-space point of the last touch event, kept before any callback runs:
//   void xtTouchesEnded(const engine::TouchSet&) override {
//       if (Room_Sprite->boundingBox().contains(Touch_Point)) Open_Room();
//   }
//   void touchesMoved(const engine::TouchSet& touches) override {  // whole sets, no gestures
//       Keep_Touch_Point(touches);
//       Finder_Sprite->setPosition(Touch_Point);
//   }
//
// Times are milliseconds read from the engine's clock, so tests and headless runs use the virtual clock.

#include <cstdint>

#include "engine/core/layer.h"
#include "engine/core/math.h"
#include "engine/core/touch.h"

enum XTTouchDirection : std::int32_t {
    XTTouchDirectionRight = 0,  // horizontal; the touch ended at a larger x than it started
    XTTouchDirectionLeft = 1,   // horizontal; ended at a smaller x
    XTTouchDirectionDown = 2,   // vertical; ended lower than it started
    XTTouchDirectionUp = 3,     // vertical; ended higher
};

// The engine clock's time of day in milliseconds (seconds * 1000 + microseconds / 1000), kept in 32 bits:
// the value wraps around every 2^32 ms, so only differences of two readings mean anything.
std::int32_t millisecondNow();
// later - earlier in milliseconds, computed modulo 2^32 so that a wrap between the readings is harmless.
std::int32_t Millisecond_Difference(std::int32_t later, std::int32_t earlier);

class XTLayer : public engine::Layer {
public:
    XTLayer();

    // Whole-set handlers called by the engine: forwarding and recognition.
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    // Forwarded phases, set form (called after the point form).
    virtual void xtTouchesBegan(const engine::TouchSet& /*touches*/) {}
    virtual void xtTouchesMoved(const engine::TouchSet& /*touches*/) {}
    virtual void xtTouchesEnded(const engine::TouchSet& /*touches*/) {}
    // Forwarded phases, layer-space point of the set's first touch.
    virtual void xtTouchesBegan(engine::Vec2 /*position*/) {}
    virtual void xtTouchesMoved(engine::Vec2 /*position*/) {}
    virtual void xtTouchesEnded(engine::Vec2 /*position*/) {}
    // Gestures. Tap and double tap come from the tap timer, with the point of the last release; long tap
    // and swipe come on the release itself, before the touch-ended callbacks.
    virtual void xtTapGesture(engine::Vec2 /*position*/) {}
    virtual void xtDoubleTapGesture(engine::Vec2 /*position*/) {}
    virtual void xtLongTapGesture(engine::Vec2 /*position*/) {}
    // distance in layer points, speed in points per millisecond (infinite for a 0 ms swipe).
    virtual void xtSwipeGesture(XTTouchDirection /*direction*/, float /*distance*/, float /*speed*/) {}

    // The tap timer's callback: fires once, Double_Tap_Time after the release that started it.
    void tapHandler(float dt);

    // The layer-space point of the last touch event (the set's first touch).
    engine::Vec2 Touch_Point;
    float Swipe_Threshold = 30.0f;  // thousandths of the window's width (horizontal) or height (vertical)
    float Swipe_Time = 500.0f;      // ms: a swipe ends sooner than this after it began
    float Long_Tap_Time = 2000.0f;  // ms: a touch held at least this long is a long tap
    float Double_Tap_Time = 250.0f; // ms the tap timer waits for a second tap
    engine::Vec2 Touch_Start_Point;
    engine::Vec2 Touch_Current_Point;
    engine::Vec2 Touch_End_Point;
    bool Touch_Has_Moved = false;
    std::int32_t Touch_Start_Time = 0;
    std::int32_t Tap_Count = 0;
    XTTouchDirection Swipe_Direction = XTTouchDirectionRight;

protected:
    // Stores the layer-space point of the set's first touch in Touch_Point (nothing for an empty set).
    void Keep_Touch_Point(const engine::TouchSet& touches);

private:
    void Recognise_Release(std::int32_t elapsed);
};
