#pragma once
// The rooms' busiest moments, reached by input on a Game_Room, and the input that keeps each going one
// frame at a time: the benchmarks that time those frames share them.
//   - Hospital_View: every ailment still on the patient, the drip stand in and its drink picker open (the
//     backdrop over the whole room, twelve thumbnails on it) while the finger that inserted the needle
//     goes on moving.
//   - Dentist_View: the mouth full of water and the shower spraying while it moves across the teeth.
//   - Stomuch_View (and any room): a finger dragging diagonally across it, the same 120 frames over and over.

#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game_room.h"

namespace bench_room {

inline Hospital_View* Hospital_Of(Game_Room& room) {
    engine::Scene* scene = room.engine.director().runningScene();
    return scene && !scene->children().empty() ? dynamic_cast<Hospital_View*>(scene->children().front().get()) : nullptr;
}

// Shelf page `page` of the hospital shown (from page 1), through the next-page button.
inline void Show_Hospital_Page(Game_Room& room, int page) {
    namespace L = Hospital_Layout;
    for (int p = 1; p < page; ++p) {
        room.touch(Type::TouchesBegan, L::Next_Page_Button.x, L::Next_Page_Button.y);
        room.touch(Type::TouchesEnded, L::Next_Page_Button.x, L::Next_Page_Button.y);
        room.seconds(0.4, false);
    }
    room.seconds(3.0, false);
}

// The hospital's busiest moment, from the room's start; false when the drip did not go in.
inline bool Reach_Busiest_Hospital(Game_Room& room) {
    namespace L = Hospital_Layout;
    room.seconds(3.0, false);
    Show_Hospital_Page(room, L::Tools[L::EnergyBottle].page);
    // The needle hangs below and left of the finger: the finger goes just right of the drip's circle.
    const L::Point button = L::Tools[L::EnergyBottle].shelf;
    const L::Point circle = L::Hint_Targets[0][L::Energy_Circle];
    room.touch(Type::TouchesBegan, button.x, button.y);
    room.step(false);
    for (int k = 1; k <= 20; ++k) {
        const float t = static_cast<float>(k) / 20.0f;
        room.touch(Type::TouchesMoved, button.x + (circle.x + 30 - button.x) * t, button.y + (circle.y - 20 - button.y) * t);
        room.step(false);
    }
    const Hospital_View* hospital = Hospital_Of(room);
    return hospital && hospital->Energy_Picker.Open;
}

// Frame k of the hospital's busiest moment: the finger moves on over the open picker.
inline void Hospital_Busiest_Input(Game_Room& room, int k) {
    namespace L = Hospital_Layout;
    const L::Point circle = L::Hint_Targets[0][L::Energy_Circle];
    const float t = static_cast<float>(k % 120);
    room.touch(Type::TouchesMoved, circle.x + 30 + t, circle.y - 20 + t * 2);
}

// The dentist's busiest moment, from the room's start: the shower, picked up at its handle, rests over the
// mouth until the water stands at the top (the last 6 s drawn, so its pictures are loaded).
inline void Reach_Busiest_Dentist(Game_Room& room) {
    room.seconds(5.0, false);  // the shelf lands
    room.touch(Type::TouchesBegan, 32, 387);
    room.step();
    room.touch(Type::TouchesMoved, 300, 440);
    room.seconds(6.0, true);
}

// Frame k of the dentist's busiest moment: back and forth across the teeth, spraying all the way.
inline void Dentist_Busiest_Input(Game_Room& room, int k) {
    room.touch(Type::TouchesMoved, 160.0f + static_cast<float>(k % 40) * 5.0f, 420);
}

// A finger down at the start of a diagonal drag across a room.
inline void Begin_Drag(Game_Room& room) {
    room.touch(Type::TouchesBegan, 100, 300);
    room.step();
}

// Frame k of the drag.
inline void Drag_Input(Game_Room& room, int k) {
    const float t = static_cast<float>(k % 120);
    room.touch(Type::TouchesMoved, 100 + t * 4.5f, 300 + t * 3);
}

// One drawn frame of `scene` while a finger drags diagonally across it, after `settle` seconds of the room
// running undrawn.
inline void Drag_Frame(benchmark::State& state, const char* scene, double settle) {
    Game_Room room(scene);
    if (!room.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    room.seconds(settle, false);
    Begin_Drag(room);
    int k = 0;
    for (auto _ : state) {
        Drag_Input(room, k++);
        room.step();
    }
}

}  // namespace bench_room
