#pragma once
// Touches and the handler interfaces of touch dispatch.

#include <vector>

#include "engine/core/math.h"

namespace engine {

// One finger, from touch began to touch ended or cancelled. The object lives for that whole time.
class Touch {
public:
    Touch(int id, Vec2 viewPoint, Vec2 designPoint)
        : id_(id), view_(viewPoint), start_(designPoint), previous_(designPoint), location_(designPoint) {}
    int id() const { return id_; }
    // Design space (origin bottom left).
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // View pixels as the device reported them (origin top left).
    Vec2 locationInView() const { return view_; }
    void moveTo(Vec2 viewPoint, Vec2 designPoint) {
        view_ = viewPoint;
        previous_ = location_;
        location_ = designPoint;
    }

private:
    int id_;
    Vec2 view_, start_, previous_, location_;
};

// The touches of one event, in the order the device reported them.
using TouchSet = std::vector<Touch*>;

// Receives whole touch sets (layers).
class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
};

// Receives single touches it claimed in touchBegan (menus).
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    // Return true to claim the touch: only then do its moves and end reach this handler.
    virtual bool touchBegan(Touch&) { return false; }
    virtual void touchMoved(Touch&) {}
    virtual void touchEnded(Touch&) {}
    virtual void touchCancelled(Touch&) {}
};

}  // namespace engine
