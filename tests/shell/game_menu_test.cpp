// The menu activation rule, and where a menu's touches go on from there.

#include <gtest/gtest.h>

#include "engine/core/layer.h"
#include "engine/core/menu_item.h"
#include "game/shell/Game_Menu.h"
#include "game_fixture.h"

namespace {

// A layer that counts the touches that reach its whole-set handlers.
class Counting_Layer : public engine::Layer {
public:
    // Adds the size of the set, not one per call, so two fingers landing together count as two.
    void touchesBegan(const engine::TouchSet& t) override { began += static_cast<int>(t.size()); }
    void touchesEnded(const engine::TouchSet& t) override { ended += static_cast<int>(t.size()); }
    int began = 0, ended = 0;
};

// Fixture whose raw pointers are only views: the scene owns the layer, the layer the menu and the
// menu its items. They are null before build() and go stale once the director is cleared, so a
// test that clears must build again before using them.
class Menus : public Game_Fixture {
public:
    // Two 100 x 100 items side by side, A centred at (200, 500) and B at (300, 500), in a menu of kind M.
    template <class M>
    void build() {
        auto scene = engine::Scene::create();
        layer_ = scene->addChild(std::make_unique<Counting_Layer>());
        layer_->setTouchEnabled(true);
        std::vector<std::unique_ptr<engine::MenuItem>> items;
        items.push_back(engine::MenuItemImage::create("a.png", "a.png", [this](engine::MenuItem&) { ++fired_a; }));
        items.push_back(engine::MenuItemImage::create("b.png", "b.png", [this](engine::MenuItem&) { ++fired_b; }));
        // The raw pointers are taken before the vector is moved into the menu; the items stay at
        // the same addresses when their owners move.
        item_a = static_cast<engine::MenuItemImage*>(items[0].get());
        item_b = static_cast<engine::MenuItemImage*>(items[1].get());
        item_a->setPosition(200, 500);
        item_b->setPosition(300, 500);
        // M has to be Game_Menu or derive from it, as the result is kept in a Game_Menu pointer.
        menu = layer_->addChild(M::createWithItems(std::move(items)));
        engine.director().runWithScene(std::move(scene));
        frames();
    }

    Counting_Layer* layer_ = nullptr;
    Game_Menu* menu = nullptr;
    engine::MenuItemImage* item_a = nullptr;
    engine::MenuItemImage* item_b = nullptr;
    int fired_a = 0, fired_b = 0;
};

TEST_F(Menus, AnItemFiresOnceWhenTheFingerLandsAndNeverOnMoveOrRelease) {
    build<Game_Menu>();
    down(200, 500);
    frames();
    EXPECT_EQ(fired_a, 1) << "fires while the finger is still down";
    EXPECT_TRUE(item_a->isSelected());
    // Item A covers x 150 to 250 and y 450 to 550, so (210, 505) is still on it: neither a move
    // nor a release inside the item may fire it again.
    move(210, 505);
    frames();
    up(210, 505);
    frames();
    EXPECT_EQ(fired_a, 1);
    EXPECT_FALSE(item_a->isSelected());
}

TEST_F(Menus, SlidingOntoAnotherItemSelectsItButFiresNeither) {
    build<Game_Menu>();
    down(200, 500);
    // A ends and B begins at x = 250, so this move goes straight from one item to the other within
    // one touch.
    move(300, 500);
    frames();
    EXPECT_FALSE(item_a->isSelected());
    EXPECT_TRUE(item_b->isSelected());
    move(600, 900);  // off every item
    frames();
    EXPECT_FALSE(item_b->isSelected());
    // Coming back onto B and lifting there is the likeliest way to fire it by mistake. The single
    // count on A dates from the landing.
    move(300, 500);
    up(300, 500);
    frames();
    EXPECT_EQ(fired_a, 1);
    EXPECT_EQ(fired_b, 0);
    EXPECT_FALSE(item_b->isSelected());
}

TEST_F(Menus, WhatKeepsAMenuFromTakingATouch) {
    struct Case {
        const char* what;
        void (*prepare)(Menus&);
    };
    const Case cases[] = {
        {"a disabled item", [](Menus& m) { m.item_a->setEnabled(false); }},
        {"an invisible item", [](Menus& m) { m.item_a->setVisible(false); }},
        {"a disabled menu", [](Menus& m) { m.menu->setEnabled(false); }},
        {"an invisible ancestor", [](Menus& m) { m.layer_->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old scene goes before the next is built. build() makes a new layer, whose counters
        // start at 0, but fired_a belongs to the fixture and has to be reset by hand.
        engine.director().clear();
        fired_a = 0;
        build<Game_Menu>();
        c.prepare(*this);
        tap(200, 500);
        EXPECT_EQ(fired_a, 0);
        EXPECT_EQ(layer_->began, 1) << "an unclaimed touch goes on to the layer";
    }
}

TEST_F(Menus, AStandardMenuSwallowsItsTouchesAndAPanelPassesThemOn) {
    build<Game_Menu>();
    tap(200, 500);
    EXPECT_EQ(fired_a, 1);
    EXPECT_EQ(layer_->began, 0);
    EXPECT_EQ(layer_->ended, 0);
    tap(600, 900);  // beside the items: not claimed
    EXPECT_EQ(layer_->began, 1);

    // The same tap on the same layout, now with a panel: the item fires as before, but the layer
    // below also sees the touch begin and end.
    engine.director().clear();
    fired_a = 0;
    build<MenuPanel>();
    tap(200, 500);
    EXPECT_EQ(fired_a, 1);
    EXPECT_EQ(layer_->began, 1);
    EXPECT_EQ(layer_->ended, 1);
}

TEST_F(Menus, AStandardMenuClaimsAtMenuPriorityBeforeAPanelAtZero) {
    EXPECT_EQ(Game_Menu().touchPriority(), -128);
    EXPECT_TRUE(Game_Menu().swallowsTouches());
    EXPECT_EQ(MenuPanel().touchPriority(), 0);
    EXPECT_FALSE(MenuPanel().swallowsTouches());
    EXPECT_TRUE(MenuPanel::create()->children().empty());
}

TEST_F(Menus, AnItemRemovedWhileTheFingerIsDownIsForgotten) {
    build<Game_Menu>();
    // The callback removes its own item while the menu is still handling the touch that fired it.
    // After the two frames item_a points to a freed object, so the rest of the test looks only at
    // the menu and the counter.
    item_a->setCallback([this](engine::MenuItem& item) {
        ++fired_a;
        item.removeFromParent();
    });
    down(200, 500);
    frames(2);  // the removed item is freed at the end of its frame
    move(205, 500);
    up(205, 500);
    frames();
    EXPECT_EQ(fired_a, 1);
    EXPECT_EQ(menu->children().size(), 1u);
}

}  // namespace
