// The scenes that can be made by name: the launch (start scene) and the player's --scene option.

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/scene.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/SplashActivity.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/Story_View.h"
#include "game/rooms/blood_pressure/Blood_Pressure.h"
#include "game/rooms/dentist/Dentist_View.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/Game_Main.h"

namespace {
struct Scene_Entry {
    std::string_view name;
    std::unique_ptr<engine::Scene> (*make)();
};

constexpr std::array kScenes = {
    Scene_Entry{"SplashActivity", &SplashActivity::scene},
    Scene_Entry{"HelloWorld", &HelloWorld::scene},
    Scene_Entry{"Character_Selection", &Character_Selection::scene},
    Scene_Entry{"Story_View", &Story_View::scene},
    Scene_Entry{"Stomuch_View", &Stomuch_View::scene},
    Scene_Entry{"Hospital_View", &Hospital_View::scene},
    Scene_Entry{"Dentist_View", &Dentist_View::scene},
    Scene_Entry{"Blood_Pressure", &Blood_Pressure::scene},
};

const Scene_Entry* Find_Scene(std::string_view name) {
    for (const Scene_Entry& entry : kScenes)
        if (entry.name == name) return &entry;
    return nullptr;
}
}  // namespace

std::unique_ptr<engine::Scene> Game_Scene_By_Name(std::string_view name) {
    const Scene_Entry* entry = Find_Scene(name);
    return entry ? entry->make() : nullptr;
}

bool Game_Scene_Exists(std::string_view name) { return Find_Scene(name) != nullptr; }
