/*
 * Builds looping frame animations and adds sprites scaled to the window.
 */
#include "game/shell/Room_Kit.h"

Looping_Frames Make_Looping_Frames(std::vector<std::string> frames, double frame_time, double rest) {
    Looping_Frames loop;
    engine::Animation animation;
    animation.frames = std::move(frames);
    animation.delayPerFrame = frame_time;
    loop.Animation = std::make_shared<const engine::Animation>(std::move(animation));
    // The single-run action stays in the result; the loop is built from a clone because it takes
    // ownership of what it wraps.
    loop.Animate = engine::Animate::make(loop.Animation);
    // A zero or negative rest adds no delay, so rounds follow each other directly.
    if (rest > 0.0)
        loop.Forever = engine::RepeatForever::make(engine::Sequence::make(loop.Animate->clone(), engine::Delay::make(rest)));
    else
        loop.Forever = engine::RepeatForever::make(loop.Animate->clone());
    return loop;
}

engine::Sprite* Frame_Layer::Add_Scaled_Sprite(std::string image, Design_Point at, int z) {
    return Add_Scaled(engine::Sprite::create(std::move(image)), at, z);
}

engine::Sprite* Frame_Layer::Add_Parked_Sprite(std::string image, int z) {
    engine::Sprite* sprite = addChild(engine::Sprite::create(std::move(image)), z);
    sprite->setPosition(kParked);
    sprite->setScale(Scale_X, Scale_Y);
    return sprite;
}
