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

ImageFileDecoding::ImageFileDecoding(const std::filesystem::path& file) {
    // A pipe or a device under a picture's name would block the read or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error_ = "it is not a regular file";
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxImageFileBytes) {
        error_ = "it is larger than " + std::to_string(kMaxImageFileBytes) + " bytes or its size cannot be read";
        return;
    }
    bytes_.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    if (!in && !bytes_.empty()) {
        error_ = "it cannot be read";
        return;
    }
    png_.emplace(bytes_, !inGeneratedPack(file));
}

SDL_Surface* ImageFileDecoding::take() {
    SDL_Surface* picture = png_ ? png_->take() : nullptr;
    if (picture == nullptr) SDL_SetError("%s", png_ ? png_->error().c_str() : error_.c_str());
    return picture;
}

SDL_Surface* loadImageFile(const std::filesystem::path& file) {
    ImageFileDecoding decoding(file);
    decoding.step(SIZE_MAX);
    return decoding.take();
}

}  // namespace engine::media
