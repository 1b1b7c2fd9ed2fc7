#include "engine/media/image_file.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>

#include "engine/core/files.h"
#include "engine/media/pack_mark.h"
#include "engine/media/png_decoder.h"

namespace engine::media {

namespace {

// Whether `file` lies in the generated pack's folder or its 2x folder: the folder holds the pack's mark.
bool inGeneratedPack(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    if (std::filesystem::is_regular_file(dir / kPackMarkFile, ec)) return true;
    return dir.filename() == Files::kTwinDir && std::filesystem::is_regular_file(dir.parent_path() / kPackMarkFile, ec);
}

}  // namespace

SDL_Surface* loadImageFile(const std::filesystem::path& file) {
    // A pipe or a device under a picture's name would block the read or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        SDL_SetError("it is not a regular file");
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxImageFileBytes) {
        SDL_SetError("it is larger than %zu bytes or its size cannot be read", kMaxImageFileBytes);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in && !bytes.empty()) {
        SDL_SetError("it cannot be read");
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = decodePng(bytes, error, !inGeneratedPack(file));
    if (surface == nullptr) SDL_SetError("%s", error.c_str());
    return surface;
}

}  // namespace engine::media
