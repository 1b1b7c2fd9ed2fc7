#pragma once
// Loading a picture file: a PNG read whole (within a bound) and decoded by the bounded PNG decoder. The
// pack is PNG; any other file is refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/png_decoder.h"

struct SDL_Surface;

namespace engine::media {

// The largest picture file read: far above any picture of the pack at the largest side.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// The decoded picture (SDL_PIXELFORMAT_RGBA32), or null with SDL's error set to the reason: the file is not
// a regular file, is larger than kMaxImageFileBytes, is not a PNG, or its PNG is broken or larger than
// kMaxImageSide a side (checked from its header, before anything is allocated).
SDL_Surface* loadImageFile(const std::filesystem::path& file);

// The same load a slice at a time (PngDecoding): the file is read and checked when this is made, its rows
// decoded by step(); loadImageFile is one run to its end.
class ImageFileDecoding {
public:
    explicit ImageFileDecoding(const std::filesystem::path& file);
    ImageFileDecoding(const ImageFileDecoding&) = delete;
    ImageFileDecoding& operator=(const ImageFileDecoding&) = delete;

    // Decodes whole rows until at least `pixels` pixels were decoded or the picture is done; returns the
    // pixels decoded.
    std::size_t step(std::size_t pixels) { return png_ ? png_->step(pixels) : 0; }
    bool done() const { return !png_ || png_->done(); }
    // The picture once done (the caller frees it), or null with SDL's error set to the reason; once.
    SDL_Surface* take();

private:
    std::vector<std::uint8_t> bytes_;  // what the decoding reads, kept while it runs
    std::optional<PngDecoding> png_;
    std::string error_;  // the file itself could not be had
};

}  // namespace engine::media
