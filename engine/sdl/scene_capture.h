#pragma once
// Render-to-texture through an SdlRenderer: draws a subtree into an off-screen target, reads the pixels
// back and writes a PNG (media/png_writer.h). Works on any SDL renderer that has render targets (opengl, software).

#include <filesystem>

#include <SDL.h>

#include "engine/core/screenshot.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {

class SceneCapture final : public Screenshotter {
public:
    explicit SceneCapture(SdlRenderer& renderer) : renderer_(renderer) {}

    // The PNG is written next to `file` first and renamed over it, so a reader never sees half a file;
    // missing parent directories are created.
    bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) override;

    // The subtree drawn into a new RGBA32 surface (the caller frees it), or null with a log line.
    SDL_Surface* capture(const Node& root, int width, int height);
    // Pictures outline every node's bounding box (--show-boxes).
    void setShowBoxes(bool show) { showBoxes_ = show; }

private:
    SdlRenderer& renderer_;
    bool showBoxes_ = false;
};

}  // namespace engine::sdl
