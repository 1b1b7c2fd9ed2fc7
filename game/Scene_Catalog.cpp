// The one place that knows every scene class: the typed factories of Scenes.h, and the scenes that can be
// made by name (the launch's start scene and the player's --scene option).

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/scene.h"
#include "game/Scenes.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/SplashActivity.h"
#include "game/menus/Story_View.h"
#include "game/rooms/blood_pressure/Blood_Pressure.h"
#include "game/rooms/dentist/Dentist_View.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Globals.h"
#include "game/shell/Prefetch_List.h"

std::unique_ptr<engine::Scene> Scenes::SplashActivity() { return ::SplashActivity::scene(); }
std::unique_ptr<engine::Scene> Scenes::HelloWorld() { return ::HelloWorld::scene(); }
std::unique_ptr<engine::Scene> Scenes::Character_Selection() { return ::Character_Selection::scene(); }
std::unique_ptr<engine::Scene> Scenes::Story_View() { return ::Story_View::scene(); }

namespace {
// A room, its opening pictures named to the renderer first: those room selection had decoded and uploaded
// are passed over, the rest decoded on several cores while the room is built and its first frame drawn.
std::unique_ptr<engine::Scene> Room_Scene(std::string_view name, std::unique_ptr<engine::Scene> (*make)()) {
    Prefetch_List::Prefetch_Room(name, static_cast<int>(Patient_Selection_Global), engine::PrefetchUse::Now);
    return make();
}
}  // namespace

std::unique_ptr<engine::Scene> Scenes::Stomuch_View() { return Room_Scene("Stomuch_View", &::Stomuch_View::scene); }
std::unique_ptr<engine::Scene> Scenes::Hospital_View() { return Room_Scene("Hospital_View", &::Hospital_View::scene); }
std::unique_ptr<engine::Scene> Scenes::Dentist_View() { return Room_Scene("Dentist_View", &::Dentist_View::scene); }
std::unique_ptr<engine::Scene> Scenes::Blood_Pressure() { return ::Blood_Pressure::scene(); }

namespace {
struct Scene_Entry {
    std::string_view name;
    std::unique_ptr<engine::Scene> (*make)();
};

constexpr std::array kScenes = {
    Scene_Entry{"SplashActivity", &Scenes::SplashActivity},
    Scene_Entry{"HelloWorld", &Scenes::HelloWorld},
    Scene_Entry{"Character_Selection", &Scenes::Character_Selection},
    Scene_Entry{"Story_View", &Scenes::Story_View},
    Scene_Entry{"Stomuch_View", &Scenes::Stomuch_View},
    Scene_Entry{"Hospital_View", &Scenes::Hospital_View},
    Scene_Entry{"Dentist_View", &Scenes::Dentist_View},
    Scene_Entry{"Blood_Pressure", &Scenes::Blood_Pressure},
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

std::vector<std::string_view> Game_Scene_Names() {
    std::vector<std::string_view> names;
    for (const Scene_Entry& entry : kScenes) names.push_back(entry.name);
    return names;
}
