#pragma once
// The dentist room under test: pictures at the pack's sizes where a hit test depends on them (everything
// else is 10 x 10, so that nothing meets by accident), a patient and a seed, and gestures given by where
// the finger goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/content.h"
#include "game/rooms/dentist/Dentist_Layout.h"
#include "game/rooms/dentist/Dentist_View.h"
#include "game/shell/Globals.h"
#include "../navigation/navigation_fixture.h"

namespace L = Dentist_Layout;

class Dentist_Fixture : public Navigation_Fixture {
protected:
    void SetUp() override {
        auto source = std::make_unique<engine::FakeImageSource>(engine::Size{10, 10});
        images = source.get();
        engine.setImageSource(std::move(source));
        const engine::Size tooth[] = {{22, 34}, {26, 40}, {32, 48}, {36, 56}, {36, 56},
                                      {36, 56}, {32, 48}, {26, 40}, {22, 34}};
        for (int n = 1; n <= 9; ++n) {
            for (const char* pattern : {"White_Teeth%d.png", "Brown_Teeth%d.png", "Grayscale_Teeth%d.png",
                                        "Broken_White_Teeth%d.png", "Broken_Brown_Teeth%d.png", "Broken_Gray_Teeth%d.png"}) {
                images->set(Name(pattern, n), tooth[n - 1]);
            }
        }
        const engine::Size green[] = {{36, 30}, {46, 38}, {46, 38}, {64, 52}, {80, 64}};
        for (int k = 1; k <= 5; ++k) images->set(Name("Extra_Green_Mark%d.png", k), green[k - 1]);
        for (int k = 1; k <= 4; ++k) images->set(Name("Extra_Yellow_Mark%d.png", k), {28, 24});
        for (int k = 1; k <= 6; ++k) images->set(Name("extra_blackmark%d.png", k), {22, 20});
        for (int k = 1; k <= 6; ++k) images->set(Name("Germs_ipad%d.png", k), {44, 44});
        for (int k = 1; k <= 8; ++k) images->set(Name("Extra_Teeth_Display%d.png", k), {150, 104});
        images->set("red_point.png", {16, 16});
        images->set("black-dot.png", {50, 50});
        images->set("Tooth Brush1.png", {80, 200});
        images->set("Germs Remover.png", {50, 220});
        images->set("Green Mark Brush.png", {60, 200});
        images->set("Tooth_Cutter1.png", {90, 170});
        images->set("Yellow_Mark_Remover.png", {70, 210});
        images->set("Black Mark Drill.png", {70, 210});
        images->set("Tooth Joiner.png", {70, 225});
        images->set("Water_Shower.png", {220, 600});
        images->set("Water_Saver.png", {260, 560});
        images->set("Color_Bottle_Color.png", {160, 150});
        images->set("111111111.png", {170, 170});
        images->set("xrayimage.png", {300, 660});
    }

    static std::string Name(const char* pattern, int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        return name;
    }

    // Opens the room for `patient` with the random source at `seed`; the shelf has landed unless `settle`
    // is false.
    Dentist_View* open(int patient = 1, std::uint64_t seed = 1, bool settle = true) {
        Patient_Selection_Global = patient;
        engine.random().setSeed(seed);
        show(Dentist_View::scene());
        if (settle) seconds(5.0);
        audio->clear();
        return layer<Dentist_View>();
    }

    // A gesture: the finger lands on `from`, then makes `moves` move events at `to` (one a frame), and
    // lifts there unless `lift` is false.
    void gesture(engine::Vec2 from, engine::Vec2 to, int moves = 1, bool lift = true) {
        down(from.x, from.y);
        frames();
        for (int k = 0; k < moves; ++k) {
            move(to.x, to.y);
            frames();
        }
        if (lift) {
            up(to.x, to.y);
            frames();
        }
    }

    // Where the finger goes so that `tool`'s working point lands on `target`.
    static engine::Vec2 finger_for(int tool, engine::Vec2 target) {
        const Design_Point offset = Dentist_View::Tool_Row_Of(tool).tip_offset;
        return {target.x - offset.x, target.y - offset.y};
    }
    static engine::Vec2 shelf_of(int tool) {
        const Design_Point p = Dentist_View::Tool_Row_Of(tool).place;
        return {p.x, p.y};
    }
    static engine::Vec2 at(Design_Point p) { return {p.x, p.y}; }
};
