/*
 * Connects a host's lifecycle calls to the application delegate, which lives here from launch to
 * shutdown. Whether a delegate exists and the director has a view decides if a renderer
 * initialisation launches the game or only restores its graphics. A start scene chosen beforehand
 * is kept in file state and turned into the delegate's scene factory at launch.
 */
#include "game/shell/Game_Main.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/Globals.h"

namespace {
constexpr std::string_view kTag = "Game_Main";

std::unique_ptr<AppDelegate> g_delegate;
std::function<void()> g_graphics_reset;
std::string g_start_scene;  // empty: the splash
int g_start_patient = 1;

void Open_Defaults_If_Needed() {
    engine::UserDefaults& store = engine::defaults();
    // An empty file path means that no store is open yet; one that the host opened earlier is
    // kept. This runs before the launch, which writes defaults.
    if (store.file().empty()) store.open(engine::files().writableDir() / "UserDefaults.store");
}
}  // namespace

void Game_Renderer_Init(int width, int height) {
    engine::Engine& engine = engine::Engine::current();
    if (g_delegate && engine.director().hasView()) {
        // The surface was re-created (the graphics context was lost): the game goes on where it was, drawn
        // and touched at the new surface's size.
        if (width > 0 && height > 0)
            engine.director().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        if (g_graphics_reset) g_graphics_reset();
        engine.notifications().post("event_come_to_foreground");
        return;
    }
    // Returning before the delegate is made leaves the launch open to a later call with a real
    // size.
    if (width <= 0 || height <= 0) {
        engine::logError(kTag, "renderer initialisation with a %dx%d surface; the host must pass its size in pixels",
                         width, height);
        return;
    }
    engine.director().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    Open_Defaults_If_Needed();
    AppDelegate::Scene_Factory first;
    if (!g_start_scene.empty()) {
        // The patient is set before the launch, so it is in place when the factory builds the
        // scene. The factory holds its own copy of the name and does not depend on the file's
        // string.
        Patient_Selection_Global = g_start_patient;
        first = [name = g_start_scene] { return Game_Scene_By_Name(name); };
    }
    if (!g_delegate) g_delegate = std::make_unique<AppDelegate>(std::move(first));
    engine.setApplication(g_delegate.get());
    g_delegate->didFinishLaunching();
}

void Set_Graphics_Reset(std::function<void()> reset) { g_graphics_reset = std::move(reset); }

bool Set_Start_Scene(std::string_view name, int patient) {
    if (patient < 1 || patient > 4 || !Game_Scene_Exists(name)) {
        engine::logError(kTag, "unknown start scene \"%.*s\" or patient %d (patients are 1..4)",
                         static_cast<int>(name.size()), name.data(), patient);
        return false;
    }
    g_start_scene = std::string(name);
    g_start_patient = patient;
    return true;
}

void Game_Enter_Background() {
    if (g_delegate) g_delegate->didEnterBackground();
}

void Game_Enter_Foreground() {
    if (g_delegate) g_delegate->willEnterForeground();
}

void Game_Shutdown() {
    // The engine may already be gone, so its existence is checked first. It must drop its plain
    // pointer before the delegate is destroyed, and an application other than this delegate is
    // left in place.
    if (engine::Engine::exists() && engine::Engine::current().application() == g_delegate.get())
        engine::Engine::current().setApplication(nullptr);
    g_delegate.reset();
    g_start_scene.clear();
    g_start_patient = 1;
    Reset_Globals();
}
