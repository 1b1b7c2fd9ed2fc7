#include "engine/sdl/scene_capture.h"

#include <string>
#include <system_error>

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/sdl/box_outlines.h"

namespace engine::sdl {

SDL_Surface* SceneCapture::capture(const Node& root, int width, int height) {
    SDL_Renderer* r = renderer_.sdl();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        logWarning("Screenshot", "cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const int oldW = renderer_.outputWidth(), oldH = renderer_.outputHeight();
    SDL_Surface* picture = nullptr;
    if (SDL_SetRenderTarget(r, target) != 0) {
        logWarning("Screenshot", "cannot draw into a render target: %s", SDL_GetError());
    } else {
        renderer_.beginFrame(width, height);
        renderer_.clear(Color4B{0, 0, 0, 255});
        root.visit(renderer_, Affine::identity());
        if (showBoxes_) drawBoundingBoxes(root, renderer_);
        renderer_.endFrame();
        picture = createRgbaSurface(width, height);
        if (picture != nullptr &&
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0) {
            logWarning("Screenshot", "cannot read the picture back: %s", SDL_GetError());
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
    }
    SDL_SetRenderTarget(r, previous);
    renderer_.setOutputSize(oldW, oldH);
    SDL_DestroyTexture(target);
    return picture;
}

bool SceneCapture::saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    return saveCapturedPng(capture(root, width, height), file);
}

bool saveCapturedPng(SDL_Surface* picture, const std::filesystem::path& file) {
    if (picture == nullptr) return false;
    const bool ok = savePng(picture, file);
    SDL_FreeSurface(picture);
    return ok;
}

bool savePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += ".part";
    // The file is closed here, not by the encoder, so that an error of the last write (a full disk shows only
    // when the buffered rest reaches it) fails the save instead of leaving a cut picture behind.
    SDL_RWops* out = SDL_RWFromFile(temporary.c_str(), "wb");
    const bool encoded = out != nullptr && IMG_SavePNG_RW(surface, out, 0) == 0;
    const std::string encodeError = encoded ? std::string() : IMG_GetError();
    const bool closed = out != nullptr && SDL_RWclose(out) == 0;
    if (!encoded || !closed) {
        logWarning("Screenshot", "cannot write %s: %s", file.c_str(),
                   !encoded ? encodeError.c_str() : SDL_GetError());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        logWarning("Screenshot", "cannot write %s: %s", file.c_str(), ec.message().c_str());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
