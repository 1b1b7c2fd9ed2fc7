/*
 * Turns engine notifications and direct calls into one JSON object a line. attach() hooks
 * listeners, a log sink and an audio wrapper to the engine; an event method takes a stamped line
 * from start(), adds its fields and passes it to write(), which delivers it. Both lock mutex_, but
 * not in one hold, so lines of different threads may land in another order than they were stamped.
 */
#include "engine/script/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/number_text.h"
#include "engine/script/node_dump.h"
#include "engine/script/tracing_audio.h"

namespace engine {

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Trace::FileCloser::operator()(std::FILE* f) const {
    if (f) std::fclose(f);
}

Trace::Trace(LineSink sink) : sink_(std::move(sink)) {}

std::unique_ptr<Trace> Trace::open(const std::filesystem::path& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot open trace file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The sink is left empty because write() prefers file_ whenever it is set.
    auto trace = std::make_unique<Trace>(LineSink{});
    trace->file_.reset(f);
    trace->path_ = file.string();
    return trace;
}

// The listeners and the log sink captured this, so they have to be unhooked before the members go
// away.
Trace::~Trace() { detach(); }

// engine_ is not owned and can outlast its engine, so the other methods ask here before they use
// it.
Engine* Trace::liveEngine() const {
    return Engine::isCurrent(engine_) ? engine_ : nullptr;
}

void Trace::attach(Engine& engine) {
    // Without this, attaching twice to one engine would put one tracing wrapper around another and
    // leave the first log sink registered.
    detach();
    engine_ = &engine;
    mainThread_ = std::this_thread::get_id();

    engine.director().setSceneListener(
        [this](Scene& running, SceneOp op) { scene(running.className(), sceneOpName(op)); });
    engine.defaults().setListener([this](std::string_view key, std::string_view value) { store(key, value); });
    engine.setMissingAssetListener([this](std::string_view file) { missingAsset(file); });

    // The engine's audio moves into the wrapper, which the engine then owns; audio_ stays behind
    // as a plain pointer so that detach() can recognise it.
    auto wrapper = std::make_unique<TracingAudio>(engine.exchangeAudio(nullptr), *this);
    audio_ = wrapper.get();
    engine.setAudio(std::move(wrapper));

    logSink_ = addLogSink(
        [this](LogLevel level, std::string_view tag, std::string_view message) { log(level, tag, message); });
}

void Trace::detach() {
    // The log sink does not depend on the engine, so it is removed even when the engine is gone.
    // Zeroing the handle makes a second detach() skip this.
    if (logSink_) {
        removeLogSink(logSink_);
        logSink_ = 0;
    }
    if (Engine* engine = liveEngine()) {
        engine->director().setSceneListener({});
        engine->defaults().setListener({});
        engine->setMissingAssetListener({});
        // Only our own wrapper is taken out: audio installed after attaching stays.
        if (audio_ && dynamic_cast<TracingAudio*>(&engine->audio()) == audio_) engine->setAudio(audio_->releaseInner());
    }
    audio_ = nullptr;
    engine_ = nullptr;
}

JsonWriter Trace::start(std::string_view ev) {
    double t = 0.0;
    std::uint64_t frame = 0;
    // The director is read on the main thread only. A log line from another thread, coming after a
    // main-thread line at frame 90, repeats that line's time and frame. Before the first attach(),
    // mainThread_ matches no running thread, so lines carry 0 for both.
    Engine* engine = std::this_thread::get_id() == mainThread_ ? liveEngine() : nullptr;
    {
        std::lock_guard lock(mutex_);
        if (engine) {
            lastTime_ = engine->director().time();
            lastFrame_ = engine->director().frameIndex();
        }
        t = lastTime_;
        frame = lastFrame_;
    }
    JsonWriter line;
    line.beginObject();
    // Frames of 1/60 s do not add up exactly in binary; microseconds are exact enough and read cleanly.
    line.key("t").number(std::round(t * 1e6) / 1e6);
    line.key("frame").number(frame);
    line.key("ev").string(ev);
    return line;
}

void Trace::write(JsonWriter& line) {
    line.endObject();
    line.raw("\n");
    const std::string& text = line.text();
    std::string failure;
    {
        // The lock spans write, flush and count, so lines of two threads cannot mix. The sink is
        // called with it held and must not call back into this trace, as mutex_ is not recursive.
        std::lock_guard lock(mutex_);
        if (!healthy_) return;
        if (file_) {
            const bool ok = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size() &&
                            std::fflush(file_.get()) == 0;
            if (!ok) {
                healthy_ = false;
                failure = std::strerror(errno);
            }
        } else if (sink_) {
            sink_(text);
        }
        if (healthy_) ++lines_;
    }
    // Logged outside the lock: the line comes back through our own log sink, which now drops it.
    if (!failure.empty())
        logError("Trace", "cannot write the trace file %s (%s); the lines after this one are lost", path_.c_str(),
                 failure.c_str());
}

void Trace::scene(std::string_view name, std::string_view op) {
    JsonWriter line = start("scene");
    line.key("name").string(name);
    line.key("op").string(op);
    write(line);
}

void Trace::music(std::string_view file, bool loop) {
    JsonWriter line = start("music");
    line.key("file").string(file);
    line.key("loop").boolean(loop);
    write(line);
}

void Trace::stopMusic() {
    JsonWriter line = start("stop_music");
    write(line);
}

void Trace::musicVolume(float v) {
    JsonWriter line = start("music_volume");
    line.key("v").number(v);
    write(line);
}

void Trace::effectsVolume(float v) {
    JsonWriter line = start("effects_volume");
    line.key("v").number(v);
    write(line);
}

void Trace::effect(std::string_view file, bool loop, unsigned id) {
    JsonWriter line = start("effect");
    line.key("file").string(file);
    line.key("loop").boolean(loop);
    line.key("id").number(static_cast<std::uint64_t>(id));
    write(line);
}

void Trace::stopEffect(unsigned id) {
    JsonWriter line = start("stop_effect");
    line.key("id").number(static_cast<std::uint64_t>(id));
    write(line);
}

void Trace::stopAllEffects() {
    JsonWriter line = start("stop_all_effects");
    write(line);
}

void Trace::host(std::string_view op, std::optional<std::string_view> arg) {
    JsonWriter line = start("host");
    line.key("op").string(op);
    // Without an argument the field is missing altogether, which keeps that case apart from an
    // empty argument.
    if (arg) line.key("arg").string(*arg);
    write(line);
}

void Trace::store(std::string_view key, std::string_view value) {
    JsonWriter line = start("store");
    line.key("key").string(key);
    line.key("value");
    const auto number = parseFloat(value);
    // The key is already written, so exactly one branch has to supply its value: true becomes a
    // bool, 0.5 a number, and inf a string, since JSON has no literal for it.
    if (value == "true" || value == "false") {
        line.boolean(value == "true");
    } else if (number && std::isfinite(*number)) {
        line.number(*number);
    } else {
        line.string(value);  // not a finite number (inf, nan): kept as the store wrote it
    }
    write(line);
}

void Trace::log(LogLevel level, std::string_view tag, std::string_view msg) {
    JsonWriter line = start("log");
    line.key("level").string(levelName(level));
    line.key("tag").string(tag);
    line.key("msg").string(msg);
    write(line);
}

void Trace::missingAsset(std::string_view file) {
    JsonWriter line = start("missing_asset");
    line.key("file").string(file);
    write(line);
}

void Trace::dump(const Node& scene) {
    JsonWriter line = start("dump");
    line.key("nodes");
    // writeNodeTree() supplies the value for the key just written, so nothing may be written
    // between the two.
    writeNodeTree(line, scene);
    write(line);
}

void Trace::dumpRunningScene() {
    Engine* engine = liveEngine();
    if (Scene* running = engine ? engine->director().runningScene() : nullptr) {
        dump(*running);
        return;
    }
    // Also reached with no live engine; the empty array keeps nodes present in the line.
    JsonWriter line = start("dump");
    line.key("nodes");
    line.beginArray();
    line.endArray();
    write(line);
}

void Trace::screenshot(std::string_view file) {
    JsonWriter line = start("screenshot");
    line.key("file").string(file);
    write(line);
}

std::uint64_t Trace::linesWritten() const {
    // The count changes under mutex_ on whichever thread writes, so reading it takes the lock too.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Trace::healthy() const {
    std::lock_guard lock(mutex_);
    return healthy_;
}

}  // namespace engine
