#pragma once
// Render-to-texture with read-back and PNG save. A backend that can draw off screen installs a
// Screenshotter in the engine; without one, saving reports failure.

#include <filesystem>

namespace engine {

class Node;

class Screenshotter {
public:
    virtual ~Screenshotter() = default;
    // Draws `root` and its subtree into an off-screen picture of width x height pixels (the design space
    // stretched over it with exact fit), reads it back and writes it to `file` as PNG. False, with one log
    // line, when the picture cannot be made or the file cannot be written.
    virtual bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) = 0;
};

// Through the current engine's screenshotter; false with a log line when it has none.
bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file);
// The running scene at the view's frame size; false with a log line when no scene runs.
bool saveScenePng(const std::filesystem::path& file);

}  // namespace engine
