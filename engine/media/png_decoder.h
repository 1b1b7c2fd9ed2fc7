#pragma once
// Decoding a PNG held in memory into the engine's RGBA pixels, with libpng (and, where it is built in,
// libdeflate for a whole 8-bit RGB or RGBA picture's image data, with libpng's pixels and verdicts).
//
// The decoding is bounded by its input: every read comes from the buffer and stops at its end, so a chunk
// that claims more bytes than the file holds is an error, not a wait; the sides are checked against
// kMaxImageSide from the header before any pixel memory exists; ancillary chunks are limited in number and
// size; warnings are counted, never printed. Anything that is not a PNG is refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine::media {

// Ancillary chunks kept at most (text, suggested palettes, ...), and the largest one libpng may allocate.
inline constexpr std::uint32_t kMaxPngAncillaryChunks = 64;
inline constexpr std::size_t kMaxPngChunkBytes = std::size_t{8} << 20;

// A new SDL_PIXELFORMAT_RGBA32 surface (straight alpha, rows top first) of the PNG in `bytes`, whatever its
// colour type and depth (palettes and transparency expanded, grey made RGB, 16 bits cut to 8, interlacing
// undone), or null with `error` saying why. The caller frees the surface with SDL_FreeSurface.
// `checksums` false skips the chunks' CRCs and the image data's Adler-32, for pictures the build wrote and
// checked; the bounds above hold either way.
SDL_Surface* decodePng(std::span<const std::uint8_t> bytes, std::string& error, bool checksums = true);

// The same decoding a few rows at a time, so that a thread with frames to draw can spread a large picture
// over several of them; decodePng is one run to its end. The checks before any pixel memory exists run
// when it is made. `bytes` must outlive it.
class PngDecoding {
public:
    explicit PngDecoding(std::span<const std::uint8_t> bytes, bool checksums = true);
    ~PngDecoding();
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    // Decodes whole rows until at least `pixels` pixels were decoded or the picture is done (an interlaced
    // picture's rows count once a pass); returns the pixels decoded.
    std::size_t step(std::size_t pixels);
    // Finished, with the picture or with an error.
    bool done() const { return state_ == nullptr; }
    // Why it failed; empty while it goes on or when it succeeded.
    const std::string& error() const { return error_; }
    // The picture once done (the caller frees it), null when it failed or is not done; once.
    SDL_Surface* take();

private:
    struct State;
    void fail(const std::string& reason);
    std::unique_ptr<State> state_;  // null once done
    SDL_Surface* picture_ = nullptr;
    std::string error_;
};

}  // namespace engine::media
