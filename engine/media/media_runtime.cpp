#include "engine/media/media_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::media {

namespace {
int g_alive = 0;  // runtimes alive; the last one shuts SDL and SDL_image down
}  // namespace

MediaRuntime::MediaRuntime() {
    ++g_alive;
    SDL_SetMainReady();
    const int imageFlags = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(imageFlags) & IMG_INIT_PNG) == 0) {
        error_ = std::string("IMG_Init: ") + IMG_GetError();
        return;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        error_ = std::string("TTF_Init: ") + TTF_GetError();
        return;
    }
    ok_ = true;
}

MediaRuntime::~MediaRuntime() {
    if (ttf_) TTF_Quit();  // counts its own initialisations
    if (--g_alive == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace engine::media
