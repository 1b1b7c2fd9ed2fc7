#include "game/shell/Room_Kit.h"

engine::Sprite* Add_Scaled_Sprite(engine::Layer& layer, const Frame_Scale& frame, std::string image, Design_Point at,
                                  int z) {
    return Add_Scaled(layer, frame, engine::Sprite::create(std::move(image)), at, z);
}

engine::Sprite* Add_Parked_Sprite(engine::Layer& layer, const Frame_Scale& frame, std::string image, int z) {
    engine::Sprite* sprite = layer.addChild(engine::Sprite::create(std::move(image)), z);
    sprite->setPosition(kParked);
    sprite->setScale(frame.Scale_X, frame.Scale_Y);
    return sprite;
}
