#include "engine/media/png_writer.h"

#include <string>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine::media {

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

}  // namespace engine::media
