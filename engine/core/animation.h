#pragma once
// Frame animations: a list of image names shown one after the other on a sprite.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions.h"

namespace engine {

class Sprite;

struct Animation {
    std::vector<std::string> frames;  // image file names
    double delayPerFrame = 0.1;       // seconds each frame is shown
    double duration() const { return delayPerFrame * static_cast<double>(frames.size()); }
};

// Shows frame k during [k * delay, (k + 1) * delay) and the last frame at the end; frame 0 shows from the
// moment the action starts. On a node that is not a Sprite, or with no frames or no animation, it does
// nothing but take its time.
class Animate : public IntervalAction {
public:
    static std::unique_ptr<Animate> make(std::shared_ptr<const Animation> animation);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;
    // An Animate made from a null animation has an empty one.
    const Animation& animation() const { return *animation_; }

protected:
    explicit Animate(std::shared_ptr<const Animation> animation);
    void show(std::size_t frame);
    std::shared_ptr<const Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a Sprite
    std::size_t shown_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
