// The browser version: the game drawn with the GLES 2 renderer on the page's WebGL canvas, its frames run
// from the browser's frame callback (no blocking loop), sound, input and storage through the page
// (page.js). The page hands over what its address asks for as arguments:
//   --seed N          the random source's seed
//   --script FILE     an input script, played as the desktop player plays it
//   --clock fixed     every frame exactly 1/60 s of game time, still drawn
//   --trace console   each trace event as one console line "pavrelo-trace <json>"
//   --surface WxH     the canvas's first size in pixels

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gles/gles_capture.h"
#include "engine/gles/gles_renderer.h"
#include "engine/media/decoding_image_source.h"
#include "engine/media/media_runtime.h"
#include "engine/media/ttf_text_measurer.h"
#include "engine/script/script_player.h"
#include "engine/script/trace.h"
#include "engine/web/page.h"
#include "engine/web/web_audio.h"
#include "host/web/web_host.h"
#include "game/shell/Game_Runtime.h"
#include "game/shell/demoClass.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxCatchUpSeconds = 0.25;  // a page that stalled (a hidden tab) skips ahead at most this much
constexpr std::string_view kTag = "Web";
constexpr const char* kPackDir = "/pack";
constexpr const char* kDataDir = "/data";         // kept in the browser's storage by the page
constexpr const char* kShotsDir = "/screenshots";  // a script's screenshots, read back by tests

struct Settings {
    std::optional<std::uint64_t> seed;
    std::string script;
    bool fixedClock = false;
    bool traceConsole = false;
    int width = 768, height = 1024;
};

bool parseSize(std::string_view text, int& w, int& h) {
    return std::sscanf(std::string(text).c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

Settings parseSettings(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--seed") {
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(argv[i + 1], &end, 10);
            if (end != argv[i + 1] && *end == '\0')
                s.seed = seed;
            else
                engine::logWarning(kTag, "seed '%s' is not a whole number; the seed is left as it is", argv[i + 1]);
        } else if (name == "--script") {
            s.script = value;
        } else if (name == "--clock") {
            s.fixedClock = value == "fixed";
        } else if (name == "--trace") {
            s.traceConsole = value == "console";
        } else if (name == "--surface") {
            int w = 0, h = 0;
            if (parseSize(value, w, h)) {
                s.width = w;
                s.height = h;
            }
        }
    }
    return s;
}

// A screenshot's name as a script gives it: a plain file name, written into the screenshot folder.
bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// The page's game: the GLES renderer on the page's WebGL context, the page's sound and host, put together by
// the game's runtime assembly and stepped from the browser's frame callback. Made once; the runtime ends
// when the game does (its last scene popped), the object with the page.
class WebGame {
public:
    explicit WebGame(const Settings& settings);
    void frame();

    void touch(int phase, int id, float x, float y);
    void back() { loop().queueInput({engine::InputEvent::Type::BackKey, {}}); }
    void visibility(bool hidden);
    void surface(int width, int height);

private:
    engine::FrameLoop& loop() { return game_->Loop(); }
    void step(bool draw);
    void end();
    void runBefore(const engine::ScriptCommand& cmd);
    void runAfter(const engine::ScriptCommand& cmd);
    void watchStore();
    void countPictures();

    Settings settings_;
    engine::media::MediaRuntime media_;
    engine::Engine engine_;
    engine::gles::GlesRenderer renderer_{engine_};
    engine::gles::GlesCapture capture_{renderer_};
    std::unique_ptr<engine::Trace> trace_;
    std::unique_ptr<host::WebHost> host_;
    engine::web::WebAudio* audio_ = nullptr;  // owned by the engine until the runtime ends
    std::optional<engine::ScriptPlayer> script_;
    bool scriptFailed_ = false;
    bool drawnOnce_ = false;
    int width_, height_;
    double last_ = 0.0, due_ = kFrameSeconds;
    struct StoreState {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        long long mtime = 0;
        bool operator==(const StoreState&) const = default;
    } store_;
    engine::media::PicturePrefetcher::Counts pictures_;
    std::uint64_t uploads_ = 0;
    std::optional<Game_Runtime> game_;  // last: ended before what it runs on goes
};

WebGame::WebGame(const Settings& settings) : settings_(settings), width_(settings.width), height_(settings.height) {
    if (!media_.ok()) engine::logError(kTag, "%s; pictures and text cannot be drawn", media_.error().c_str());
    if (settings_.traceConsole) {
        trace_ = std::make_unique<engine::Trace>([](std::string_view line) {
            if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
            std::string text = "pavrelo-trace ";
            text.append(line);
            engine::web::consoleLine(engine::LogLevel::Info, text);
        });
    }
    host_ = std::make_unique<host::WebHost>(kDataDir, trace_.get());

    Game_Settings game;
    game.seed = settings_.seed;
    game.asset_dirs = {kPackDir};
    game.data_dir = kDataDir;
    if (!settings_.fixedClock) game.clock = std::make_unique<engine::RealClock>();
    game.image_source = std::make_unique<engine::media::DecodingImageSource>(engine_);
    game.text_measurer = std::make_unique<engine::media::TtfTextMeasurer>(engine_);
    game.screenshotter = &capture_;
    auto audio = std::make_unique<engine::web::WebAudio>(engine_);
    audio_ = audio.get();
    game.audio = std::move(audio);
    game.trace = trace_.get();
    game.host = host_.get();
    game.reset_graphics = [this] { renderer_.dropAll(); };
    game_.emplace(engine_, std::move(game));

    if (!settings_.script.empty()) {
        engine::ScriptParseResult parsed = engine::loadScript(settings_.script);
        if (parsed.ok()) {
            script_.emplace(std::move(parsed.script), kFrameSeconds);
        } else {
            engine::logError(kTag, "%s", parsed.error.c_str());
            engine::web::scriptFinished(true);
        }
    }
    last_ = emscripten_performance_now() / 1000.0;
    game_->Surface(width_, height_);
}

void WebGame::frame() {
    if (game_->Ended()) return;
    int steps = 1;
    if (!settings_.fixedClock) {
        const double now = emscripten_performance_now() / 1000.0;
        due_ = std::min(due_ + (now - last_), kMaxCatchUpSeconds);
        last_ = now;
        if (due_ < kFrameSeconds) return;
        // Game time moves in exact 1/60 s frames; when the drawing falls behind, frames run undrawn.
        steps = static_cast<int>(due_ / kFrameSeconds);
        due_ -= steps * kFrameSeconds;
    }
    const double start = emscripten_performance_now();
    for (int i = 0; i < steps && !game_->Ended(); ++i) step(i == steps - 1);
    countPictures();
    const engine::Scene* scene = engine_.director().runningScene();
    engine::web::frameMeasured(emscripten_performance_now() - start, scene ? scene->className() : "");
    watchStore();
}

void WebGame::step(bool draw) {
    engine::ScriptFrame frame;
    if (script_ && !script_->finished()) frame = script_->nextFrame(loop());
    for (const auto& cmd : frame.before) runBefore(cmd);
    // A paused game (in the background) draws nothing: the canvas keeps its last picture.
    bool show = draw && !engine_.director().isPaused() && renderer_.beginFrame(width_, height_);
    if (show) renderer_.clear({0, 0, 0, 255});
    loop().step(kFrameSeconds, show ? &renderer_ : nullptr);
    if (show) renderer_.endFrame();
    if (show && !drawnOnce_) {
        drawnOnce_ = true;
        engine::logMessage(engine::LogLevel::Debug, kTag, "first frame shown");
        engine::web::firstFrameShown();
        // A store set aside at loading is written through now, so a reload starts from the same state.
        engine::web::persistStorage();
    }
    for (const auto& cmd : frame.after) runAfter(cmd);
    if (script_ && frame.stop()) {
        engine::logInfo(kTag, "the script %s played to its end", settings_.script.c_str());
        engine::web::scriptFinished(scriptFailed_);
    }
    if (engine_.director().hasEnded()) end();
}

// The last scene was popped: the game is torn down as on every platform, the page stops calling frames and
// says so, and what the end wrote to the store is kept.
void WebGame::end() {
    if (trace_) trace_->scene("", "pop");
    engine::logInfo(kTag, "the last scene was popped: the game has ended");
    emscripten_cancel_main_loop();
    game_->End();
    audio_ = nullptr;
    engine::web::gameEnded();
    watchStore();
}

// Host calls and surface changes reach the game as a real host's do: queued, run at the frame's start.
void WebGame::runBefore(const engine::ScriptCommand& cmd) {
    using Kind = engine::ScriptCommand::Kind;
    if (cmd.kind == Kind::Host) {
        if (cmd.name == "ScaleMyView" && !cmd.args.empty()) {
            loop().post([value = cmd.args[0]] { demoClass::ScaleMyView(value); });
        } else if (cmd.name == "saveShareCallback") {
            loop().post([] { demoClass::saveShareCallback(); });
        } else if (cmd.name == "store" && cmd.args.size() == 2) {
            loop().post([this, line = cmd.line, key = cmd.args[0], value = cmd.args[1]] {
                const std::string refused = engine_.defaults().setFromText(key, value);
                if (refused.empty()) {
                    engine_.defaults().flush();
                    return;
                }
                engine::logError(kTag, "%s:%d: host store: %s; the store is unchanged", settings_.script.c_str(), line,
                                 refused.c_str());
                scriptFailed_ = true;
            });
        }
    } else if (cmd.kind == Kind::Surface) {
        surface(cmd.width, cmd.height);
    } else if (cmd.kind == Kind::Resize && cmd.width > 0 && cmd.height > 0) {
        // As the desktop player's window: the game goes on, drawn and touched at the new size.
        width_ = cmd.width;
        height_ = cmd.height;
        emscripten_set_canvas_element_size("#canvas", width_, height_);
        engine_.director().setFrameSize({static_cast<float>(width_), static_cast<float>(height_)});
    }
}

void WebGame::runAfter(const engine::ScriptCommand& cmd) {
    using Kind = engine::ScriptCommand::Kind;
    if (cmd.kind == Kind::Screenshot) {
        if (!isPlainName(cmd.name)) {
            engine::logError(kTag, "%s:%d: screenshot '%s' refused: the browser version takes a plain file name",
                             settings_.script.c_str(), cmd.line, cmd.name.c_str());
            scriptFailed_ = true;
            return;
        }
        mkdir(kShotsDir, 0755);
        if (engine::saveScenePng(std::string(kShotsDir) + "/" + cmd.name)) {
            if (trace_) trace_->screenshot(cmd.name);
        } else {
            engine::logError(kTag, "%s:%d: screenshot %s could not be saved", settings_.script.c_str(), cmd.line,
                             cmd.name.c_str());
            scriptFailed_ = true;
        }
    } else if (cmd.kind == Kind::Dump) {
        if (trace_) trace_->dumpRunningScene();
    }
}

// The store lives in memory; when its file changed (a flush renames a new file over it), the page writes
// the folder through to the browser's storage.
void WebGame::watchStore() {
    StoreState now;
    struct stat st {};
    if (stat(engine_.defaults().file().c_str(), &st) == 0)
        now = {true, st.st_ino, st.st_size, static_cast<long long>(st.st_mtime) * 1000000000LL + st.st_mtim.tv_nsec};
    if (now == store_) return;
    store_ = now;
    engine::web::persistStorage();
}

// The page hears what the pictures cost when it changed.
void WebGame::countPictures() {
    const auto now = renderer_.prefetcher().counts();
    const std::uint64_t uploads = renderer_.textures().uploads();
    if (now == pictures_ && uploads == uploads_) return;
    pictures_ = now;
    uploads_ = uploads;
    engine::web::picturesCounted(now.named, now.decoded, now.taken, now.missed, uploads);
}

void WebGame::touch(int phase, int id, float x, float y) {
    using Type = engine::InputEvent::Type;
    static constexpr Type kPhases[] = {Type::TouchesBegan, Type::TouchesMoved, Type::TouchesEnded, Type::TouchesCancelled};
    if (phase < 0 || phase > 3 || !std::isfinite(x) || !std::isfinite(y)) return;
    loop().queueInput({kPhases[phase], {engine::TouchInput{id, {x, y}, {}}}});
}

void WebGame::visibility(bool hidden) {
    using Type = engine::InputEvent::Type;
    if (!loop().queueInput({hidden ? Type::EnterBackground : Type::EnterForeground, {}})) return;
    // The page's own sound stops at once: a hidden page may run no frame to tell the game.
    if (hidden)
        audio_->pause();
    else
        audio_->resume();
}

void WebGame::surface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size("#canvas", width, height);
    loop().post([this, width, height] { game_->Surface(width, height); });
}

WebGame* g_game = nullptr;

void frameCallback(void*) { g_game->frame(); }

int addConsoleSink() {
    return engine::addLogSink([](engine::LogLevel level, std::string_view tag, std::string_view message) {
        std::string line;
        line.append("[").append(tag).append("] ").append(message);
        engine::web::consoleLine(level, line);
    });
}

bool makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        engine::logError("Web", "this browser gives no WebGL context (error %d): the game cannot be drawn",
                         static_cast<int>(context));
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

}  // namespace

extern "C" {

// Input from the page, between frames: touches in canvas pixels (origin top left), phase 0 began, 1 moved,
// 2 ended, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void pavrelo_web_touch(int phase, int id, float x, float y) {
    if (g_game) g_game->touch(phase, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void pavrelo_web_back() {
    if (g_game) g_game->back();
}
EMSCRIPTEN_KEEPALIVE void pavrelo_web_visibility(int hidden) {
    if (g_game) g_game->visibility(hidden != 0);
}
// The canvas was resized to width x height pixels: a surface change.
EMSCRIPTEN_KEEPALIVE void pavrelo_web_surface(int width, int height) {
    if (g_game) g_game->surface(width, height);
}

}  // extern "C"

int main(int argc, char** argv) {
    addConsoleSink();
    const Settings settings = parseSettings(argc, argv);
    emscripten_set_canvas_element_size("#canvas", settings.width, settings.height);
    if (!makeContext()) return 1;
    g_game = new WebGame(settings);
    // The browser calls each frame; main returns and the page keeps the game.
    emscripten_set_main_loop_arg(frameCallback, nullptr, 0, false);
    return 0;
}
