#include "game/shell/Room_Kit.h"

engine::Sprite* Frame_Layer::Add_Scaled_Sprite(std::string image, Design_Point at, int z) {
    return Add_Scaled(engine::Sprite::create(std::move(image)), at, z);
}

engine::Sprite* Frame_Layer::Add_Parked_Sprite(std::string image, int z) {
    engine::Sprite* sprite = addChild(engine::Sprite::create(std::move(image)), z);
    sprite->setPosition(kParked);
    sprite->setScale(Scale_X, Scale_Y);
    return sprite;
}
