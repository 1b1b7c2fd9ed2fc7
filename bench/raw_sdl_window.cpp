// The peer of the windowed start: a bare SDL program that opens the same window with the same renderer,
// shows one frame of the PNG pictures named on its command line (the first stretched over the window, the
// others at their own size in the middle), as the game's first frame shows its splash, says so on
// standard error and quits. Nothing of ours is in it.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "raw_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "raw_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawColor(renderer, 30, 60, 120, 255);
    SDL_RenderClear(renderer);
    for (int i = 1; i < argc; ++i) {
        SDL_Texture* picture = IMG_LoadTexture(renderer, argv[i]);
        if (picture == nullptr) {
            std::fprintf(stderr, "raw_sdl_window: %s\n", IMG_GetError());
            return 1;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
        const SDL_Rect middle{(768 - w) / 2, (1024 - h) / 2, w, h};
        SDL_RenderCopy(renderer, picture, nullptr, i == 1 ? nullptr : &middle);
    }
    SDL_RenderPresent(renderer);
    std::fputs("first frame shown\n", stderr);
    std::fflush(stderr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
