#pragma once
// Render-to-texture with read-back and PNG save. A backend that can draw off screen installs a
// Screenshotter in the engine; without one, saving reports failure. The engine's header has the same two
// calls through the current engine.

#include <filesystem>

namespace engine {

class Director;
class Node;

class Screenshotter {
public:
    virtual ~Screenshotter() = default;
    // Draws `root` and its subtree into an off-screen picture of width x height pixels (the design space
    // stretched over it with exact fit), reads it back and writes it to `file` as PNG. False, with one log
    // line, when the picture cannot be made or the file cannot be written.
    virtual bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) = 0;
};

// Through `shooter`; false with a log line when there is none (the backend cannot draw off screen).
bool saveNodePng(Screenshotter* shooter, const Node& root, int width, int height, const std::filesystem::path& file);
// The director's running scene at the view's frame size; false with a log line when no scene runs.
bool saveScenePng(Screenshotter* shooter, const Director& director, const std::filesystem::path& file);

}  // namespace engine
