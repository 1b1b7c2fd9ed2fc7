/*
 * Turns an action's progress into a frame number and hands that frame's image name to the target
 * sprite. start() finds the sprite and shows frame 0, update() picks later frames, and show()
 * skips repeats.
 */
#include "engine/core/animation.h"

#include <cmath>  // Required for: std::floor

#include "engine/core/log.h"
#include "engine/core/sprite.h"

namespace engine {

namespace {

std::shared_ptr<const Animation> orEmpty(std::shared_ptr<const Animation> animation) {
    if (animation) return animation;
    logWarning("Animate", "null animation; the action shows nothing");
    return std::make_shared<const Animation>();
}

}  // namespace

// The base is built first, so the duration is read before the pointer is moved into animation_.
Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0.0), animation_(orEmpty(std::move(animation))) {}

std::unique_ptr<Animate> Animate::make(std::shared_ptr<const Animation> animation) {
    return std::unique_ptr<Animate>(new Animate(std::move(animation)));
}

ActionPtr Animate::clone() const { return ActionPtr(new Animate(*this)); }

void Animate::start(Node& target) {
    IntervalAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(&target);
    // Without this reset, a second run would skip setting frame 0 when shown_ is still 0.
    anyShown_ = false;
    if (sprite_ && !animation_->frames.empty()) show(0);
}

void Animate::update(double t) {
    const std::size_t count = animation_->frames.size();
    if (!target_ || !sprite_ || count == 0) return;
    const double delay = animation_->delayPerFrame;
    std::size_t frame = count - 1;
    if (t < 1.0 && delay > 0.0) {
        // The epsilon puts a frame boundary reached by a sum of 1/60 s frames on the new frame's side.
        const double k = std::floor((t * duration_ + kTimeEpsilon) / delay);
        // Compared as doubles before the cast, so a k past the end keeps the last frame. With 3
        // frames of 0.1 s, t = 0.5 gives 0.15 / 0.1, so frame 1.
        if (k < static_cast<double>(count - 1)) frame = k > 0.0 ? static_cast<std::size_t>(k) : 0;
    }
    show(frame);
}

void Animate::show(std::size_t frame) {
    if (anyShown_ && shown_ == frame) return;
    shown_ = frame;
    anyShown_ = true;
    sprite_->setImage(animation_->frames[frame]);
}

}  // namespace engine
