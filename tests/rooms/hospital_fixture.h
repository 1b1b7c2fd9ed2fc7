#pragma once
// The hospital room under test: pictures at the pack's sizes where a hit test depends on them (everything
// else is 10 x 10, so that nothing meets by accident), a patient and a seed, and a few ways to look at the
// room's children.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/content.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/shell/Globals.h"
#include "../navigation/navigation_fixture.h"

namespace L = Hospital_Layout;

class Hospital_Fixture : public Navigation_Fixture {
protected:
    void SetUp() override {
        auto source = std::make_unique<engine::FakeImageSource>(engine::Size{10, 10});
        images = source.get();
        engine.setImageSource(std::move(source));
        for (int k = 1; k <= 7; ++k) images->set(Name("Injury%d_Blood.png", k), {56, 44});
        for (int n = 0; n <= 20; ++n) images->set(Name("Bandaid_Color%d.png", n), {110, 44});
        for (int n = 1; n <= 4; ++n) images->set(Name("%d_Hand_Plaster.png", n), {88, 46});
        images->set("Plaster_Problem.png", {50, 34});
        for (const auto& tool : L::Tools) images->set(tool.button_image, {120, 120});
        images->set("Menu_Next.png", {76, 104});
        images->set("Menu_Previous.png", {76, 104});
        images->set("Note_Btn.png", {110, 130});
        images->set("close.png", {80, 80});
        images->set("Energy_Bottle_Needle0.png", {70, 50});
        images->set("Circle_Notification.png", {76, 76});
        for (int n = 1; n <= 12; ++n) {
            images->set(Name("EnergyBottle%d_Color.png", n), {150, 150});
            images->set(Name("InjectionColor%d_Thumb.png", n), {150, 150});
        }
        for (int n = 1; n <= 20; ++n) {
            images->set(Name("Bandaid_Color_Thumb%d.png", n), {130, 120});
            images->set(Name("Plaster_Color_Thumb%d.png", n), {130, 120});
        }
        images->set("Color_Selection.png", {768, 1024});
        images->set("Setting_menu.png", {100, 100});
    }

    // Goes to shelf `page` from page 1 and lets its buttons land.
    void go_to_page(int page) {
        for (int p = 1; p < page; ++p) tap(728, 225);
        seconds(3.0);
        audio->clear();
    }
    static engine::Vec2 shelf_place(int tool) { return at(L::Tools[static_cast<std::size_t>(tool)].shelf); }

    static std::string Name(const char* pattern, int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        return name;
    }
    static engine::Vec2 at(L::Point p) { return {p.x, p.y}; }

    // Opens the room for `patient` with the random source at `seed`; the first page has landed and the
    // note button dropped in unless `settle` is false.
    Hospital_View* open(int patient = 1, std::uint64_t seed = 1, bool settle = true) {
        Patient_Selection_Global = patient;
        engine.random().setSeed(seed);
        show(Hospital_View::scene());
        if (settle) seconds(3.0);
        audio->clear();
        return layer<Hospital_View>();
    }

    // Where `node` is drawn among the room's children (-1 when it is not one).
    static long draw_index(const Hospital_View& room, const engine::Node* node) {
        const auto& kids = room.children();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == node) return static_cast<long>(i);
        return -1;
    }

    // Gives the room a bandage piece at design point `p`, as a laid piece with the next tag.
    engine::Sprite* lay_bandage(Hospital_View& room, engine::Vec2 p) {
        auto piece = engine::Sprite::create("Bandaid_Color0.png");
        piece->setPosition(p);
        engine::Sprite* laid = room.addChild(std::move(piece), 0, room.Next_Bandage_Tag);
        ++room.Next_Bandage_Tag;
        room.Current_Bandage_Tag = room.Next_Bandage_Tag;
        return laid;
    }
};
