#include "engine/sdl/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

namespace {
int g_alive = 0;  // runtimes alive; the last one shuts SDL down
}  // namespace

SdlRuntime::SdlRuntime(std::uint32_t subsystems) : subsystems_(subsystems) {
    ++g_alive;
    SDL_SetMainReady();
    if (SDL_InitSubSystem(subsystems) != 0) {
        error_ = std::string("SDL_Init: ") + SDL_GetError();
        subsystems_ = 0;
        return;
    }
    const int imageFlags = IMG_INIT_PNG | IMG_INIT_JPG;
    image_ = (IMG_Init(imageFlags) & IMG_INIT_PNG) != 0;
    if (!image_) {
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

SdlRuntime::~SdlRuntime() {
    if (ttf_) TTF_Quit();  // counts its own initialisations
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    if (--g_alive == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace engine::sdl
