#include "engine/media/decoding_image_source.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/image_file.h"

namespace engine::media {

DecodingImageSource::DecodingImageSource(Engine& engine)
    : engine_(engine), files_(engine.files()), png_(engine.files()) {}

std::optional<Size> DecodingImageSource::imageSize(const std::string& file) {
    if (verify_ && verified_.insert(file).second) {
        if (const auto path = files_.find(file)) {
            SDL_Surface* whole = loadImageFile(*path);
            if (whole == nullptr) {
                logWarning("Texture", "cannot decode %s (%s); it would be drawn as a placeholder", path->c_str(),
                           SDL_GetError());
                engine_.reportBadAsset(file);
            }
            SDL_FreeSurface(whole);
        }
    }
    return png_.imageSize(file);
}

}  // namespace engine::media
