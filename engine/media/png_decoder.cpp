#include "engine/media/png_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <png.h>

#include "engine/core/content.h"
#include "engine/media/rgba_surface.h"

namespace engine::media {

namespace {

// What the callbacks share with the decoding. Plain data only: libpng's errors leave its frames through
// longjmp, which must skip no destructor.
struct Decoding {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at;
    char message[160];
    unsigned warnings;
    bool checksums;  // false: the CRCs and the Adler-32 are not recomputed
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
    if (length > d->size - d->at) png_error(png, "the file ends inside a chunk");
    std::memcpy(out, d->bytes + d->at, length);
    d->at += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
    std::snprintf(d->message, sizeof d->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// A broken ancillary chunk is passed over with a warning; they are only counted.
void onWarning(png_structp png, png_const_charp /*message*/) { ++static_cast<Decoding*>(png_get_error_ptr(png))->warnings; }

// The decoding proper, in a function of its own that holds no object with a destructor, so that the
// longjmp of an error skips nothing. Fills `surface` (freed by the caller on failure too).
bool decodeInto(Decoding& d, SDL_Surface*& surface) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (png == nullptr) {
        std::snprintf(d.message, sizeof d.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        SDL_free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (info == nullptr) png_error(png, "out of memory");
    png_set_read_fn(png, &d, readBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_cache_max(png, kMaxPngAncillaryChunks);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    // Chunks libpng does not know are dropped unread beyond their checksum.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    if (!d.checksums) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }

    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);

    // Everything to 8-bit RGBA.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected pixel layout");

    surface = createRgbaSurface(static_cast<int>(width), static_cast<int>(height));
    if (surface == nullptr) png_error(png, "no memory for the pixels");
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
    if (rows == nullptr) png_error(png, "no memory for the rows");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
    png_read_image(png, rows);
    // The pixels are all there; what follows the image data (text, the end marker) is not read.
    SDL_free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks after the signature up to the end marker: each must lie whole inside the file, and one
// the picture does not need (ancillary: its type's first letter is lower case) must stay within
// kMaxPngChunkBytes. libpng then never sizes a buffer from a length the file cannot back.
const char* chunkLayoutFault(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    std::uint32_t ancillary = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) return "the file ends inside a chunk";
        const std::uint32_t length = bigEndian32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        if (length > bytes.size() - at - 12) return "a chunk claims more bytes than the file holds";
        if ((type[0] & 0x20) != 0) {
            if (length > kMaxPngChunkBytes) return "an ancillary chunk is too large";
            if (++ancillary > 4 * kMaxPngAncillaryChunks) return "too many ancillary chunks";
        }
        at += 12 + std::size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    return nullptr;
}

}  // namespace

SDL_Surface* decodePng(std::span<const std::uint8_t> bytes, std::string& error, bool checksums) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "it is not a PNG picture";
        return nullptr;
    }
    // The header alone says whether the size is acceptable, before libpng allocates anything.
    if (!pngHeaderSize(bytes.data(), bytes.size())) {
        error = "its PNG header is broken or claims a side of 0 or above " + std::to_string(kMaxImageSide) + " pixels";
        return nullptr;
    }
    if (const char* fault = chunkLayoutFault(bytes)) {
        error = std::string("its PNG data is broken (") + fault + ")";
        return nullptr;
    }
    Decoding d{bytes.data(), bytes.size(), 0, {}, 0, checksums};
    SDL_Surface* surface = nullptr;
    if (!decodeInto(d, surface)) {
        SDL_FreeSurface(surface);
        error = std::string("its PNG data is broken (") + d.message + ")";
        return nullptr;
    }
    return surface;
}

}  // namespace engine::media
