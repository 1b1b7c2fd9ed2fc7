#pragma once
// A scene layer leaves its scene once. Two requests can meet before the director applies the first one (a
// button and the back key in one frame, two fingers lifted on one picture, the hospital's close timer after
// its leave button); the director would apply both, building a scene nobody sees and reporting it to the
// host, so the first request wins and later ones do nothing at all: no sound, no host call, no scene built.
// Pushing a scene over this one is not leaving it (the layer comes back when the pushed scene pops), so a
// push does not go through here.

#include <utility>

#include "engine/core/accessors.h"
#include "engine/core/director.h"

class Scene_Exit {
public:
    // Runs `leave` (the handler's own steps and its director request) unless this layer has left already;
    // returns whether it ran.
    template <class Leave>
    bool Leave_Once(Leave&& leave) {
        if (Left) return false;
        Left = true;
        std::forward<Leave>(leave)();
        return true;
    }

    // Replaces the running scene with the one `make_scene` returns (Character_Selection::scene, say), once;
    // the next scene is built only when the request is taken.
    template <class Make>
    bool Replace_Once(Make&& make_scene) {
        return Leave_Once([&] { engine::director().replaceScene(std::forward<Make>(make_scene)()); });
    }

private:
    bool Left = false;
};
