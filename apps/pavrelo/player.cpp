#include "apps/pavrelo/player.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <SDL.h>

#include "apps/pavrelo/asset_dirs.h"
#include "apps/pavrelo/screenshot_path.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/screenshot.h"
#include "engine/headless/headless_backend.h"
#include "engine/media/decoding_image_source.h"
#include "engine/media/ttf_text_measurer.h"
#include "engine/script/script_player.h"
#include "engine/script/script_recorder.h"
#include "engine/script/trace.h"
#include "engine/sdl/alsa_messages.h"
#include "engine/sdl/box_outlines.h"
#include "engine/sdl/display_choice.h"
#include "engine/sdl/input_translator.h"
#include "engine/sdl/background_audio.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/sdl/window.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Game_Runtime.h"
#include "game/shell/demoClass.h"
#include "host/desktop/desktop_host.h"

namespace pavrelo {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxCatchUpSeconds = 0.25;  // a stalled window skips ahead at most this much game time

void printError(const std::string& message) { std::fprintf(stderr, "pavrelo: %s\n", message.c_str()); }

// Log lines to standard error, next to the trace's copy; headless runs keep to warnings and errors, and
// debug lines show only with --verbose.
int addStderrSink(bool quiet, bool verbose) {
    return engine::addLogSink([quiet, verbose](engine::LogLevel level, std::string_view tag, std::string_view message) {
        if (!verbose && (level == engine::LogLevel::Debug || (quiet && level == engine::LogLevel::Info))) return;
        std::string line;
        line.reserve(tag.size() + message.size() + 4);
        line.append("[").append(tag).append("] ").append(message).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    });
}

// Everything a run keeps besides the running game.
struct Run {
    const Options& options;
    engine::Engine& engine;
    engine::FrameLoop& loop;
    engine::Trace* trace = nullptr;
    engine::ScriptRecorder* recorder = nullptr;  // --record: what the window receives
    std::optional<engine::ScriptPlayer> script;
    std::uint64_t frameLimit = UINT64_MAX;  // --seconds
    std::uint64_t frames = 0;
    bool failed = false;  // a runtime failure: exit status 1
    bool warnedDump = false;

    Run(const Options& o, engine::Engine& e, engine::FrameLoop& l) : options(o), engine(e), loop(l) {}
};

// Host calls reach the game the way a real host's do: queued for the main thread, run at the frame's start.
void runBefore(Run& run, const engine::ScriptCommand& cmd) {
    using Kind = engine::ScriptCommand::Kind;
    if (cmd.kind == Kind::Host) {
        if (cmd.name == "ScaleMyView" && !cmd.args.empty()) {
            run.loop.post([value = cmd.args[0]] { demoClass::ScaleMyView(value); });
        } else if (cmd.name == "saveShareCallback") {
            run.loop.post([] { demoClass::saveShareCallback(); });
        } else if (cmd.name == "store" && cmd.args.size() == 2) {
            // The host writes a setting through the game's store and saves it, as the game does its own (once
            // at the frame's end, however many it writes).
            run.loop.post([&run, line = cmd.line, key = cmd.args[0], value = cmd.args[1]] {
                const std::string refused = run.engine.defaults().setFromText(key, value);
                if (refused.empty()) {
                    run.engine.defaults().requestFlush();
                    return;
                }
                engine::logError("Player", "%s:%d: host store: %s; the store is unchanged", run.options.script.c_str(),
                                 line, refused.c_str());
                run.failed = true;
            });
        }
    } else if (cmd.kind == Kind::Surface) {
        Game_Renderer_Init(cmd.width, cmd.height);
    } else if (cmd.kind == Kind::Resize) {
        // What a window's new size does: the game goes on, drawn and touched at that size.
        run.engine.director().setFrameSize({static_cast<float>(cmd.width), static_cast<float>(cmd.height)});
    }
}

void runAfter(Run& run, const engine::ScriptCommand& cmd) {
    using Kind = engine::ScriptCommand::Kind;
    if (cmd.kind == Kind::Screenshot) {
        const std::filesystem::path kept[] = {run.options.script, run.options.trace,
                                              run.engine.defaults().file()};
        std::vector<std::filesystem::path> assetDirs(run.options.assets.begin(), run.options.assets.end());
        for (const auto& pack : packDirectories()) assetDirs.push_back(pack);
        std::error_code ec;
        const ScreenshotPlaces places{std::filesystem::current_path(ec), run.engine.files().writableDir(), assetDirs,
                                      kept};
        if (const std::string problem = screenshotTargetProblem(cmd.name, places); !problem.empty()) {
            engine::logError("Player", "%s:%d: screenshot %s refused: %s", run.options.script.c_str(), cmd.line,
                             cmd.name.c_str(), problem.c_str());
            run.failed = true;
        } else if (engine::saveScenePng(cmd.name)) {
            if (run.trace) run.trace->screenshot(cmd.name);
        } else {
            engine::logError("Player", "%s:%d: screenshot %s could not be saved", run.options.script.c_str(), cmd.line,
                             cmd.name.c_str());
            run.failed = true;
        }
    } else if (cmd.kind == Kind::Dump) {
        if (run.trace) {
            run.trace->dumpRunningScene();
        } else if (!run.warnedDump) {
            run.warnedDump = true;
            engine::logWarning("Player", "the script's dump goes to the trace: add --trace FILE");
        }
    }
}

// The last scene was popped: the game is over. The trace says so, and a script with commands still to run
// fails the run, since what it meant to check never happened.
void endedByEmptyStack(Run& run) {
    if (run.trace) run.trace->scene("", "pop");
    const std::size_t left = run.script ? run.script->actionsLeft() : 0;
    if (left == 0) {
        engine::logInfo("Player", "the last scene was popped: the game has ended");
        return;
    }
    engine::logError("Player", "%s: the last scene was popped and the game ended with %zu script command%s not run",
                     run.options.script.c_str(), left, left == 1 ? "" : "s");
    run.failed = true;
}

// Runs one frame with its script commands. `draw` is null for a frame that shows nothing; `present`
// runs once the frame was drawn. Returns false when the run ends after this frame.
bool stepFrame(Run& run, engine::Renderer* draw, const std::function<void()>& present) {
    engine::ScriptFrame frame;
    if (run.script) frame = run.script->nextFrame(run.loop);
    for (const auto& cmd : frame.before) runBefore(run, cmd);
    run.loop.step(kFrameSeconds, draw);
    // A frame that sent the game to the background drew nothing: showing it would blank the window, which
    // keeps its last picture instead.
    if (draw && present && !run.engine.director().isPaused()) present();
    for (const auto& cmd : frame.after) runAfter(run, cmd);
    ++run.frames;
    // A window stays open for play when its script simply ends; a headless run has nothing more to do.
    if (frame.quit || (frame.done && run.options.headless)) return false;
    if (run.frames >= run.frameLimit) return false;
    if (run.engine.director().hasEnded()) {
        endedByEmptyStack(run);
        return false;
    }
    return true;
}

void runHeadless(Run& run) {
    while (stepFrame(run, nullptr, {})) {
    }
}

// The frame after which a run of `seconds` game seconds stops; no limit beyond what a counter can hold.
std::uint64_t framesIn(double seconds) {
    const double frames = std::round(seconds / kFrameSeconds);
    if (frames >= static_cast<double>(std::numeric_limits<std::uint64_t>::max())) return UINT64_MAX;
    return static_cast<std::uint64_t>(frames);
}

void runWindow(Run& run, engine::sdl::Window& window, engine::sdl::BackgroundAudio* audio) {
    engine::sdl::InputTranslator input;
    std::vector<engine::InputEvent> events;
    engine::Director& director = run.engine.director();
    auto present = [&] {
        if (run.options.showBoxes)
            if (const engine::Scene* scene = director.runningScene())
                engine::sdl::drawBoundingBoxes(*scene, window.renderer());
        window.present();
    };
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double due = kFrameSeconds;  // the first frame runs at once
    bool shown = false;
    for (bool running = true; running;) {
        // The sound device opens meanwhile; what the game asked of it starts when it is ready.
        if (audio && audio->poll()) audio = nullptr;
        SDL_Event e;
        engine::sdl::WindowSignals signals;
        while (SDL_PollEvent(&e)) input.translate(e, window.size(), events, signals);
        if (signals.quit) break;
        // What arrives now runs in the next frame; a recording writes it down for that frame.
        const std::uint64_t nextFrame = run.frames + 1;
        if (signals.resized) {
            director.setFrameSize(window.size());
            if (run.recorder) run.recorder->resize(nextFrame, window.size());
        }
        for (auto& event : events) {
            if (run.recorder) run.recorder->input(nextFrame, event);
            run.loop.queueInput(std::move(event));
        }
        events.clear();
        if (signals.screenshot) {
            const auto file = screenshotPath(engine::files().writableDir(), std::time(nullptr));
            if (engine::saveScenePng(file)) engine::logInfo("Player", "screenshot saved as %s", file.c_str());
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        due = std::min(due + static_cast<double>(now - last) / frequency, kMaxCatchUpSeconds);
        last = now;
        if (due < kFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - due) * 1000.0));
            continue;
        }
        // Game time moves in exact 1/60 s frames; when the drawing falls behind, frames run undrawn.
        const int steps = static_cast<int>(due / kFrameSeconds);
        due -= steps * kFrameSeconds;
        for (int i = 0; i < steps && running; ++i) {
            // A paused game (in the background) draws nothing: the window keeps its last picture.
            const bool show = i == steps - 1 && !director.isPaused();
            if (show) window.beginFrame();
            running = stepFrame(run, show ? &window.renderer() : nullptr, present);
            if (show && !shown) {
                shown = true;
                engine::logMessage(engine::LogLevel::Debug, "Player", "first frame shown");
            }
        }
    }
}

// What the options name, read and checked whole before anything starts: a usage error opens no window and
// no sound device.
struct Checked {
    std::optional<engine::Script> script;
    std::unique_ptr<engine::Trace> trace;
    std::unique_ptr<engine::ScriptRecorder> recorder;  // --record
};

// The exit status when the run ends here: --help, --version, or a usage error (with its message).
std::optional<int> checkOptions(const Options& options, Checked& checked) {
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return kExitDone;
    }
    if (options.version) {
        std::printf("pavrelo %s\n", PAVRELO_VERSION);
        return kExitDone;
    }
    if (!options.script.empty()) {
        engine::ScriptParseResult parsed = engine::loadScript(options.script);
        if (!parsed.ok()) {
            printError(parsed.error);
            return kExitUsage;
        }
        checked.script = std::move(parsed.script);
    }
    if (!options.trace.empty() && !options.script.empty()) {
        std::error_code same;
        if (std::filesystem::equivalent(options.trace, options.script, same)) {
            printError("--trace " + options.trace + " is the script itself; give the trace a file of its own");
            return kExitUsage;
        }
    }
    if (!options.trace.empty()) {
        std::string error;
        checked.trace = engine::Trace::open(options.trace, error);
        if (!checked.trace) {
            printError("--trace " + options.trace + ": " + error);
            return kExitUsage;
        }
    }
    if (!options.scene.empty() && !Game_Scene_Exists(options.scene)) {
        printError("--scene: unknown scene '" + options.scene +
                   "' (for example HelloWorld, Character_Selection, Hospital_View, Dentist_View, Stomuch_View, "
                   "Blood_Pressure)");
        return kExitUsage;
    }
    if (!options.record.empty()) {
        std::error_code same;
        if (!options.trace.empty() && std::filesystem::equivalent(options.trace, options.record, same)) {
            printError("--record " + options.record + " is the trace too; give the recording a file of its own");
            return kExitUsage;
        }
        std::string error;
        checked.recorder = engine::ScriptRecorder::open(options.record, error);
        if (!checked.recorder) {
            printError("--record " + options.record + ": " + error);
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The running game and what it runs on, made in the order of the members and destroyed in reverse: SDL
// outlives the engine, the engine the backends handed it, and they all the game.
struct Assembly {
    explicit Assembly(const Options& options, engine::Trace* trace)
        : sdl(options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS), host(trace) {}
    engine::sdl::SdlRuntime sdl;
    engine::Engine engine;
    std::unique_ptr<engine::headless::HeadlessBackend> headless;
    std::unique_ptr<engine::sdl::Window> window;
    engine::sdl::BackgroundAudio* openingAudio = nullptr;  // owned by the engine
    host::DesktopHost host;
    std::optional<Game_Runtime> game;
};

// Makes the backend the options ask for (a window with sound, or nothing but pictures on request) and
// builds the game on it. Null, with the message printed, when the display or the window cannot be had.
std::unique_ptr<Assembly> assemble(const Options& options, engine::Trace* trace, engine::ScriptRecorder* recorder) {
    if (!options.headless) {
        const std::string problem = engine::sdl::useDisplayDrivers();
        if (!problem.empty()) {
            printError(problem);
            return nullptr;
        }
        engine::sdl::routeAlsaMessagesToLog();
    }
    auto a = std::make_unique<Assembly>(options, trace);
    if (!a->sdl.ok()) {
        if (options.headless)
            printError(a->sdl.error());
        else
            printError("cannot reach the display (" + a->sdl.error() +
                       "): start it from a desktop session, or add --headless to run without a window");
        return nullptr;
    }
    engine::Engine& engine = a->engine;
    // The player keeps the game's shape in any window unless told to fill it.
    engine.director().setViewFit(options.stretch ? engine::ViewFit::Stretch : engine::ViewFit::Letterbox);
    Game_Settings settings;
    settings.seed = options.seed;
    settings.asset_dirs.assign(options.assets.begin(), options.assets.end());
    const auto packs = packDirectories();
    settings.asset_dirs.insert(settings.asset_dirs.end(), packs.begin(), packs.end());
    if (packs.empty())
        engine::logWarning("Player", "no asset pack found: build the pavrelo_assets target or set PAVRELO_ASSETS");
    settings.data_dir = options.dataDir;

    if (options.headless) {
        // It installs its own recording sound, decoders and fonts, and takes the pictures.
        a->headless = std::make_unique<engine::headless::HeadlessBackend>(engine);
        a->headless->setShowBoxes(options.showBoxes);
        a->headless->setDrawSavings(!options.drawAll);
    } else {
        std::string error;
        a->window = engine::sdl::Window::open(options.width, options.height, "Pavrelo", engine, &error);
        if (!a->window) {
            printError(error + " (use --headless on a machine without a display)");
            return nullptr;
        }
        settings.clock = std::make_unique<engine::RealClock>();
        settings.image_source = std::make_unique<engine::media::DecodingImageSource>(engine);
        settings.text_measurer = std::make_unique<engine::media::TtfTextMeasurer>(engine);
        auto audio = std::make_unique<engine::sdl::BackgroundAudio>(engine);
        a->openingAudio = audio.get();
        settings.audio = std::move(audio);
        a->window->capture().setShowBoxes(options.showBoxes);
        a->window->renderer().setSavings(!options.drawAll);
        settings.screenshotter = &a->window->capture();
    }
    if (options.strictAssets) {
        // Every picture is decoded once when it is first used, drawn or not, so that a corrupt one fails.
        auto verifying = std::make_unique<engine::media::DecodingImageSource>(engine);
        verifying->setVerify(true);
        settings.image_source = std::move(verifying);
    }
    settings.trace = trace;
    settings.host = &a->host;
    if (!options.scene.empty()) {
        settings.start_scene = options.scene;
        settings.start_patient = options.patient.value_or(1);
    }
    settings.reset_graphics = [window = a->window.get(), headless = a->headless.get()] {
        if (window) window->renderer().dropAll();
        if (headless && headless->canvas()) headless->canvas()->renderer().dropAll();
    };
    a->game.emplace(engine, std::move(settings));
    // The launch at the window's size, once a recording has named the seed (the engine's own when none
    // was given), so that a replay draws alike.
    const int width = a->window ? static_cast<int>(a->window->size().width) : options.width;
    const int height = a->window ? static_cast<int>(a->window->size().height) : options.height;
    if (recorder) {
        recorder->begin({.seed = engine.random().seed(),
                         .window = {static_cast<float>(width), static_cast<float>(height)},
                         .replayWindow = {static_cast<float>(Options{}.width), static_cast<float>(Options{}.height)},
                         .frameSeconds = kFrameSeconds,
                         .program = "pavrelo " PAVRELO_VERSION});
    }
    a->game->Surface(width, height);
    return a;
}

// Plays the frames until the run ends; returns the exit status they leave.
int run(const Options& options, Assembly& a, Checked& checked, std::uint64_t& framesRun) {
    Run run(options, a.engine, a.game->Loop());
    run.trace = checked.trace.get();
    run.recorder = checked.recorder.get();
    if (checked.script) run.script.emplace(std::move(*checked.script), kFrameSeconds);
    if (options.seconds) run.frameLimit = framesIn(*options.seconds);
    if (a.window) {
        runWindow(run, *a.window, a.openingAudio);
    } else {
        runHeadless(run);
    }
    framesRun = run.frames;
    if (run.recorder) run.recorder->finish(run.frames);
    int status = run.failed ? kExitFailure : kExitDone;
    if (run.recorder && !run.recorder->healthy()) {
        printError("the recording " + options.record + " could not be written whole (see the error above)");
        status = kExitFailure;
    }
    if (run.trace && !run.trace->healthy()) {
        printError("the trace " + options.trace + " could not be written whole (see the error above)");
        status = kExitFailure;
    }
    if (options.strictAssets && (a.engine.anyAssetMissing() || a.engine.anyAssetBad())) {
        printError("asset files were missing or could not be read (see the warnings above); --strict-assets makes "
                   "that a failure");
        status = kExitFailure;
    }
    return status;
}

}  // namespace

int runPlayer(const Options& options, RunTimes* times) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const Clock::time_point called = Clock::now();
    Checked checked;
    if (const std::optional<int> done = checkOptions(options, checked)) return *done;

    const int stderrSink = addStderrSink(options.headless, options.verbose);
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::removeLogSink(id); }
    } sinkGuard{stderrSink};

    const std::unique_ptr<Assembly> assembly = assemble(options, checked.trace.get(), checked.recorder.get());
    if (!assembly) return kExitFailure;
    const Clock::time_point framesStart = Clock::now();
    std::uint64_t framesRun = 0;
    const int status = run(options, *assembly, checked, framesRun);
    const Clock::time_point framesEnd = Clock::now();
    assembly->game->End();
    if (times) {
        times->startup = seconds(called, framesStart);
        times->frames = seconds(framesStart, framesEnd);
        times->shutdown = seconds(framesEnd, Clock::now());
        times->framesRun = framesRun;
    }
    return status;
}

}  // namespace pavrelo
