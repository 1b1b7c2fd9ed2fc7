#pragma once
// The JSON Lines trace of what the game does (README.md beside this file describes every event and
// field): one object a line, each starting with "t" (game seconds, the director's time, to the
// microsecond) and "frame" (the director's frame index), then "ev" and the event's fields:
//
//   scene             name (class of the scene now running), op ("run", "replace", "push", "pop")
//   music             file, loop          stop_music
//   music_volume      v                   effects_volume  v      (as requested: the game asks for 10)
//   effect            file, loop, id      stop_effect     id     stop_all_effects
//   host              op (Java method name), arg (when there is one)
//   store             key, value (a number or a bool)
//   log               level ("debug", "info", "warning", "error"), tag, msg
//   missing_asset     file
//   dump              nodes (see node_dump.h)
//   screenshot        file
//
// Each line is written and flushed at once, so a crash loses none of the lines before it. Writing is
// thread-safe (log lines may come from any thread); a line written off the main thread carries the time
// of the last main-thread line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/script/json_writer.h"

namespace engine {

class Engine;
class Node;
class TracingAudio;

class Trace {
public:
    using LineSink = std::function<void(std::string_view line)>;  // gets each line with its '\n'

    // Writes to `sink` (tests keep the lines in memory).
    explicit Trace(LineSink sink);
    // Creates or truncates `file`; null, with the reason in `error`, when it cannot be opened.
    static std::unique_ptr<Trace> open(const std::filesystem::path& file, std::string& error);
    ~Trace();  // detaches
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts tracing `engine`: the director's scene listener, the user-defaults listener, the
    // missing-asset listener, a log sink, and a tracing wrapper around the engine's current audio (which
    // keeps working behind it). Those listeners are the trace's from now on. Call on the main thread;
    // attaching again moves the trace to the new engine.
    void attach(Engine& engine);
    // Puts the engine back as it was (its own audio, no listeners) and removes the log sink. Does nothing
    // to an engine that no longer exists.
    void detach();

    void scene(std::string_view name, std::string_view op);
    void music(std::string_view file, bool loop);
    void stopMusic();
    void musicVolume(float v);
    void effectsVolume(float v);
    void effect(std::string_view file, bool loop, unsigned id);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void host(std::string_view op, std::optional<std::string_view> arg);
    // `value` as the store reports it: "true", "false" or a float's text.
    void store(std::string_view key, std::string_view value);
    void log(LogLevel level, std::string_view tag, std::string_view msg);
    void missingAsset(std::string_view file);
    // The tree under `scene` (normally the running scene).
    void dump(const Node& scene);
    // The attached engine's running scene; an empty node list when nothing runs yet.
    void dumpRunningScene();
    void screenshot(std::string_view file);

    std::uint64_t linesWritten() const;
    // False once a write failed (disk full, file closed); the failure is logged once.
    bool healthy() const;

private:
    struct FileCloser {
        void operator()(std::FILE* f) const;
    };
    // A line begun with t, frame and ev; the caller adds the fields and hands it to write().
    JsonWriter start(std::string_view ev);
    void write(JsonWriter& line);
    Engine* liveEngine() const;

    mutable std::mutex mutex_;  // guards the output and the fields below it
    LineSink sink_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string path_;
    double lastTime_ = 0.0;
    std::uint64_t lastFrame_ = 0;
    std::uint64_t lines_ = 0;
    bool healthy_ = true;

    // Main thread only.
    Engine* engine_ = nullptr;
    TracingAudio* audio_ = nullptr;  // owned by the engine while attached
    int logSink_ = 0;
    std::thread::id mainThread_;
};

}  // namespace engine
