#include "game/rooms/stomach/Stomuch_View.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/actions.h"
#include "engine/core/ease.h"
#include "engine/core/engine.h"
#include "game/shell/Room_Kit.h"

const std::array<Stomuch_View::Cavity_Layout, 7> Stomuch_View::Cavity_Layouts = {{
    {{{242, 845}, {79, 610}, {711, 599}, {228, 365}, {156, 111}, {634, 252}, {342, 209}, {602, 85}}},
    {{{716, 660}, {359, 603}, {279, 844}, {20, 643}, {404, 257}, {212, 375}, {151, 108}, {730, 873}}},
    {{{164, 92}, {271, 486}, {451, 700}, {683, 467}, {396, 850}, {711, 718}, {612, 73}, {513, 254}}},
    {{{525, 555}, {274, 491}, {100, 625}, {703, 850}, {395, 102}, {730, 395}, {44, 422}, {381, 825}}},
    {{{699, 46}, {280, 494}, {578, 831}, {385, 700}, {716, 475}, {384, 100}, {51, 491}, {128, 262}}},
    {{{389, 718}, {431, 408}, {432, 123}, {683, 246}, {111, 247}, {190, 494}, {254, 857}, {700, 850}}},
    {{{390, 254}, {114, 258}, {700, 455}, {711, 664}, {404, 643}, {383, 850}, {140, 568}, {691, 68}}},
}};

bool Stomuch_View::init() {
    Begin_Room_Frame("Stomuch_Bg.png");

    Heart_Sprite = Add_Scaled_Sprite(*this, *this, "Stomuch_Heart1.png", {525, 658});
    Heart_Animation = std::make_shared<const engine::Animation>(
        engine::Animation{{"Stomuch_Heart1.png", "Stomuch_Heart2.png", "Stomuch_Heart1.png"}, 0.1});
    Heart_Animate = engine::Animate::make(Heart_Animation);
    Heart_Forever = engine::RepeatForever::make(engine::Sequence::make(Heart_Animate->clone(), engine::Delay::make(0.5)));
    Heart_Sprite->runAction(*Heart_Forever);

    for (int k = 0; k < Cavity_Count; ++k) {
        char image[40];
        std::snprintf(image, sizeof image, "Stomuch_Cavities_%d.png", k + 1);
        Cavity_Sprite[k] = Add_Parked_Sprite(*this, *this, image);
        Cavity_Found[k] = false;
    }
    Cavity_Pattern = static_cast<int>(engine::random().below(static_cast<std::uint32_t>(Cavity_Layouts.size())));
    // Each cavity hops in place once every 2 s. The hop starts once the cavity stands at its place, so that
    // the jump is relative to where it is shown.
    for (int k = 0; k < Cavity_Count; ++k) {
        const engine::Vec2 at = Cavity_Layouts[Cavity_Pattern][k];
        Cavity_Sprite[k]->setPosition(Point(at.x, at.y));
        Cavity_Sprite[k]->runAction(*engine::RepeatForever::make(
            engine::EaseBounce::make(engine::JumpBy::make(2.0, {0, 0}, 10.0f * Scale_Y, 1))));
    }

    Finder_Sprite = Add_Parked_Sprite(*this, *this, "Stomuch_Cavities_Finder.png");
    Hider_Sprite = addChild(engine::Sprite::create("Stomuch_Black_Hider.png"), 5);
    Hider_Sprite->setScale(1.5f);
    Hider_Sprite->setPosition(Point(384, 512));

    End_Room_Frame("Pavrelo_Stomuch_View");
    return true;
}

void Stomuch_View::touchesBegan(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }

void Stomuch_View::touchesMoved(const engine::TouchSet& touches) {
    Keep_Touch_Point(touches);
    Finder_Sprite->setPosition(Touch_Point);
    Hider_Sprite->setPosition(Touch_Point);
}

void Stomuch_View::touchesEnded(const engine::TouchSet& touches) {
    Keep_Touch_Point(touches);
    Find_Cavities();
    Check_Completion();
}

void Stomuch_View::Find_Cavities() {
    const engine::Rect finder = Finder_Sprite->boundingBox();
    for (int k = 0; k < Cavity_Count; ++k) {
        engine::Sprite* cavity = Cavity_Sprite[k];
        if (!finder.intersects(cavity->boundingBox())) continue;
        Find_Particles = addChild(engine::ParticleSystem::create("Cavitiy_Find_Particals.plist"), 50);
        Find_Particles->setScale(Scale_X, Scale_Y);
        Find_Particles->setPosition(cavity->position());
        cavity->stopAllActions();
        Cavity_Found[k] = true;
        cavity->setPosition(kParked);
        engine::audio().stopAllEffects();
        engine::audio().playEffect("Stomuch_Remove.mp3");
    }
}

void Stomuch_View::Check_Completion() {
    if (!std::all_of(Cavity_Found.begin(), Cavity_Found.end(), [](bool found) { return found; })) return;
    // The cavities are parked now, so the test cannot succeed again.
    Cavity_Found.fill(false);
    Hider_Sprite->setVisible(false);
    Complete_Particles = Add_Scaled(*this, *this, engine::ParticleSystem::create("Stomuch_Level_Complete.plist"), {384, 544}, 100);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("GoodJob.mp3");
    unscheduleAll();
    LVL_Complete_Create();
}

void Stomuch_View::LVL_Complete_Create() { Show_Level_Complete_Popup(Level_Complete_Variant::Stomuch_View); }
