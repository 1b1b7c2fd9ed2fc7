/*
 * Answers size queries from the PNG header; with verification on, the first query for a name also
 * decodes the whole picture and then checks its twin, reporting faults to the engine without
 * changing the answer.
 */
#include "engine/media/decoding_image_source.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/image_file.h"
#include "engine/media/picture_twin.h"

namespace engine::media {

DecodingImageSource::DecodingImageSource(Engine& engine)
    : engine_(engine), files_(engine.files()), png_(engine.files()) {}

void DecodingImageSource::verifyTwin(const std::string& file, Size size) {
    // Screens of twice the pixels draw the twin: it must be there, decode and be exactly twice the size.
    if (!files_.findTwin(file)) {
        engine_.reportMissingAsset(std::string(Files::kTwinDir) + "/" + file);
        // A missing twin ends here, so it is not reported as a bad asset as well.
        return;
    }
    if (const std::string problem = twinProblem(files_, file, size); !problem.empty()) {
        logWarning("Texture", "%s: %s", file.c_str(), problem.c_str());
        engine_.reportBadAsset(file);
    }
}

std::optional<Size> DecodingImageSource::imageSize(const std::string& file) {
    // The flag is tested before the insert, so names asked for while verification is off stay
    // unmarked and are checked once it is on.
    if (verify_ && verified_.insert(file).second) {
        if (const auto path = files_.find(file)) {
            SDL_Surface* whole = loadImageFile(*path);
            if (whole == nullptr) {
                logWarning("Texture", "cannot decode %s (%s); it would be drawn as a placeholder", path->c_str(),
                           SDL_GetError());
                engine_.reportBadAsset(file);
            } else {
                verifyTwin(file, {static_cast<float>(whole->w), static_cast<float>(whole->h)});
            }
            // Also reached after a failed decode: SDL_FreeSurface ignores null.
            SDL_FreeSurface(whole);
        }
    }
    return png_.imageSize(file);
}

}  // namespace engine::media
