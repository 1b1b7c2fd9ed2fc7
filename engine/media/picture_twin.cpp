/*
 * Finds, decodes and size-checks a picture's 2x twin in one shared helper, which yields either a
 * surface or the reason there is none. One entry point keeps the surface and logs the reason; the
 * other frees the surface and returns the reason.
 */
#include "engine/media/picture_twin.h"

#include <SDL.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/image_file.h"
#include "engine/media/picture_prefetcher.h"

namespace engine::media {

namespace {

// The decoded twin, or null with `problem` saying why.
SDL_Surface* decodeTwin(const Files& files, const std::string& image, Size size, std::string& problem,
                        PicturePrefetcher* prefetched, PictureCoverage* coverage) {
    const auto path = files.findTwin(image);
    if (!path) {
        problem = "it has no twin " + std::string(Files::kTwinDir) + "/" + image + " beside it";
        return nullptr;
    }
    SDL_Surface* twin = loadPicture(*path, prefetched, coverage);
    if (twin == nullptr) {
        problem = "its twin " + path->string() + " cannot be decoded (" + SDL_GetError() + ")";
        return nullptr;
    }
    // Both sides must match exactly: a 100x50 picture takes a 200x100 twin, and one of 201x100 is
    // refused.
    if (static_cast<float>(twin->w) != 2.0f * size.width || static_cast<float>(twin->h) != 2.0f * size.height) {
        problem = "its twin " + path->string() + " is " + std::to_string(twin->w) + "x" + std::to_string(twin->h) +
                  ", not twice the picture's " + std::to_string(static_cast<int>(size.width)) + "x" +
                  std::to_string(static_cast<int>(size.height));
        SDL_FreeSurface(twin);
        return nullptr;
    }
    return twin;
}

}  // namespace

SDL_Surface* loadTwin(const Files& files, const std::string& image, Size size, PicturePrefetcher* prefetched,
                      PictureCoverage* coverage) {
    std::string problem;
    // Null covers both a missing twin and an unusable one; the second lookup below tells them
    // apart, so only the unusable one is logged.
    SDL_Surface* twin = decodeTwin(files, image, size, problem, prefetched, coverage);
    // Real art in an overlay often comes at one size only: that is drawn enlarged without a word.
    if (twin == nullptr && files.findTwin(image))
        logWarning("Texture", "%s: %s; drawing the picture enlarged", image.c_str(), problem.c_str());
    return twin;
}

std::string twinProblem(const Files& files, const std::string& image, Size size) {
    std::string problem;
    // SDL_FreeSurface accepts null, so a failed decode needs no branch here, and `problem` is
    // still empty when the twin passed.
    SDL_FreeSurface(decodeTwin(files, image, size, problem, nullptr, nullptr));
    return problem;
}

}  // namespace engine::media
