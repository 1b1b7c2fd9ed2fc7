/*
 * Sets up the stomach hunt and plays it from touches. Building the room draws one cavity layout,
 * starts the hops and lays the dark overlay on top, with the finder parked. Dragging carries the
 * finder and the overlay together. Lifting the finger tests the finder's box against the cavities
 * still unfound, marks and parks those it overlaps, and then looks for completion; the found flags
 * link these two steps, so marking has to come first.
 */
#include "game/rooms/stomach/Stomuch_View.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/ease.h"
#include "engine/core/random.h"
#include "game/rooms/stomach/Stomuch_Layout.h"
#include "game/shell/Room_Kit.h"

namespace {
namespace layout = Stomuch_Layout;
}

bool Stomuch_View::init() {
    Begin_Room_Frame("Stomuch_Bg.png");

    Heart_Sprite = Add_Scaled_Sprite("Stomuch_Heart1.png", layout::Heart);
    Heart = Make_Looping_Frames({"Stomuch_Heart1.png", "Stomuch_Heart2.png", "Stomuch_Heart1.png"}, 0.1, 0.5);
    Heart_Sprite->runAction(*Heart.Forever);

    for (int k = 0; k < Cavity_Count; ++k) {
        char image[40];
        // File names count from 1 while the array counts from 0: k = 7 loads
        // Stomuch_Cavities_8.png, whose 22 characters and terminator fit the buffer.
        std::snprintf(image, sizeof image, "Stomuch_Cavities_%d.png", k + 1);
        Cavity_Sprite[k] = Add_Parked_Sprite(image);
        Cavity_Found[k] = false;
    }
    // The draw is 0 to 6, a valid row of the layout table.
    Cavity_Pattern = static_cast<int>(engine::random().below(static_cast<std::uint32_t>(layout::Layout_Count)));
    // Each cavity hops in place once every 2 s. The hop starts once the cavity stands at its place, so that
    // the jump is relative to where it is shown.
    for (int k = 0; k < Cavity_Count; ++k) {
        Cavity_Sprite[k]->setPosition(Point(layout::Cavities[Cavity_Pattern][k]));
        // A jump by {0, 0} ends where it began, so repeating it does not drift. At a Scale_Y of
        // 1.5 the hop is 10 * 1.5 = 15 high.
        Cavity_Sprite[k]->runAction(*engine::RepeatForever::make(
            engine::EaseBounce::make(engine::JumpBy::make(2.0, {0, 0}, layout::Cavity_Hop * Scale_Y, 1))));
    }

    Finder_Sprite = Add_Parked_Sprite("Stomuch_Cavities_Finder.png");
    Hider_Sprite = addChild(engine::Sprite::create("Stomuch_Black_Hider.png"), layout::Z_Hider);
    Hider_Sprite->setScale(layout::Hider_Scale);
    Hider_Sprite->setPosition(Point(layout::Hider_Start));

    End_Room_Frame("Pavrelo_Stomuch_View");
    return true;
}

// Nothing moves until the finger drags, so a lift without a drag tests the finder where the last
// drag left it.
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
    // The finder stays still during the loop, so one box serves all the tests. One lift can find
    // several cavities.
    const engine::Rect finder = Finder_Sprite->boundingBox();
    for (int k = 0; k < Cavity_Count; ++k) {
        engine::Sprite* cavity = Cavity_Sprite[k];
        // A found cavity waits at the parked place, where a finger may still be lifted: it is not found twice.
        if (Cavity_Found[k] || !finder.intersects(cavity->boundingBox())) continue;
        Find_Particles =
            addChild(engine::ParticleSystem::create("Cavitiy_Find_Particals.plist"), layout::Z_Find_Particles);
        Find_Particles->setScale(Scale_X, Scale_Y);
        Find_Particles->setPosition(cavity->position());
        // The burst has already taken the cavity's position, which parking overwrites. The hop
        // stops first so that it no longer drives the parked sprite.
        cavity->stopAllActions();
        Cavity_Found[k] = true;
        cavity->setPosition(kParked);
        engine::audio().stopAllEffects();
        engine::audio().playEffect("Stomuch_Remove.mp3");
    }
}

void Stomuch_View::Check_Completion() {
    // Lifts after the last find come through here too; without the flag each would open another
    // popup.
    if (Level_Completed || !std::all_of(Cavity_Found.begin(), Cavity_Found.end(), [](bool found) { return found; }))
        return;
    // The found cavities stay marked, so that they are never found again; the room completes once.
    Level_Completed = true;
    Hider_Sprite->setVisible(false);
    Complete_Particles = Add_Scaled(engine::ParticleSystem::create("Stomuch_Level_Complete.plist"),
                                    layout::Complete_Particles, layout::Z_Complete_Particles);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("GoodJob.mp3");
    unscheduleAll();
    LVL_Complete_Create();
}

void Stomuch_View::LVL_Complete_Create() { Show_Level_Complete_Popup(Level_Complete_Variant::Stomuch_View); }
