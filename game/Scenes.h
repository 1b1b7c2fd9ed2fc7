#pragma once
// Every scene of the game, made by its typed factory. Scenes never include one another: a scene that
// leads to another asks for it here, and only the catalog (Scene_Catalog.cpp) knows the scene classes.
//
//   #include "game/Scenes.h"
//   void Story_View::Back_LevelAction() {
//       engine::director().replaceScene(Scenes::Character_Selection());
//   }
//   Replace_Once(Scenes::Character_Selection);  // a factory is a plain function, so it can be passed on

#include <memory>

namespace engine {
class Scene;
}

namespace Scenes {
// A new scene holding a new layer of that class; an empty scene when the layer's init() fails.
std::unique_ptr<engine::Scene> SplashActivity();
std::unique_ptr<engine::Scene> HelloWorld();
std::unique_ptr<engine::Scene> Character_Selection();
std::unique_ptr<engine::Scene> Story_View();
std::unique_ptr<engine::Scene> Stomuch_View();
std::unique_ptr<engine::Scene> Hospital_View();
std::unique_ptr<engine::Scene> Dentist_View();
std::unique_ptr<engine::Scene> Blood_Pressure();
}  // namespace Scenes
