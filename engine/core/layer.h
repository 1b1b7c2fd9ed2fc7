#pragma once
// A full-window node that can take touches and the back key. Registration with the dispatchers happens
// while the layer is running and enabled.

#include <memory>

#include "engine/core/key_dispatcher.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "engine/core/touch_dispatcher.h"

namespace engine {

class Layer : public Node, public StandardTouchHandler, public TargetedTouchHandler, public KeypadHandler {
public:
    Layer();  // content size = the design size; ignores the anchor for its position
    ~Layer() override;
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
    const char* kind() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    // Registers the layer for touches; by default as a standard (whole-set) handler at priority 0.
    // Override to register as a targeted handler instead.
    virtual void registerWithTouchDispatcher();
    // The touch dispatcher of the layer's director; only while the layer is in a director's tree.
    TouchDispatcher& touchDispatcher() const;

private:
    void unregisterTouch();
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
};

}  // namespace engine
