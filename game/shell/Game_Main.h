#pragma once
// Entry points that a host drives: the JNI natives and the desktop player call these same functions, on
// the game's main thread, with an engine::Engine already made current.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

// The renderer initialisation with the surface size in pixels. The first call of the process creates the
// application delegate and launches the game (the splash scene, or the start scene below); a later call
// re-creates the graphics state (the reset hook), posts "event_come_to_foreground" and keeps the scene.
void Game_Renderer_Init(int width, int height);

// What the backend does to re-create its graphics state on a later renderer initialisation.
void Set_Graphics_Reset(std::function<void()> reset);

// For development (--scene NAME --patient N): the launch runs this scene instead of the splash. Call before
// the first Game_Renderer_Init. False, and nothing changes, for an unknown name or a patient outside 1..4.
bool Set_Start_Scene(std::string_view name, int patient);

// The background and foreground handlers of the application delegate (no-ops before launch).
void Game_Enter_Background();
void Game_Enter_Foreground();

// Forgets the application delegate, so that the next Game_Renderer_Init launches anew (tests).
void Game_Shutdown();

// A new scene holding the named layer class ("SplashActivity", "HelloWorld", "Character_Selection",
// "Story_View", "Hospital_View", "Dentist_View", "Stomuch_View", "Blood_Pressure"), or null.
std::unique_ptr<engine::Scene> Game_Scene_By_Name(std::string_view name);
// Whether Game_Scene_By_Name knows the name.
bool Game_Scene_Exists(std::string_view name);
// Every name Game_Scene_By_Name knows, in the catalog's order.
std::vector<std::string_view> Game_Scene_Names();
