#pragma once
// Decoding a PNG held in memory into the engine's RGBA pixels, with libpng and nothing else.
//
// The decoding is bounded by its input: every read comes from the buffer and stops at its end, so a chunk
// that claims more bytes than the file holds is an error, not a wait; the sides are checked against
// kMaxImageSide from the header before any pixel memory exists; ancillary chunks are limited in number and
// size; warnings are counted, never printed. Anything that is not a PNG is refused.

#include <cstddef>
#include <cstdint>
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

}  // namespace engine::media
