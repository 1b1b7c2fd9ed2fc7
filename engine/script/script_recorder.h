#pragma once
// Writes what a person does in a window as an input script: touches with their finger ids, the back key,
// background and foreground, and window resizes, each in the frame that received it. Between them stand
// waits of whole frames, so that a headless run of the script (`--headless --seed N --script FILE`)
// plays the same frames with the same input, and the game, which takes from its seeded random source in
// its frames, plays the same game. The header names the seed and the command that replays it.
//
// Each line is written and flushed as it comes, so a recording of a run that crashes keeps everything up
// to the crash. Coordinates are written as the window reported them, in window pixels.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/math.h"

namespace engine {

class ScriptRecorder {
public:
    struct Start {
        std::uint64_t seed = 0;
        Size window;            // the window's size when the game started
        Size replayWindow;      // the size a replay starts at (the player's default)
        double frameSeconds = 1.0 / 60.0;
        std::string program;    // "pavrelo 0.1.0", for the header
    };

    // Creates (or replaces) `file`; null with `error` set when it cannot. Nothing is written yet.
    static std::unique_ptr<ScriptRecorder> open(const std::filesystem::path& file, std::string& error);
    // Writes the header once the game's start is known: the seed and the window.
    void begin(const Start& start);

    // Input that frame `frame` receives (1 is the first frame).
    void input(std::uint64_t frame, const InputEvent& event);
    // The window is `size` pixels from frame `frame` on.
    void resize(std::uint64_t frame, Size size);
    // The run ended after `frames` frames: the script waits until then, so a replay runs as long.
    void finish(std::uint64_t frames);

    // False once a line could not be written.
    bool healthy() const { return healthy_; }
    const std::filesystem::path& file() const { return file_; }

private:
    ScriptRecorder(std::filesystem::path file, std::ofstream out);
    void waitUntil(std::uint64_t frame);
    void write(const std::string& line);

    std::filesystem::path file_;
    std::ofstream out_;
    double frameSeconds_ = 1.0 / 60.0;
    std::uint64_t at_ = 1;  // the frame the script has reached
    bool finished_ = false;
    bool healthy_ = true;
};

}  // namespace engine
