#pragma once
// Render-to-texture through a GlesRenderer: draws a subtree into a framebuffer object of its own, reads
// the pixels back and writes a PNG (the share button's screenshot). Runs on the thread whose context the
// renderer draws into; the framebuffer and viewport bound before are bound again after.

#include <filesystem>

#include <SDL.h>

#include "engine/core/screenshot.h"
#include "engine/gles/gles_renderer.h"

namespace engine::gles {

class GlesCapture final : public Screenshotter {
public:
    explicit GlesCapture(GlesRenderer& renderer) : renderer_(renderer) {}

    // The PNG is written next to `file` first and renamed over it; missing parent directories are created.
    bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) override;
    // The subtree drawn into a new RGBA32 surface, top row first (the caller frees it), or null with a log
    // line.
    SDL_Surface* capture(const Node& root, int width, int height);

private:
    GlesRenderer& renderer_;
};

}  // namespace engine::gles
