/*
 * Ties a layer's touch and back-key registration to its time on stage. The enabled flags hold the
 * wish; entering acts on them, leaving undoes the registration but keeps the flags, so a layer
 * that enters again is registered again. Changing a flag while running takes effect at once.
 */
#include "engine/core/layer.h"

#include <cassert>

#include "engine/core/content_services.h"
#include "engine/core/director.h"
#include "engine/core/touch_dispatcher.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setContentSize(boundDesignSize());
}

Layer::~Layer() {
    // A layer destroyed while registered (its tree freed without leaving the stage) must not stay behind
    // in the dispatchers.
    if (!director()) return;
    // Needs the director check above, since touchDispatcher() asserts one and dereferences it.
    unregisterTouch();
    director()->keys().removeHandler(static_cast<KeypadHandler*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Off stage just the flag changes; onEnter reads it later.
    if (!isRunning() || !director()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning() || !director()) return;
    KeyDispatcher& keys = director()->keys();
    if (enabled) {
        keys.addHandler(this);
    } else {
        keys.removeHandler(this);
    }
}

void Layer::onEnter() {
    // Register before the children enter, so a layer precedes the layers inside it at equal priority.
    if (director()) {
        if (touchEnabled_ && !touchRegistered_) {
            registerWithTouchDispatcher();
            touchRegistered_ = true;
        }
        // No flag like touchRegistered_ is needed here, because addHandler ignores a handler it
        // already has.
        if (keypadEnabled_) director()->keys().addHandler(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (director()) {
        unregisterTouch();
        director()->keys().removeHandler(static_cast<KeypadHandler*>(this));
    }
    Node::onExit();
}

TouchDispatcher& Layer::touchDispatcher() const {
    assert(director() && "a layer registers for touches only while in a director's tree");
    return director()->touches();
}

void Layer::registerWithTouchDispatcher() {
    touchDispatcher().addStandardHandler(static_cast<StandardTouchHandler*>(this), 0);
}

void Layer::unregisterTouch() {
    TouchDispatcher& touches = touchDispatcher();
    // Removed in both roles, because an override of registerWithTouchDispatcher may have chosen
    // the targeted one.
    touches.removeHandler(static_cast<StandardTouchHandler*>(this));
    touches.removeHandler(static_cast<TargetedTouchHandler*>(this));
    touchRegistered_ = false;
}

}  // namespace engine
