#pragma once
// What every scene layer shares: the window size and scale factors, design points, the press pulse of
// frame buttons, and create(), scene() and className() for a layer class.
//
//   class Story_View : public Scene_Layer<Story_View, "Story_View", Frame_Layer> {
//   public:
//       bool init();  // called by create(); Story_View::scene() wraps the layer in a new scene
//   };
//   Frame_Scale frame = Read_Frame_Scale();  sprite->setPosition(frame.Point(384, 512));
// Scenes take their frame scale and the room kit from Frame_Layer (Room_Kit.h).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/shell/Design_Point.h"

struct Frame_Scale {
    engine::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    float Mean_Scale() const { return (Scale_X + Scale_Y) / 2.0f; }
    // A design point (768 x 1024 space, origin bottom left) at the layer position (W/768 x, H/1024 y).
    engine::Vec2 Point(float x, float y) const { return {Win_Size.width / 768.0f * x, Win_Size.height / 1024.0f * y}; }
    engine::Vec2 Point(Design_Point p) const { return Point(p.x, p.y); }
};

// Scale_X = W / 768, Scale_Y = H / 1024, from the director's window size.
Frame_Scale Read_Frame_Scale();
// The home scene's averaged factors: Scale_X = (W/768 + H/1024) / 2, Scale_Y = (Scale_X + H/1024) / 2.
Frame_Scale Read_Home_Frame_Scale();

// Stops the item's actions, then scales it to 0.8 * mean scale in 0.1 s and back to (backX, backY) in 0.1 s.
void Run_Press_Pulse(engine::Node& item, float meanScale, float backX, float backY);

// The back key of the splash and home screens: two log lines around the hand-over to the host; the scene
// stays.
void Back_Key_To_Host();

// A new layer of class L, or null when its init() fails. Each layer's static create() returns this.
template <class L>
std::unique_ptr<L> Create_Layer() {
    auto layer = std::make_unique<L>();
    return layer->init() ? std::move(layer) : nullptr;
}

// A new scene holding a new layer of class L (L::create()); an empty scene when create() fails.
template <class L>
std::unique_ptr<engine::Scene> Scene_With_Layer() {
    auto scene = engine::Scene::create();
    if (auto layer = L::create()) scene->addChild(std::move(layer));
    return scene;
}

// A class name given as a template argument: Scene_Layer<Story_View, "Story_View", XTLayer>.
template <std::size_t N>
struct Layer_Class_Name {
    constexpr Layer_Class_Name(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N]{};
};

// Supplies the static create() and scene() of layer class Self and its className(), on top of Base (a
// layer class). Self defines a public `bool init()`.
template <class Self, Layer_Class_Name Name, class Base>
class Scene_Layer : public Base {
public:
    static std::unique_ptr<Self> create() { return Create_Layer<Self>(); }
    static std::unique_ptr<engine::Scene> scene() { return Scene_With_Layer<Self>(); }
    const char* className() const override { return Name.text; }
};
