#include "engine/media/image_file.h"

#include <array>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/content.h"

namespace engine::media {

SDL_Surface* loadImageFile(const std::filesystem::path& file) {
    std::array<unsigned char, 24> head{};
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        const bool png = in.gcount() >= 8 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
        if (png && !pngHeaderSize(head.data(), static_cast<std::size_t>(in.gcount()))) {
            SDL_SetError("its PNG header is broken or claims a side above %u pixels", kMaxImageSide);
            return nullptr;
        }
    }
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface != nullptr && (static_cast<std::uint32_t>(surface->w) > kMaxImageSide ||
                               static_cast<std::uint32_t>(surface->h) > kMaxImageSide)) {
        SDL_SetError("it is %dx%d pixels, above the largest side of %u", surface->w, surface->h, kMaxImageSide);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace engine::media
