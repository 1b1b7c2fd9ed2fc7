#include "engine/core/layer.h"

#include "engine/core/engine.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Engine::exists() ? Engine::current().director().winSize() : Size{768, 1024});
}

Layer::~Layer() {
    // A layer destroyed while registered (its tree freed without leaving the stage) must not stay behind
    // in the dispatchers.
    if (!Engine::exists()) return;
    unregisterTouch();
    Engine::current().keys().removeHandler(static_cast<KeypadHandler*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning() || !Engine::exists()) return;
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
    if (!isRunning() || !Engine::exists()) return;
    KeyDispatcher& keys = Engine::current().keys();
    if (enabled) {
        keys.addHandler(this);
    } else {
        keys.removeHandler(this);
    }
}

void Layer::onEnter() {
    // Register before the children enter, so a layer precedes the layers inside it at equal priority.
    if (Engine::exists()) {
        if (touchEnabled_ && !touchRegistered_) {
            registerWithTouchDispatcher();
            touchRegistered_ = true;
        }
        if (keypadEnabled_) Engine::current().keys().addHandler(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (Engine::exists()) {
        unregisterTouch();
        Engine::current().keys().removeHandler(static_cast<KeypadHandler*>(this));
    }
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    Engine::current().touches().addStandardHandler(static_cast<StandardTouchHandler*>(this), 0);
}

void Layer::unregisterTouch() {
    TouchDispatcher& touches = Engine::current().touches();
    touches.removeHandler(static_cast<StandardTouchHandler*>(this));
    touches.removeHandler(static_cast<TargetedTouchHandler*>(this));
    touchRegistered_ = false;
}

}  // namespace engine
