#pragma once
// The scene graph node. A node owns its children; pointers to nodes held elsewhere are non-owning and
// stay valid until the end of the frame in which the node was removed (removed nodes are handed to the
// director of their tree, which frees them after the frame; a node of a tree no director knows yet dies
// when it is removed).
//
// A tree belongs to a director from the moment its scene is handed to one (run, replace or push); nodes
// added to it later belong to it as they are added. Actions and schedules started on a node that no
// director knows yet count from the frame in which its tree joins one.
//
// Transform: position is where the anchor point lands in the parent's space; scale and rotation (degrees
// clockwise) turn around the anchor. Layers and scenes ignore the anchor for their position (their
// bottom-left corner sits at the position) but still scale around it. Children draw and hit in z-order,
// then in order of adding.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/action_runner.h"
#include "engine/core/math.h"
#include "engine/core/timers.h"

namespace engine {

class Director;
class Renderer;

inline constexpr int kNoTag = -1;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // Kind of node for dumps: "Node", "Sprite", "Label", "Layer", "Scene", "Menu", "MenuItem", "Particles".
    virtual const char* kind() const { return "Node"; }
    // Class name for traces; game layers return their own class name.
    virtual const char* className() const { return kind(); }

    // Tree. addChild returns the added node, now owned by this one; a tag of kNoTag keeps the child's own.
    // Removing a child calls its onExit (when running) and hands it to the director, which frees it at the
    // end of the frame.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        attachChild(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    void reorderChild(Node* child, int z);
    Node* parent() const { return parent_; }
    // In draw order: z ascending, then order of adding.
    const std::vector<std::unique_ptr<Node>>& children() const {
        sortChildren();
        return children_;
    }
    Node* childByTag(int tag) const;

    // Design points in the parent's space.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    // Fractions of the content size: (0, 0) bottom left, (0.5, 0.5) the centre (the default).
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) {
        anchor_ = a;
        linearStale_ = true;
    }
    // Design points, before scaling; images and labels set it from their content.
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) {
        contentSize_ = s;
        linearStale_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; reading scale() of a non-uniformly scaled node gives scaleX.
    float scale() const { return scaleX_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        linearStale_ = true;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        linearStale_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        linearStale_ = true;
    }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        linearStale_ = true;
    }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // 0 (transparent) .. 255 (opaque); does not pass to the children.
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return z_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    // Node space -> parent space, and node space -> world space (through every ancestor's transform,
    // the root's included; the root of a running tree is the scene, whose transform is the identity).
    Affine nodeToParent() const {
        if (linearStale_) refreshLinear();
        // The anchor point lands on the position, or on position + anchor offset when the anchor is ignored.
        const Vec2 pivot = ignoreAnchor_ ? position_ + anchorPoint_ : position_;
        return {linearA_, linearB_, linearC_, linearD_, pivot.x - anchorCarried_.x, pivot.y - anchorCarried_.y};
    }
    Affine nodeToWorld() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle (0,0,w,h) in the parent's space. Ignores visibility.
    Rect boundingBox() const;

    // Actions. runAction(const Action&) clones the template; runAction(ActionPtr) runs that very object.
    void runAction(const Action& action);
    void runAction(ActionPtr action);
    void stopAllActions();
    void stopActionByTag(int tag);
    std::size_t runningActionCount() const;

    // Schedules (see Timers); intervals and delays in seconds. `key` names the callback, e.g.
    // "Injury_Remover_Counter". Schedules and actions start counting by the same rule (StartFrame).
    void schedule(std::string key, Timers::Callback fn, double interval = 0.0, unsigned repeat = kRepeatForever,
                  double delay = 0.0);
    void scheduleOnce(std::string key, Timers::Callback fn, double delay);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // True while the node is in the running scene's tree.
    bool isRunning() const { return running_; }
    // The director whose scenes hold this node's tree, or null while no director knows it.
    Director* director() const { return director_; }
    // Makes this subtree belong to `director` (the director calls it for a scene handed to it).
    void joinDirector(Director& director);
    // Called when the node enters / leaves the running scene (children after / before their parent).
    virtual void onEnter();
    virtual void onExit();

    // One frame of `dt` seconds for this subtree: advance(), timers, actions, then the children; a node
    // that a callback takes out of the running tree stops there. `frame` is the director's frame index.
    void tick(double dt, std::uint64_t frame);
    // Draws this subtree if visible: children below z 0, itself (draw), the rest.
    void visit(Renderer& renderer, const Affine& parentToWorld) const;

protected:
    // Per-frame hook of nodes that simulate something (particle systems). An override does not call this
    // one: running it tells the node that it has nothing to advance, so later frames skip the call.
    virtual void advance(double /*dt*/) { advanceIsEmpty_ = true; }
    // Draws the node's own content with `toWorld` = node space -> design space.
    virtual void draw(Renderer& /*renderer*/, const Affine& /*toWorld*/) const {}
    // Called after `child` was detached from this node (it stays allocated until the end of the frame);
    // nodes that keep pointers to their children forget it here.
    virtual void childRemoved(Node* /*child*/) {}

private:
    void attachChild(std::unique_ptr<Node> child, int z, int tag);

    StartFrame startNow() const;
    // The children's part of tick and of visit.
    void tickChildren(double dt, std::uint64_t frame, bool wasRunning);
    void visitChildren(Renderer& renderer, const Affine& toWorld) const;
    // visit's body, inline in the walk over the children (node.cpp).
    void visitHere(Renderer& renderer, const Affine& parentToWorld) const;
    // Works out the part of nodeToParent kept between reads.
    void refreshLinear() const;
    // Nothing for tick to do: no simulation, schedule, action or child.
    bool idle() const { return advanceIsEmpty_ && timers_.empty() && actions_.empty() && children_.empty(); }
    // Nothing for tick to do but the actions.
    bool onlyActions() const { return advanceIsEmpty_ && timers_.empty() && children_.empty(); }
    // Puts the children in draw order after adds that arrived out of it.
    void sortChildren() const;
    std::vector<std::unique_ptr<Node>>::iterator findChild(const Node* child);

    Node* parent_ = nullptr;
    Director* director_ = nullptr;
    // Kept in draw order, except that a child added below the last one is appended and the list sorted
    // when the order is next needed: building a tree of n children costs O(n log n), not O(n^2).
    mutable std::vector<std::unique_ptr<Node>> children_;
    mutable bool childrenUnsorted_ = false;
    std::uint64_t arrival_ = 0;  // order of adding, for stable z-ordering
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable float trigRotation_ = 0.0f, trigCos_ = 1.0f, trigSin_ = 0.0f;  // cos and sin of trigRotation_
    // The part of nodeToParent that the position does not change: the rotated and scaled axes, the anchor
    // point in node space and where the axes carry it. Every setter of what it depends on marks it stale.
    mutable float linearA_ = 1.0f, linearB_ = 0.0f, linearC_ = 0.0f, linearD_ = 1.0f;
    mutable Vec2 anchorPoint_;
    mutable Vec2 anchorCarried_;
    mutable bool linearStale_ = true;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool advanceIsEmpty_ = false;  // advance() is the base one, which does nothing
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kNoTag;
    int z_ = 0;
    ActionRunner actions_;
    Timers timers_;
};

}  // namespace engine
