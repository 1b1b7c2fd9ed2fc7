/*
 * Sends made-up finger and back-key events through the dispatchers and compares the log of handler
 * calls with the expected order. A touch is offered to targeted handlers by ascending priority;
 * one that claims it gets its later phases, and one that also swallows it keeps it from those
 * after. What is left reaches the standard handlers as one set per event. Later tests put layers
 * and menus on top, whose registration follows their scene's entering and leaving. Handlers in a
 * test share one log, so its order is the order of calls across them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layer.h"
#include "engine/core/menu.h"
#include "engine/core/menu_item.h"
#include "engine/core/scene.h"
#include "service_test_support.h"

using testing_support::LogCapture;

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Ids are joined without a separator, so fingers 2 and 3 read "23"; sets of several touches need
// single-digit ids to stay readable.
std::string ids(const TouchSet& set) {
    std::string s;
    for (const Touch* t : set) s += std::to_string(t->id());
    return s;
}

// A single-touch handler that claims what `claims` says and logs every call as "name phase id".
class Targeted : public TargetedTouchHandler {
public:
    // The log is held by reference and must outlive the handler.
    Targeted(std::string name, Log& log, bool claims = true) : name_(std::move(name)), log_(log), claims_(claims) {}
    // Logs before running the hook, so whatever the hook sets off appears later in the log. The
    // claim is returned after the hook, even if the hook has removed this handler.
    bool touchBegan(Touch& t) override {
        log_.push_back(name_ + " began " + std::to_string(t.id()));
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch& t) override { log_.push_back(name_ + " moved " + std::to_string(t.id())); }
    void touchEnded(Touch& t) override {
        log_.push_back(name_ + " ended " + std::to_string(t.id()));
        if (onEnded) onEnded();
    }
    void touchCancelled(Touch& t) override { log_.push_back(name_ + " cancelled " + std::to_string(t.id())); }
    // Hooks let a test change the registrations in the middle of a dispatch.
    std::function<void()> onBegan, onEnded;

private:
    std::string name_;
    Log& log_;
    bool claims_;
};

// A whole-set handler that logs "name phase ids".
class Standard : public StandardTouchHandler {
public:
    Standard(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void touchesBegan(const TouchSet& s) override {
        log_.push_back(name_ + " began " + ids(s));
        if (onBegan) onBegan();
    }
    void touchesMoved(const TouchSet& s) override { log_.push_back(name_ + " moved " + ids(s)); }
    void touchesEnded(const TouchSet& s) override { log_.push_back(name_ + " ended " + ids(s)); }
    void touchesCancelled(const TouchSet& s) override { log_.push_back(name_ + " cancelled " + ids(s)); }
    std::function<void()> onBegan;

private:
    std::string name_;
    Log& log_;
};

// These let a test write touches as nested braces. One call is one event, however many fingers it
// lists.
void began(TouchDispatcher& d, std::vector<TouchInput> in) { d.touchesBegan(in); }
void moved(TouchDispatcher& d, std::vector<TouchInput> in) { d.touchesMoved(in); }
void ended(TouchDispatcher& d, std::vector<TouchInput> in) { d.touchesEnded(in); }

// One finger: down, move, up.
void gesture(TouchDispatcher& d, int id = 1) {
    began(d, {{id, {10, 10}}});
    moved(d, {{id, {20, 20}}});
    ended(d, {{id, {20, 20}}});
}

class TouchTest : public ::testing::Test {
protected:
    // Puts a scene on stage the way the director does: it joins the director, then enters.
    void stage(Scene& scene) {
        // Joining tells the nodes which director's dispatchers to use, so it has to come before
        // entering, when they register.
        scene.joinDirector(engine.director());
        scene.onEnter();
    }

    Engine engine;
    // Bound to a member of `engine`, so it must stay declared after it: members are initialised in
    // order of declaration.
    TouchDispatcher& touches = engine.touches();
    Log log;
};

}  // namespace

TEST_F(TouchTest, TargetedHandlersClaimByPriorityAndSwallowedTouchesReachNobodyAfter) {
    struct Handler {
        const char* name;
        int priority;
        bool claims, swallows;
    };
    struct Case {
        const char* name;
        std::vector<Handler> handlers;
        Log expected;
    };
    // In the last case "first" claims without swallowing, so "second" is asked too; "second"
    // swallows, so neither "third" nor the layer hears of the touch. In the fourth the menu would
    // swallow, but as it does not claim, that has no effect.
    const Case cases[] = {
        {"a swallowing claimer keeps the touch to itself",
         {{"menu", -128, true, true}},
         {"menu began 1", "menu moved 1", "menu ended 1"}},
        {"a claimer that does not swallow shares with the layers",
         {{"panel", 0, true, false}},
         {"panel began 1", "layer began 1", "panel moved 1", "layer moved 1", "panel ended 1", "layer ended 1"}},
        {"lower priority first, registration order does not matter",
         {{"panel", 0, true, false}, {"menu", -128, true, true}},
         {"menu began 1", "menu moved 1", "menu ended 1"}},
        {"a handler that does not claim gets only the start",
         {{"menu", -128, false, true}, {"panel", 0, true, false}},
         {"menu began 1", "panel began 1", "layer began 1", "panel moved 1", "layer moved 1", "panel ended 1",
          "layer ended 1"}},
        {"equal priorities in order of registration",
         {{"first", 0, true, false}, {"second", 0, true, true}, {"third", 0, true, true}},
         {"first began 1", "second began 1", "first moved 1", "second moved 1", "first ended 1",
          "second ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dispatcher of its own for each case keeps handlers of earlier cases out of the log.
        TouchDispatcher d;
        Log got;
        std::vector<std::unique_ptr<Targeted>> handlers;
        for (const Handler& h : c.handlers) {
            // Held by pointer so that the addresses given to the dispatcher stay valid when the
            // vector grows.
            handlers.push_back(std::make_unique<Targeted>(h.name, got, h.claims));
            d.addTargetedHandler(handlers.back().get(), h.priority, h.swallows);
        }
        // Registered in each case to show what is left over for standard handlers after the
        // targeted ones.
        Standard layer("layer", got);
        d.addStandardHandler(&layer, 0);
        gesture(d);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(d.activeTouchCount(), 0u);
    }
}

TEST_F(TouchTest, StandardHandlersGetTheUnswallowedTouchesOfAnEventAsOneSet) {
    Targeted menu("menu", log);
    touches.addTargetedHandler(&menu, kMenuTouchPriority, true);
    Standard back("back", log), front("front", log);
    touches.addStandardHandler(&back, 5);
    touches.addStandardHandler(&front, 0);
    // Removed while handling finger 1, the menu is not asked about fingers 2 and 3. Finger 1 was
    // still claimed and swallowed, so its move reaches nobody: the menu is gone and the layers
    // never had it.
    menu.onBegan = [&] { touches.removeHandler(&menu); };  // claims only the first finger

    began(touches, {{1, {0, 0}}, {2, {5, 5}}, {3, {9, 9}}});
    moved(touches, {{1, {1, 1}}, {2, {6, 6}}});
    // "front" comes before "back" because 0 is below 5, although it was registered second. Fingers
    // 2 and 3 arrive in a single call.
    EXPECT_EQ(log, (Log{"menu began 1", "front began 23", "back began 23", "front moved 2", "back moved 2"}));
}

TEST_F(TouchTest, HandlersMayRegisterAndUnregisterDuringDispatch) {
    Targeted first("first", log, false), second("second", log);
    Standard layer("layer", log), late("late", log);
    touches.addTargetedHandler(&first, 0, false);
    touches.addTargetedHandler(&second, 1, false);
    touches.addStandardHandler(&layer, 0);
    // The first removes the second before it is asked; the layer registers another that waits for the next
    // touch; the second, registered again, claims the next touch and unregisters itself as it ends.
    first.onBegan = [&] { touches.removeHandler(&second); };
    layer.onBegan = [&] { touches.addStandardHandler(&late, -1); };
    gesture(touches, 1);
    // "late" misses the start but gets the move and the end, ahead of "layer" because its priority
    // is -1. "second" is absent, as it was removed before its turn.
    EXPECT_EQ(log, (Log{"first began 1", "layer began 1", "late moved 1", "layer moved 1", "late ended 1",
                        "layer ended 1"}));
    EXPECT_FALSE(touches.hasHandler(&second));

    log.clear();
    first.onBegan = nullptr;
    layer.onBegan = nullptr;
    // Swallowing this time, so "layer" and "late", both still registered, get nothing of the
    // second gesture.
    touches.addTargetedHandler(&second, 1, true);
    // Removal in the end phase comes during the handler's own call; the end is logged once and the
    // handler is gone afterwards.
    second.onEnded = [&] { touches.removeHandler(&second); };
    gesture(touches, 2);
    EXPECT_EQ(log, (Log{"first began 2", "second began 2", "second moved 2", "second ended 2"}));
    EXPECT_FALSE(touches.hasHandler(&second));
}

TEST_F(TouchTest, AHandlerRegisteredDuringAnEventGetsNothingOfThatEvent) {
    // A menu item that claims the start turns a layer's touches on (a colour picker's choice giving the
    // room back): the layer does not see the start of the touch that chose, only what follows it.
    Targeted menu("menu", log, true);
    Standard layer("layer", log);
    touches.addTargetedHandler(&menu, kMenuTouchPriority, false);
    // The menu claims without swallowing, so the touch does go on to standard handlers. The layer
    // joins before their turn in this event and must still be left out of it.
    menu.onBegan = [&] { touches.addStandardHandler(&layer, 0); };
    gesture(touches, 1);
    EXPECT_EQ(log, (Log{"menu began 1", "menu moved 1", "layer moved 1", "menu ended 1", "layer ended 1"}));
}

TEST_F(TouchTest, CancelAllEndsEveryTouchAndTheirLaterEventsAreIgnored) {
    Targeted menu("menu", log);
    Standard layer("layer", log);
    touches.addTargetedHandler(&menu, kMenuTouchPriority, false);
    touches.addStandardHandler(&layer, 0);
    began(touches, {{4, {0, 0}}});
    // The claimer and the standard handlers are each told of the cancel and the touch is
    // forgotten. Its later move and end then carry an id that is no longer in progress.
    touches.cancelAll();
    EXPECT_EQ(touches.activeTouchCount(), 0u);
    moved(touches, {{4, {3, 3}}});
    ended(touches, {{4, {3, 3}}});
    EXPECT_EQ(log, (Log{"menu began 4", "layer began 4", "menu cancelled 4", "layer cancelled 4"}));
}

TEST_F(TouchTest, CancellingFromInsideAHandlerStopsTheTouchThere) {
    Targeted first("first", log, true), second("second", log, true);
    Standard layer("layer", log);
    touches.addTargetedHandler(&first, 0, false);
    touches.addTargetedHandler(&second, 1, false);
    touches.addStandardHandler(&layer, 0);
    // The cancel comes before "first" has returned its claim, so "first" gets no cancel call and
    // "second" is never asked. The layer is told of a cancel for a touch whose start it never saw,
    // so standard handlers must cope with that.
    first.onBegan = [&] { touches.cancelAll(); };
    began(touches, {{1, {0, 0}}});
    ended(touches, {{1, {0, 0}}});
    EXPECT_EQ(log, (Log{"first began 1", "layer cancelled 1"}));
    EXPECT_EQ(touches.activeTouchCount(), 0u);
}

TEST_F(TouchTest, ASecondStartOfTheSameFingerIsIgnored) {
    Standard layer("layer", log);
    touches.addStandardHandler(&layer, 0);
    began(touches, {{1, {0, 0}}});
    // The id alone identifies a finger; a new position does not make it a new touch.
    began(touches, {{1, {5, 5}}});
    EXPECT_EQ(log, (Log{"layer began 1"}));
    EXPECT_EQ(touches.activeTouchCount(), 1u);
}

TEST_F(TouchTest, TouchesBeyondTheMostInProgressAreIgnoredToTheirEndAtBoundedCost) {
    Standard layer("layer", log);
    touches.addStandardHandler(&layer, 0);
    LogCapture warnings;
    // Fingers that are never lifted: each start beyond the limit costs no more than the limit's worth.
    for (int id = 0; id < 5000; ++id) began(touches, {{id, {0, 0}}});
    // Ids from 0 up to the limit are taken in order of arrival, one logged start each; all the
    // later ones are dropped.
    EXPECT_EQ(touches.activeTouchCount(), TouchDispatcher::kMaxTouches);
    EXPECT_EQ(log.size(), TouchDispatcher::kMaxTouches);
    EXPECT_EQ(warnings.countWithTag("Touch"), 1u) << "said once, not per touch";
    log.clear();
    // Id 4999 came long after the limit was reached, so it was never tracked and its end must not
    // reach the layer.
    ended(touches, {{4999, {0, 0}}});
    EXPECT_EQ(log, Log{}) << "an ignored touch has no end either";
    ended(touches, {{0, {0, 0}}});
    began(touches, {{5000, {0, 0}}});
    EXPECT_EQ(log, (Log{"layer ended 0", "layer began 5000"})) << "a lifted finger makes room";
}

TEST_F(TouchTest, TheFrameLoopGivesTouchesDesignPointsConvertedFromViewPixels) {
    // Half the 768 x 1024 design size in each direction, so view pixels are doubled. View y runs
    // down and design y runs up: (100, 100) becomes (200, 1024 - 200) = (200, 824), and (100, 50)
    // becomes (200, 924).
    engine.director().setFrameSize({384, 512});
    struct Watch : StandardTouchHandler {
        std::vector<Vec2> seen, previous, start, view;
        void touchesMoved(const TouchSet& s) override {
            seen.push_back(s[0]->location());
            previous.push_back(s[0]->previousLocation());
            start.push_back(s[0]->startLocation());
            view.push_back(s[0]->locationInView());
        }
    } watch;
    touches.addStandardHandler(&watch, 0);
    FrameLoop loop(engine);
    // The design point is left empty for the loop to fill in. Both events are queued before the
    // step, which delivers them in order within one frame.
    loop.queueInput({InputEvent::Type::TouchesBegan, {TouchInput{0, {100, 100}, {}}}});
    loop.queueInput({InputEvent::Type::TouchesMoved, {TouchInput{0, {100, 50}, {}}}});
    loop.step(1.0 / 60.0, nullptr);
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0], (Vec2{200, 924}));
    // With a single move, the previous location is still the start.
    EXPECT_EQ(watch.previous[0], (Vec2{200, 824}));
    EXPECT_EQ(watch.start[0], (Vec2{200, 824}));
    EXPECT_EQ(watch.view[0], (Vec2{100, 50}));
}

namespace {

// A layer that logs its touches and back keys.
class InputLayer : public Layer {
public:
    // Leaves the registration as Layer does it, which makes it a standard handler.
    InputLayer(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void touchesBegan(const TouchSet& s) override { log_.push_back(name_ + " began " + ids(s)); }
    void keyBackClicked() override {
        log_.push_back(name_ + " back");
        if (onBack) onBack();
    }
    std::function<void()> onBack;

private:
    std::string name_;
    Log& log_;
};

// A layer that takes single touches, the way a game layer overrides the registration.
class TargetedLayer : public Layer {
public:
    bool touchBegan(Touch&) override { return true; }

protected:
    // Replaces the standard registration, so the layer is asked about each touch alone and
    // swallows those it claims.
    void registerWithTouchDispatcher() override { touchDispatcher().addTargetedHandler(this, 0, true); }
};

}  // namespace

TEST_F(TouchTest, LayersTakeInputOnlyWhileRunningAndEnabled) {
    struct Case {
        const char* name;
        bool running, touchEnabled, keypadEnabled, removed;
        // What must arrive. Touch and keypad are switched separately, and neither counts unless
        // the layer is in a running scene.
        bool getsTouch, getsBack;
    };
    const Case cases[] = {
        {"running and enabled", true, true, true, false, true, true},
        {"not running", false, true, true, false, false, false},
        {"touch only", true, true, false, false, true, false},
        {"keypad only", true, false, true, false, false, true},
        {"removed from the running tree", true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log got;
        Scene scene;
        scene.joinDirector(engine.director());
        if (c.running) scene.onEnter();
        auto* layer = scene.addChild(std::make_unique<InputLayer>("layer", got));
        layer->setTouchEnabled(c.touchEnabled);
        layer->setKeypadEnabled(c.keypadEnabled);
        // Taken out of the tree after enabling, so leaving must undo both registrations. The layer
        // itself is kept until the end of the frame.
        if (c.removed) layer->removeFromParent();
        began(touches, {{1, {0, 0}}});
        engine.keys().dispatchBack();
        Log expected;
        if (c.getsTouch) expected.push_back("layer began 1");
        if (c.getsBack) expected.push_back("layer back");
        EXPECT_EQ(got, expected);
        // Each case uses finger 1; left in progress, its next start would be ignored as a repeat.
        touches.cancelAll();
        if (c.running) scene.onExit();
        // Frees the removed layer now, while the log it refers to still exists.
        engine.director().endFrame();
    }
}

TEST_F(TouchTest, DisablingALayerWhileRunningUnregistersItAndOverridesMayRegisterTargeted) {
    Scene scene;
    stage(scene);
    auto* layer = scene.addChild(std::make_unique<InputLayer>("layer", log));
    layer->setTouchEnabled(true);
    // A layer is both kinds of handler, so the cast picks which of its two registrations is asked
    // about.
    EXPECT_TRUE(touches.hasHandler(static_cast<StandardTouchHandler*>(layer)));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches.hasHandler(static_cast<StandardTouchHandler*>(layer)));

    auto* targeted = scene.addChild(std::make_unique<TargetedLayer>());
    targeted->setTouchEnabled(true);
    EXPECT_TRUE(touches.hasHandler(static_cast<TargetedTouchHandler*>(targeted)));
    EXPECT_FALSE(touches.hasHandler(static_cast<StandardTouchHandler*>(targeted)));
    // Leaving the scene unregisters the layer although its touches are still enabled.
    scene.onExit();
    EXPECT_FALSE(touches.hasHandler(static_cast<TargetedTouchHandler*>(targeted)));
}

TEST_F(TouchTest, LayersAndMenusRegisterWithTheDispatchersOfTheirOwnDirector) {
    // A second director with dispatchers of its own, beside the engine's.
    TouchDispatcher otherTouches;
    KeyDispatcher otherKeys;
    // Refers to the two dispatchers above, so they must be built before it and outlive it.
    Director other(otherTouches, otherKeys);
    Scene scene;
    auto* layer = scene.addChild(std::make_unique<InputLayer>("layer", log));
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    auto* menu = layer->addChild(Menu::create());  // in the tree before it joins
    // Joining must reach nodes already in the tree, here the layer and the menu inside it, while
    // "late" takes the director from the scene it is added to.
    scene.joinDirector(other);
    auto* late = scene.addChild(std::make_unique<InputLayer>("late", log));  // added after
    late->setKeypadEnabled(true);
    scene.onEnter();
    EXPECT_TRUE(otherTouches.hasHandler(static_cast<StandardTouchHandler*>(layer)));
    EXPECT_TRUE(otherTouches.hasHandler(static_cast<TargetedTouchHandler*>(menu)));
    EXPECT_FALSE(touches.hasHandler(static_cast<StandardTouchHandler*>(layer)));
    EXPECT_FALSE(touches.hasHandler(static_cast<TargetedTouchHandler*>(menu)));
    // The engine's own key dispatcher must not reach layers that belong to the other director.
    engine.keys().dispatchBack();
    EXPECT_TRUE(log.empty());
    otherKeys.dispatchBack();
    EXPECT_EQ(log, (Log{"layer back", "late back"}));
    scene.onExit();
    EXPECT_FALSE(otherTouches.hasHandler(static_cast<StandardTouchHandler*>(layer)));
    EXPECT_FALSE(otherTouches.hasHandler(static_cast<TargetedTouchHandler*>(menu)));
}

TEST_F(TouchTest, TheBackKeyReachesEnabledLayersInOrderAndTheyMayUnregisterDuringIt) {
    Scene scene;
    stage(scene);
    auto* first = scene.addChild(std::make_unique<InputLayer>("first", log));
    auto* second = scene.addChild(std::make_unique<InputLayer>("second", log));
    auto* third = scene.addChild(std::make_unique<InputLayer>("third", log));
    for (InputLayer* l : {first, second, third}) l->setKeypadEnabled(true);
    // The first switches the second off and removes itself (as a leave button does before the scene goes).
    first->onBack = [&] {
        // Switched off before its turn, "second" is skipped in the dispatch already under way.
        second->setKeypadEnabled(false);
        first->setKeypadEnabled(false);
        // Registered during the dispatch, this layer waits for the next back key. So the first
        // press gives "first" and "third", and the second gives "third" and "late".
        scene.addChild(std::make_unique<InputLayer>("late", log))->setKeypadEnabled(true);
    };
    engine.keys().dispatchBack();
    EXPECT_EQ(log, (Log{"first back", "third back"}));
    log.clear();
    engine.keys().dispatchBack();
    EXPECT_EQ(log, (Log{"third back", "late back"}));
    scene.onExit();
}

namespace {

// Adds a staged scene with a menu to the touch fixture. Item positions are relative to the menu,
// so "b" at (100, 0) is hit by a touch at (200, 100).
struct MenuFixture : TouchTest {
    // A running scene holding a plain menu at (100, 100) with items "a" (60 x 60 at (0, 0)) and "b"
    // (at (100, 0)); callbacks log "fire <name>".
    MenuFixture() {
        // Stands in for real image files and gives each item its 60 x 60 size; it has to be set
        // before the items are created.
        auto source = std::make_unique<FakeImageSource>(Size{60, 60});
        engine.setImageSource(std::move(source));
        stage(scene);
        menu = scene.addChild(Menu::create());
        menu->setPosition(100, 100);
        a = addItem("a", {0, 0});
        b = addItem("b", {100, 0});
    }
    // The scene is a member here and the engine belongs to the base, so the dispatchers still
    // exist when leaving unregisters the menu.
    ~MenuFixture() override { scene.onExit(); }
    MenuItemImage* addItem(const std::string& name, Vec2 at, int z = 0) {
        auto* item = menu->addChild(
            MenuItemImage::create(name, name + "-selected", [this, name](MenuItem&) { log.push_back("fire " + name); }),
            z);
        item->setPosition(at);
        return item;
    }
    // A touch at a design point, with its view pixel for the default 768 x 1024 view.
    static TouchInput at(float x, float y) { return {1, {x, 1024 - y}, {x, y}}; }

    Scene scene;
    Menu* menu = nullptr;
    MenuItemImage* a = nullptr;
    MenuItemImage* b = nullptr;
};

}  // namespace

TEST_F(MenuFixture, APlainMenuFiresTheItemUnderTheFingerWhenTheTouchEnds) {
    Standard layer("layer", log);
    touches.addStandardHandler(&layer, 0);

    began(touches, {at(110, 110)});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(log.empty()) << "the menu swallows the touch and fires nothing yet";
    ended(touches, {at(110, 110)});
    EXPECT_EQ(log, Log{"fire a"});
    EXPECT_FALSE(a->isSelected());

    // Sliding onto the other item moves the selection; it fires where the finger lifts.
    log.clear();
    // Touching selects an item and moving shifts the selection, but the callback waits for the end
    // of the touch.
    began(touches, {at(100, 100)});
    moved(touches, {at(200, 100)});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    ended(touches, {at(200, 100)});
    EXPECT_EQ(log, Log{"fire b"});

    // The item under the finger where it lifts fires, even without a move there first.
    log.clear();
    began(touches, {at(100, 100)});
    ended(touches, {at(200, 100)});
    EXPECT_EQ(log, Log{"fire b"});

    // Lifting off every item fires nothing; a touch beside the items goes on to the layer.
    log.clear();
    // The menu keeps a touch it claimed even when the finger leaves its items. The layer therefore
    // sees nothing of the first touch, and its one entry is the start of the second, which began
    // beside the items.
    began(touches, {at(100, 100)});
    moved(touches, {at(400, 400)});
    ended(touches, {at(400, 400)});
    began(touches, {at(400, 400)});
    EXPECT_EQ(log, Log{"layer began 1"});
}

TEST_F(MenuFixture, MenusClaimNothingWhenDisabledHiddenOrOverADisabledItem) {
    // Each setup changes one thing that should make the menu refuse a touch on "a", which then
    // goes to the layer from start to end.
    struct Case {
        const char* name;
        std::function<void(MenuFixture&)> setup;
    };
    const Case cases[] = {
        {"menu disabled", [](MenuFixture& f) { f.menu->setEnabled(false); }},
        {"menu hidden", [](MenuFixture& f) { f.menu->setVisible(false); }},
        {"ancestor hidden", [](MenuFixture& f) { f.scene.setVisible(false); }},
        {"item disabled", [](MenuFixture& f) { f.a->setEnabled(false); }},
        {"item hidden", [](MenuFixture& f) { f.a->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(*this);
        Standard layer("layer", log);
        touches.addStandardHandler(&layer, 0);
        log.clear();
        began(touches, {at(100, 100)});
        ended(touches, {at(100, 100)});
        EXPECT_EQ(log, (Log{"layer began 1", "layer ended 1"}));
        // The layer dies with this pass of the loop while the dispatcher holds its address, so it
        // has to be unregistered first.
        touches.removeHandler(&layer);
        // Undoes whatever the setup changed, since all the cases share one fixture.
        menu->setEnabled(true);
        menu->setVisible(true);
        scene.setVisible(true);
        a->setEnabled(true);
        a->setVisible(true);
    }
}

TEST_F(MenuFixture, OverlappingItemsHitTheTopmostByZThenOrderOfAdding) {
    MenuItemImage* over = addItem("over", {0, 0});
    // Added last but with z -1, so it lies below both others. "over" shares z 0 with "a" and wins
    // because it was added later.
    addItem("under", {0, 0}, -1);
    began(touches, {at(100, 100)});
    ended(touches, {at(100, 100)});
    // Now below "under" as well, which leaves "a" with the highest z under the finger.
    menu->reorderChild(over, -2);
    began(touches, {at(100, 100)});
    ended(touches, {at(100, 100)});
    EXPECT_EQ(log, (Log{"fire over", "fire a"}));
}

TEST_F(MenuFixture, AnItemRemovedWhileTouchedIsForgottenSafely) {
    began(touches, {at(100, 100)});
    // The menu has "a" selected at this point and must drop it, or the later move and end would
    // reach a freed item.
    a->removeFromParent();
    engine.director().endFrame();  // the item is freed while the finger is still down
    moved(touches, {at(105, 105)});
    ended(touches, {at(105, 105)});
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuFixture, AMenuThatRemovesItselfFromItsCallbackIsSafe) {
    a->setCallback([this](MenuItem&) {
        log.push_back("fire a");
        // The menu is removed while it is still handling the end of the touch, so it must outlast
        // its own callback; it is freed at the end of the frame.
        menu->removeFromParent();
    });
    began(touches, {at(100, 100)});
    ended(touches, {at(100, 100)});
    engine.director().endFrame();
    began(touches, {at(100, 100)});
    EXPECT_EQ(log, Log{"fire a"});
    // No handler is left to take the second touch, yet the dispatcher counts it as in progress
    // until it ends.
    EXPECT_EQ(touches.activeTouchCount(), 1u);
}
