/*
 * Checks the node tree from drawing order and transforms to entering, leaving, removal and
 * ticking. The SceneGraph fixture supplies an engine with a fake image source, and its stage call
 * joins a scene to that engine's director before entering it. Joining matters for lifetime: a node
 * removed from a joined tree lives until the director's endFrame, so the tests may still read it
 * until then. RecordingRenderer turns a visit into a list of strings, and Probe turns entering,
 * leaving, ticking and dying into log lines and counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/label.h"
#include "engine/core/layer.h"
#include "engine/core/menu_item.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "tests/support/allocation_counter.h"

using namespace engine;
using testing_support::allocationsDuring;

namespace {

// Records the images it is asked to draw, in order.
class RecordingRenderer final : public Renderer {
public:
    void drawImage(const ImageDraw& d) override { images.push_back(d.image); }
    // The prefix keeps a label's text apart from an image of the same name.
    void drawLabel(const Label& l, const Affine&) override { images.push_back("label:" + l.text()); }
    void drawParticles(const ParticleSystem&, const Affine&) override {}
    std::vector<std::string> images;
};

// A node that runs a hook every tick and tells the log when it enters, leaves and dies.
class Probe : public Node {
public:
    // The log may be null, and the probe then records nothing. Otherwise it must outlive the
    // probe, whose destructor still writes to it.
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Marks the moment the node is really freed, which in a director's tree comes later than its
    // removal.
    ~Probe() override {
        if (log_) log_->push_back("free " + name_);
    }
    // Logged where the node's own part happens: before its children enter, after they left.
    void onEnter() override {
        if (log_) log_->push_back("enter " + name_);
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        if (log_) log_->push_back("exit " + name_);
    }
    // May be left empty; the probe then only counts its ticks.
    std::function<void()> onTick;
    int ticks = 0;

protected:
    // Counts before calling the hook, so a tick in which the hook takes this very probe out of the
    // tree is still counted.
    void advance(double) override {
        ++ticks;
        if (onTick) onTick();
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class SceneGraph : public ::testing::Test {
protected:
    SceneGraph() {
        auto source = std::make_unique<FakeImageSource>(Size{100, 50});
        // The raw pointer is taken before ownership moves to the engine, so that a test can still
        // set image sizes or mark images missing.
        images = source.get();
        engine.setImageSource(std::move(source));
    }
    // Puts a scene on stage the way the director does: it joins the director, then enters.
    void stage(Scene& scene) {
        scene.joinDirector(engine.director());
        scene.onEnter();
    }
    Engine engine;
    FakeImageSource* images;
};

// Visits the tree from the identity transform with a fresh recorder and returns what was drawn,
// first drawn first.
std::vector<std::string> drawOrder(const Node& root) {
    RecordingRenderer r;
    root.visit(r, Affine::identity());
    return r.images;
}

}  // namespace

// In the case "reorder to equal z keeps adding order" the children start as b, a, c. Moving c and
// then a to z 0 makes all three equal, and the result is a, b, c: the order of adding decides, not
// the order of the reorders. In the first removal case the sorted list is e, b, d, c, a, and
// taking out c and d leaves e, b, a.
TEST_F(SceneGraph, ChildrenDrawInZOrderThenInOrderOfAddingAlsoAfterReorder) {
    struct Child {
        const char* image;
        int z;
    };
    struct Case {
        const char* name;
        std::vector<Child> children;
        std::vector<std::pair<int, int>> reorders;  // (index of child, new z)
        std::vector<std::string> expected;
        std::vector<int> removals = {};  // indices of children removed after the reorders
    };
    const Case cases[] = {
        {"equal z keeps order of adding", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, {"a", "b", "c"}},
        {"z sorts first", {{"a", 2}, {"b", -1}, {"c", 0}, {"d", -1}}, {}, {"b", "d", "c", "a"}},
        {"reorder to top", {{"a", 0}, {"b", 0}, {"c", 0}}, {{0, 5}}, {"b", "c", "a"}},
        {"reorder to equal z keeps adding order", {{"a", 1}, {"b", 0}, {"c", 2}}, {{2, 0}, {0, 0}}, {"a", "b", "c"}},
        {"reorder below", {{"a", 0}, {"b", 0}, {"c", 0}}, {{2, -3}}, {"c", "a", "b"}},
        {"removals among children added out of order",
         {{"a", 2}, {"b", 0}, {"c", 1}, {"d", 0}, {"e", -1}},
         {},
         {"e", "b", "a"},
         {2, 3}},
        {"reorder among children added out of order", {{"a", 1}, {"b", 0}, {"c", 0}}, {{1, 3}}, {"c", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node root;
        // Keeps the children in the order of adding, which is what the indices in reorders and
        // removals refer to; the root's own list is sorted by z.
        std::vector<Node*> added;
        for (const Child& ch : c.children) added.push_back(root.addChild(Sprite::create(ch.image), ch.z));
        for (auto [index, z] : c.reorders) root.reorderChild(added[index], z);
        for (int index : c.removals) root.removeChild(added[index]);
        EXPECT_EQ(drawOrder(root), c.expected);
        std::vector<std::string> listed;
        // The cast holds because every child of this root was created as a Sprite above.
        for (const auto& child : root.children()) listed.push_back(static_cast<const Sprite&>(*child).image());
        EXPECT_EQ(listed, c.expected) << "children() lists the draw order";
    }
}

TEST_F(SceneGraph, ParentDrawsBetweenItsNegativeAndOtherChildrenAndHiddenSubtreesDrawNothing) {
    Sprite root("root");
    root.addChild(Sprite::create("above"), 1);
    // A negative z puts the whole subtree before the parent, so below-child is drawn before root
    // as well. The child at z 0 already comes after root.
    Sprite* below = root.addChild(Sprite::create("below"), -1);
    root.addChild(Sprite::create("level"), 0);
    below->addChild(Sprite::create("below-child"));
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"below", "below-child", "root", "level", "above"}));

    below->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "level", "above"}));
}

TEST_F(SceneGraph, BoundingBoxIsTheContentRectangleInTheParentsSpace) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY;
        float rotation;
        // With the anchor ignored, the position places the unscaled corner, while scaling still
        // happens about the anchor point. For a centre anchor and scale 2, that point lies at
        // (250, 325), and the doubled 200 x 100 box around it starts at (150, 275).
        bool flip, hidden, ignoreAnchor;
        // The upright rectangle around the transformed content, with its origin at the lower left.
        // In "scale then rotation" the content first grows to 200 x 50. Turned clockwise by 90
        // degrees about its corner at (200, 300), it reaches 200 down and 50 to the right, which
        // gives the origin (200, 100) and the size 50 x 200.
        Rect expected;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, false, false, {{150, 275}, {100, 50}}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, false, false, false, {{200, 300}, {100, 50}}},
        {"top-right anchor, scale 2", {1, 1}, 2, 2, 0, false, false, false, {{0, 200}, {200, 100}}},
        {"non-uniform scale", {0.5f, 0.5f}, 2, 0.5f, 0, false, false, false, {{100, 287.5f}, {200, 25}}},
        {"negative scale mirrors around the anchor", {0, 0}, -1, 1, 0, false, false, false, {{100, 300}, {100, 50}}},
        {"rotation 90 about the centre", {0.5f, 0.5f}, 1, 1, 90, false, false, false, {{175, 250}, {50, 100}}},
        // Clockwise: the right edge swings below the anchor.
        {"rotation 90 about the corner turns clockwise", {0, 0}, 1, 1, 90, false, false, false,
         {{200, 200}, {50, 100}}},
        {"rotation -90 about the corner", {0, 0}, 1, 1, -90, false, false, false, {{150, 300}, {50, 100}}},
        {"scale then rotation", {0, 0}, 2, 1, 90, false, false, false, {{200, 100}, {50, 200}}},
        {"flip changes nothing", {0.5f, 0.5f}, 1, 1, 0, true, false, false, {{150, 275}, {100, 50}}},
        {"hidden changes nothing", {0.5f, 0.5f}, 1, 1, 0, false, true, false, {{150, 275}, {100, 50}}},
        {"ignored anchor puts the corner at the position", {0.5f, 0.5f}, 1, 1, 0, false, false, true,
         {{200, 300}, {100, 50}}},
        {"ignored anchor still scales about the anchor", {0.5f, 0.5f}, 2, 2, 0, false, false, true,
         {{150, 275}, {200, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is never set here: the sprite takes the 100 x 50 that the fixture's image
        // source gives.
        Sprite s("s");
        s.setPosition(200, 300);
        s.setAnchor(c.anchor);
        s.setScale(c.scaleX, c.scaleY);
        s.setRotation(c.rotation);
        s.setFlipX(c.flip);
        s.setFlipY(c.flip);
        s.setVisible(!c.hidden);
        s.setIgnoreAnchorForPosition(c.ignoreAnchor);
        const Rect box = s.boundingBox();
        // Compared with a tolerance, since a turn by 90 degrees need not come out exact in
        // floating point.
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(SceneGraph, EverySetterOfTheTransformChangesItAfterItWasRead) {
    // The part of the transform that the position leaves alone is kept between reads: each setter must
    // bring the node, read before and after it, to the transform of a node given the same values unread.
    struct Case {
        const char* name;
        std::function<void(Node&)> set;
    };
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(-7.5f, 41.0f); }},
        {"position as a point", [](Node& n) { n.setPosition(Vec2{3.0f, -9.0f}); }},
        {"anchor", [](Node& n) { n.setAnchor({0.9f, 0.1f}); }},
        {"content size", [](Node& n) { n.setContentSize({37.0f, 210.0f}); }},
        {"uniform scale", [](Node& n) { n.setScale(0.4f); }},
        {"scale by axis", [](Node& n) { n.setScale(-1.5f, 0.25f); }},
        {"scale along x", [](Node& n) { n.setScaleX(5.0f); }},
        {"rotation", [](Node& n) { n.setRotation(-123.0f); }},
        {"rotation to negative zero", [](Node& n) { n.setRotation(-0.0f); }},
        {"ignoring the anchor", [](Node& n) { n.setIgnoreAnchorForPosition(true); }},
    };
    // These starting values differ from the ones the cases set, so that each setter has something
    // to change.
    const auto configure = [](Node& n) {
        n.setContentSize({100.0f, 50.0f});
        n.setAnchor({0.25f, 0.75f});
        n.setScale(2.0f, 3.0f);
        n.setRotation(30.0f);
        n.setPosition(10.0f, 20.0f);
    };
    // Compares bits rather than values, because == takes -0.0f and 0.0f for equal and would let a
    // difference in sign through. It needs an Affine without padding bytes, since memcmp would
    // compare those too.
    const auto same = [](const Affine& x, const Affine& y) {
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node read, fresh;
        configure(read);
        configure(fresh);
        // This read is what the test depends on: it makes the node compute its transform before
        // the setter runs, so a setter that failed to discard the kept part would show up below.
        // The fresh node is first read after its setter.
        const Affine before = read.nodeToParent();
        c.set(read);
        c.set(fresh);
        const Affine after = read.nodeToParent();
        const Affine expected = fresh.nodeToParent();
        EXPECT_TRUE(same(after, expected)) << "kept a transform the setter changed";
        EXPECT_FALSE(same(after, before)) << "the case changes nothing it could catch";
        // A child's world transform goes through its parent's.
        Node* child = read.addChild(Node::create());
        Node* freshChild = fresh.addChild(Node::create());
        // The setter now runs on the children too, so the world transforms compared next combine a
        // parent that was read before its change with one that was not.
        c.set(*child);
        c.set(*freshChild);
        EXPECT_TRUE(same(child->nodeToWorld(), freshChild->nodeToWorld()));
    }
}

TEST_F(SceneGraph, WorldSpaceGoesThroughEveryAncestorAndBack) {
    Node root;
    Node* parent = root.addChild(Node::create());
    parent->setContentSize({100, 100});
    parent->setPosition(300, 400);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = parent->addChild(Node::create());
    child->setContentSize({10, 10});
    child->setAnchor({0, 0});
    child->setPosition(60, 50);  // 10 right of the parent's centre

    // 10 right of the centre, scaled by 2 and turned clockwise by 90: 20 below the parent's position.
    const Vec2 corner = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 300, 1e-3);
    EXPECT_NEAR(corner.y, 380, 1e-3);
    // An arbitrary point goes into the child's space and back. Getting the same point again shows
    // that the two conversions undo each other through the parent's rotation and scale, with no
    // need to work out the value in between.
    const Vec2 back = child->convertToNodeSpace({123, 456});
    const Vec2 again = child->convertToWorldSpace(back);
    EXPECT_NEAR(again.x, 123, 1e-3);
    EXPECT_NEAR(again.y, 456, 1e-3);
}

TEST_F(SceneGraph, SpritesTakeTheirImageSizeAndAMissingImageIsReportedOnceWithAPlaceholder) {
    images->set("tooth.png", {40, 70});
    images->setMissing("gone.png");
    std::vector<std::string> reported;
    engine.setMissingAssetListener([&](std::string_view f) { reported.emplace_back(f); });

    Sprite tooth("tooth.png");
    EXPECT_EQ(tooth.contentSize(), (Size{40, 70}));
    Sprite gone("gone.png");
    Sprite goneAgain("gone.png");
    EXPECT_EQ(gone.contentSize(), TextureCache::kPlaceholderSize);
    // Two sprites asked for the same missing file, yet the listener heard of it once: reports are
    // per file name, not per sprite.
    EXPECT_EQ(reported, std::vector<std::string>{"gone.png"});
    EXPECT_TRUE(engine.anyAssetMissing());

    // Changing the image of a live sprite also changes its content size. The file has been
    // reported before, so the count stays at one.
    tooth.setImage("gone.png");
    EXPECT_EQ(tooth.contentSize(), TextureCache::kPlaceholderSize);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(SceneGraph, LabelsTakeTheirSizeFromTheTextMeasurer) {
    Label label("abcd", "Comic", 20);
    // The measurer used here gives 12 units a character at font size 20 and the font size as
    // height: four characters make 48 x 20, two make 24 x 20.
    EXPECT_EQ(label.contentSize(), (Size{48, 20}));
    label.setText("ab");
    EXPECT_EQ(label.contentSize(), (Size{24, 20}));
}

TEST_F(SceneGraph, MenuItemImageDrawsTheImageOfItsState) {
    struct Case {
        bool selected, enabled;
        const char* expected;
    };
    const Case cases[] = {{false, true, "n"}, {true, true, "s"}, {false, false, "d"}};
    for (const Case& c : cases) {
        // A new item for each case keeps the selected state of one from reaching the next.
        MenuItemImage item("n", "s", {}, "d");
        if (c.selected) item.selected();
        item.setEnabled(c.enabled);
        EXPECT_EQ(drawOrder(item), std::vector<std::string>{c.expected});
    }
    // Without an image of its own for the disabled state, the item goes on drawing the normal one.
    MenuItemImage noDisabledImage("n", "s", {});
    noDisabledImage.setEnabled(false);
    EXPECT_EQ(drawOrder(noDisabledImage), std::vector<std::string>{"n"});
}

TEST_F(SceneGraph, EnterAndExitFollowTheRunningTreeParentsFirstOnEnterChildrenFirstOnExit) {
    std::vector<std::string> log;
    Scene scene;
    // The leaf is attached while the branch is still outside the scene, so that the pair later
    // enters as one subtree.
    auto branch = std::make_unique<Probe>("branch", &log);
    branch->addChild(std::make_unique<Probe>("leaf", &log));

    Probe* b = scene.addChild(std::move(branch));
    EXPECT_TRUE(log.empty()) << "nothing enters a tree that is not running";

    stage(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter branch", "enter leaf"}));
    log.clear();

    // The parent is already running, so the new node enters at once, inside addChild.
    Probe* late = b->addChild(std::make_unique<Probe>("late", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));
    EXPECT_TRUE(late->isRunning());
    log.clear();

    // The branch leaves the tree but stays allocated with its children, which is why b and late
    // can still be asked whether they run.
    b->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit leaf", "exit late", "exit branch"}));
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(late->isRunning());
    log.clear();

    // Frees the removed branch while the log is still alive. The parent's line comes first because
    // the body of a derived destructor runs before the base class gives up the children.
    engine.director().endFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"free branch", "free leaf", "free late"}));
}

TEST_F(SceneGraph, RemovedNodesStayAllocatedUntilTheEndOfTheFrameOnceTheirTreeHasADirector) {
    struct Case {
        const char* name;
        bool joined;
        std::vector<std::string> freedAtRemoval;
    };
    const Case cases[] = {
        {"in a director's tree the director frees it after the frame", true, {}},
        {"in a tree no director knows it dies when removed", false, {"free a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Node root;
        // The root joins the director but never enters, so the case shows that joining alone, not
        // running, decides when a removed node is freed.
        if (c.joined) root.joinDirector(engine.director());
        Probe* a = root.addChild(std::make_unique<Probe>("a", &log), 0, 7);
        EXPECT_EQ(root.childByTag(7), a);
        EXPECT_EQ(a->director(), root.director());
        root.removeChild(a);
        EXPECT_EQ(root.childByTag(7), nullptr);
        EXPECT_EQ(log, c.freedAtRemoval);
        // Only in the joined case may the pointer still be followed; in the other one removeChild
        // has already destroyed the node.
        if (c.joined) {
            EXPECT_EQ(a->parent(), nullptr);
        }
        engine.director().endFrame();
        // Holds for both cases: a node that died at its removal must not be freed again here, and
        // one that was held back must be freed now, so the line appears exactly once.
        EXPECT_EQ(log, std::vector<std::string>{"free a"});
    }
}

TEST_F(SceneGraph, RemovingANodeThatIsNotAChildIsRefusedSafely) {
    Node root, other;
    Node* child = other.addChild(Node::create());
    // The root is not this node's parent, so the call must leave both the child's parent link and
    // the other node's list as they were.
    root.removeChild(child);
    root.removeChild(nullptr);
    EXPECT_EQ(child->parent(), &other);
    EXPECT_EQ(other.children().size(), 1u);
}

TEST_F(SceneGraph, TickIsSafeWhenCallbacksRemoveAndAddNodes) {
    std::vector<std::string> log;
    Scene scene;
    stage(scene);
    Probe* first = scene.addChild(std::make_unique<Probe>("first", nullptr));
    Probe* second = scene.addChild(std::make_unique<Probe>("second", nullptr));
    Probe* third = scene.addChild(std::make_unique<Probe>("third", nullptr));
    Probe* grandchild = third->addChild(std::make_unique<Probe>("grandchild", nullptr));
    Probe* added = nullptr;

    // The first removes itself and the second, and adds a new node; the third removes its own parent's
    // whole child list, itself included, before its child is ticked.
    first->onTick = [&] {
        second->removeFromParent();
        // The hook takes out the node whose std::function is running. That works because the
        // staged scene's director keeps the node until endFrame; freeing it here would destroy the
        // callable before its last line.
        first->removeFromParent();
        added = scene.addChild(std::make_unique<Probe>("added", nullptr));
    };
    third->onTick = [&] { scene.removeAllChildren(); };

    // The order of events is: first ticks, removes second and itself and adds a new node; second
    // is skipped; third ticks and empties the scene, so its own child is never reached.
    scene.tick(1.0 / 60, 1);
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(second->ticks, 0) << "a node removed earlier in the frame is not ticked";
    EXPECT_EQ(third->ticks, 1);
    EXPECT_EQ(grandchild->ticks, 0) << "the subtree of a node taken out of the tree stops";
    ASSERT_NE(added, nullptr);
    // The new node has also been taken out by the third one's removeAllChildren, but its memory is
    // still held, so the count can be read.
    EXPECT_EQ(added->ticks, 0) << "a node added during the tick waits for the next one";
    EXPECT_TRUE(scene.children().empty());
    // Must come after the last read of the probes, as this is where they are freed.
    engine.director().endFrame();
}

// A node with nothing to do is passed over; whatever it is given later (an action, a schedule, a child)
// runs from then on, and a node that simulates is advanced every frame.
TEST_F(SceneGraph, ANodeWithNothingToDoIsPassedOverUntilItIsGivenWork) {
    Scene scene;
    stage(scene);
    Node* idle = scene.addChild(Node::create());
    Probe* simulating = scene.addChild(std::make_unique<Probe>("simulating", nullptr));
    // One counter runs through all calls of the helper, so no frame number is handed to tick
    // twice.
    std::uint64_t frame = 1;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.tick(0.1, frame++);
    };
    frames(3);
    EXPECT_EQ(simulating->ticks, 3);

    // The move covers 10 units in 1 second and frames last 0.1, so the five frames below bring it
    // halfway, to x = 5.
    idle->runAction(*MoveBy::make(1.0, {10.0f, 0.0f}));
    int scheduled = 0;
    idle->schedule("count", [&scheduled](float) { ++scheduled; });
    Probe* child = idle->addChild(std::make_unique<Probe>("child", nullptr));
    frames(5);
    EXPECT_NEAR(idle->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(scheduled, 5);
    EXPECT_EQ(child->ticks, 5);
    // Three frames before the idle node was given work and five since.
    EXPECT_EQ(simulating->ticks, 8);

    // Once the action is over and the schedule gone it is passed over again; its child still ticks.
    idle->unschedule("count");
    // Ten more frames bring the total to 1.5 seconds, past the end of the move, so x must stop at
    // 10 and not run on to 15. The child goes from 5 ticks to 15.
    frames(10);
    EXPECT_NEAR(idle->position().x, 10.0f, 1e-4f);
    EXPECT_EQ(scheduled, 5);
    EXPECT_EQ(child->ticks, 15);
    engine.director().endFrame();
}

TEST_F(SceneGraph, ANodeRemovingItselfFromItsOwnScheduleIsSafeAndItsActionsStopThere) {
    Scene scene;
    stage(scene);
    Node* n = scene.addChild(Node::create());
    int calls = 0, actionCalls = 0;
    n->schedule("selfRemove", [&](float) {
        ++calls;
        // The schedule is dropped from inside its own callback, and the next line still uses a
        // captured reference, so the callable has to stay alive until it returns.
        n->unschedule("selfRemove");
        n->removeFromParent();
    });
    n->runAction(CallFunc::make([&] { ++actionCalls; }));  // due in the same frame, after the schedules
    // The node is freed by the first endFrame, so n must not be used after the loop. The two
    // further frames would show a schedule or action that was left behind.
    for (std::uint64_t frame = 1; frame <= 3; ++frame) {
        scene.tick(1.0 / 60, frame);
        engine.director().endFrame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(actionCalls, 0) << "a node that left the tree runs no more actions";
    EXPECT_TRUE(scene.children().empty());
}

TEST_F(SceneGraph, ASteadyFrameOfTickAndDrawAllocatesNothing) {
    Scene scene;
    // The scene enters without joining a director, which is enough here because no node is
    // removed.
    scene.onEnter();
    for (int i = 0; i < 20; ++i) {
        // The repeating z of 0, 1, 2 and the falling z of the leaves add children out of draw
        // order, so the measured frames run on lists that needed sorting. The plain node under
        // each leaf is visited but draws nothing.
        Node* branch = scene.addChild(Sprite::create("branch.png"), i % 3);
        for (int j = 0; j < 5; ++j) branch->addChild(Sprite::create("leaf.png"), -j)->addChild(Node::create());
    }
    NullRenderer renderer;
    scene.tick(1.0 / 60, 1);  // warms up the scratch lists
    scene.visit(renderer, Affine::identity());

    EXPECT_EQ(allocationsDuring([&] {
        for (std::uint64_t frame = 2; frame < 10; ++frame) {
            scene.tick(1.0 / 60, frame);
            scene.visit(renderer, Affine::identity());
        }
    }), 0);
    // Each visit draws 20 branches and 20 x 5 leaves, 120 images in all. There are nine visits:
    // the one that warms up and eight in the measured loop, frames 2 to 9.
    EXPECT_EQ(renderer.images, 9 * 120);
}
