/*
 * Draws a node tree into a temporary target texture through the shared renderer and reads the
 * pixels back into a surface, which saveNodePng hands on to be written as a PNG. Once that texture
 * exists, success and failure both end by restoring the earlier target and output size.
 */
#include "engine/sdl/scene_capture.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/media/png_writer.h"
#include "engine/media/rgba_surface.h"
#include "engine/sdl/box_outlines.h"

namespace engine::sdl {

SDL_Surface* SceneCapture::capture(const Node& root, int width, int height) {
    SDL_Renderer* r = renderer_.sdl();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        logWarning("Screenshot", "cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    renderer_.flush();  // what is held belongs to the target in use
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // Read before beginFrame, which replaces both with the picture's size.
    const int oldW = renderer_.outputWidth(), oldH = renderer_.outputHeight();
    SDL_Surface* picture = nullptr;
    if (SDL_SetRenderTarget(r, target) != 0) {
        logWarning("Screenshot", "cannot draw into a render target: %s", SDL_GetError());
    } else {
        renderer_.beginFrame(width, height);
        renderer_.clear(Color4B{0, 0, 0, 255});
        root.visit(renderer_, Affine::identity());
        if (showBoxes_) drawBoundingBoxes(root, renderer_);
        // Sends the draws still queued to the target, so that they are in the pixels read next.
        renderer_.endFrame();
        picture = media::createRgbaSurface(width, height);
        if (picture != nullptr &&
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0) {
            logWarning("Screenshot", "cannot read the picture back: %s", SDL_GetError());
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
    }
    // The earlier target comes back first, because setOutputSize sets the clip rectangle on
    // whichever target is current.
    SDL_SetRenderTarget(r, previous);
    renderer_.setOutputSize(oldW, oldH);
    SDL_DestroyTexture(target);
    return picture;
}

bool SceneCapture::saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    return media::saveCapturedPng(capture(root, width, height), file);
}

}  // namespace engine::sdl
