#pragma once
// The layer every scene is built on: the gesture layer with the scene's frame scale (Win_Size, Scale_X,
// Scale_Y) and the room kit as its methods (nodes scaled to the window at a design point, one-item menus,
// the parked place where a sprite waits off screen), and the once-only scene exit. Menu screens are
// Menu_Screen<Self, Name>, rooms Room<Self, Name> (Room_Layer.h):
//
//   class Story_View : public Menu_Screen<Story_View, "Story_View"> { public: bool init(); };
//   Heart_Sprite = Add_Scaled_Sprite("Stomuch_Heart1.png", layout::Heart);  // a layout row
//   Finder_Sprite = Add_Parked_Sprite("Stomuch_Cavities_Finder.png");
//   const auto back = Add_Menu_Item<Game_Menu>("Menu_Back.png", "Menu_Back.png",
//                         [this](engine::MenuItem&) { Back_LevelAction(); }, layout::Back_Menu, 100);
//   Back_Btn = back.item;  Back_Btn_Menu = back.menu;  Back_Btn->setScale(Scale_X, 0.8f * Scale_Y);

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/animation.h"
#include "engine/core/math.h"
#include "engine/core/menu_item.h"
#include "engine/core/sprite.h"
#include "game/shell/Design_Point.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Scene_Exit.h"
#include "game/shell/Scene_Frame.h"
#include "game/shell/XTLayer.h"

// Where a sprite waits off screen: a raw layer point, not a design point, so no window is large enough to
// show it.
inline constexpr engine::Vec2 kParked{10000, 10000};

// A frame animation and the two actions a scene keeps of it (action templates: running one runs a copy):
// the frames shown once, and the frames shown over and over, each round followed by `rest` seconds.
struct Looping_Frames {
    std::shared_ptr<const engine::Animation> Animation;
    std::unique_ptr<engine::Animate> Animate;
    std::unique_ptr<engine::RepeatForever> Forever;
};
// The frames `frames`, `frame_time` seconds each; with no rest the loop runs the frames alone.
Looping_Frames Make_Looping_Frames(std::vector<std::string> frames, double frame_time, double rest = 0.0);

// A picture item and the menu that holds it alone.
template <class M>
struct Menu_Item {
    engine::MenuItemImage* item = nullptr;
    M* menu = nullptr;
};

class Frame_Layer : public XTLayer {
public:
    // The frame scale, read in init (Read_Window_Scale or Read_Home_Window_Scale).
    engine::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;

    Frame_Scale Frame() const { return {Win_Size, Scale_X, Scale_Y}; }
    float Mean_Scale() const { return Frame().Mean_Scale(); }
    // A design point (768 x 1024 space, origin bottom left) at the layer position (W/768 x, H/1024 y).
    engine::Vec2 Point(float x, float y) const { return Frame().Point(x, y); }
    engine::Vec2 Point(Design_Point p) const { return Frame().Point(p); }
    // Takes the factors of Read_Frame_Scale or Read_Home_Frame_Scale.
    void Read_Window_Scale() { Take_Frame(Read_Frame_Scale()); }
    void Read_Home_Window_Scale() { Take_Frame(Read_Home_Frame_Scale()); }

    // Adds `node` at z, at design point `at`, scaled (Scale_X, Scale_Y). Returns the node.
    template <class N>
    N* Add_Scaled(std::unique_ptr<N> node, Design_Point at, int z = 0) {
        N* added = addChild(std::move(node), z);
        added->setPosition(Point(at));
        added->setScale(Scale_X, Scale_Y);
        return added;
    }
    // A sprite of `image` added as Add_Scaled does.
    engine::Sprite* Add_Scaled_Sprite(std::string image, Design_Point at, int z = 0);
    // A sprite of `image` scaled (Scale_X, Scale_Y) and added at z, parked.
    engine::Sprite* Add_Parked_Sprite(std::string image, int z = 0);
    // Adds a menu of class M (Game_Menu or MenuPanel) holding one picture item that calls `handler` when
    // pressed; the menu is placed at design point `at` and added at z. The item keeps scale 1: callers
    // scale it as each button needs.
    template <class M>
    Menu_Item<M> Add_Menu_Item(std::string normal, std::string selected, engine::MenuItem::Callback handler,
                               Design_Point at, int z = 0) {
        Menu_Item<M> added;
        auto item = engine::MenuItemImage::create(std::move(normal), std::move(selected), std::move(handler));
        added.item = item.get();
        std::vector<std::unique_ptr<engine::MenuItem>> items;
        items.push_back(std::move(item));
        added.menu = addChild(M::createWithItems(std::move(items)), z);
        added.menu->setPosition(Point(at));
        return added;
    }

protected:
    // The scene's exit, taken once (Scene_Exit).
    template <class Leave>
    bool Leave_Once(Leave&& leave) {
        return Exit.Leave_Once(std::forward<Leave>(leave));
    }
    template <class Make>
    bool Replace_Once(Make&& make_scene) {
        return Exit.Replace_Once(std::forward<Make>(make_scene));
    }

private:
    void Take_Frame(const Frame_Scale& frame) {
        Win_Size = frame.Win_Size;
        Scale_X = frame.Scale_X;
        Scale_Y = frame.Scale_Y;
    }

    Scene_Exit Exit;
};

// A menu screen class Self named Name (splash, home, patient and room selection).
template <class Self, Layer_Class_Name Name>
using Menu_Screen = Scene_Layer<Self, Name, Frame_Layer>;
