#include "engine/media/png_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <png.h>
#ifdef PAVRELO_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#include <utility>
#include <vector>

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

#ifdef PAVRELO_HAVE_LIBDEFLATE
// The most filtered rows of an RGBA picture inflated into a buffer of their own (they are a byte a row more
// than its pixels): 8 MB, the largest pictures at 1x. Larger ones are read by libpng, row by row into their
// pixels, so that a large picture does not have its pixels' worth again in memory while it is decoded (at 2x
// a full-screen picture is 12.6 MB, and several are decoded at once).
constexpr std::size_t kMostBufferedRowBytes = std::size_t{8} << 20;

// Undoes a row's filter in place; `up` is the row above, unfiltered (null for the first row). False for a
// filter type that does not exist.
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* up, std::size_t rowBytes, std::size_t bpp) {
    switch (filter) {
    case 0: return true;
    case 1:
        for (std::size_t i = bpp; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        if (up)
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const unsigned left = i >= bpp ? row[i - bpp] : 0u, above = up ? up[i] : 0u;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + above) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
            row[i] = static_cast<std::uint8_t>(row[i] + predicted);
        }
        return true;
    default: return false;
    }
}

// The 8-bit RGB or RGBA rows of a one-pass picture, read without libpng: its image data inflated whole by
// libdeflate (for the pack's large flat pictures many times faster than zlib's inflate) and unfiltered
// here. RGB rows (3 bytes a pixel and a filter byte) fit in the picture's own pixels: they are inflated
// into its end and spread out from its start, each row read before anything is written over it. RGBA rows
// are inflated into a buffer up to kMostBufferedRowBytes. False on anything unexpected (a checksum, a bad
// filter, data too short or too long) or too large; the caller then reads the picture with libpng, which
// gives the pixels or the reason as before.
bool readPlainRows(const Decoding& d, SDL_Surface* surface, std::uint32_t width, std::uint32_t height, int channels) {
    const std::size_t bpp = static_cast<std::size_t>(channels);
    const std::size_t rowBytes = std::size_t{width} * bpp;
    const std::size_t stride = rowBytes + 1, filtered = stride * height;
    const std::size_t pitch = static_cast<std::size_t>(surface->pitch), room = pitch * height;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const bool inPlace = filtered <= room;
    if (!inPlace && filtered > kMostBufferedRowBytes) return false;

    std::vector<std::uint8_t> packed;
    bool inData = false;
    for (std::size_t at = 8; d.size - at >= 12;) {
        const std::uint32_t length = bigEndian32(d.bytes + at);
        const std::uint8_t* type = d.bytes + at + 4;
        if (length > d.size - at - 12) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (d.checksums && libdeflate_crc32(0, type, 4 + std::size_t{length}) != bigEndian32(type + 4 + length)) return false;
            packed.insert(packed.end(), type + 4, type + 4 + length);
            inData = true;
        } else if (inData) {
            break;
        }
        at += 12 + std::size_t{length};
    }
    std::vector<std::uint8_t> buffer(inPlace ? 0 : filtered);
    std::uint8_t* const rows = inPlace ? pixels + (room - filtered) : buffer.data();
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    std::size_t got = 0;
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), rows, filtered, &got) !=
                         LIBDEFLATE_SUCCESS || got != filtered)
        return false;
    if (channels == 4) {
        // Each row copied to its place and unfiltered there against the row above, already in its place.
        for (std::uint32_t y = 0; y < height; ++y) {
            std::uint8_t* out = pixels + std::size_t{y} * pitch;
            const std::uint8_t* in = rows + std::size_t{y} * stride;
            std::memcpy(out, in + 1, rowBytes);
            if (!unfilter(in[0], out, y > 0 ? out - pitch : nullptr, rowBytes, bpp)) return false;
        }
        return true;
    }
    // RGB: row y is copied out before pixel row y is written, which ends before row y + 1 begins (the rows
    // lie at the end of the pixels, and a pixel row is at least as long as a filtered row).
    std::vector<std::uint8_t> lines(2 * rowBytes);
    std::uint8_t *row = lines.data(), *up = lines.data() + rowBytes;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = rows + std::size_t{y} * stride;
        const std::uint8_t filter = in[0];
        std::memcpy(row, in + 1, rowBytes);
        if (!unfilter(filter, row, y > 0 ? up : nullptr, rowBytes, bpp)) return false;
        std::uint8_t* out = pixels + std::size_t{y} * pitch;
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            out[0] = row[3 * x];
            out[1] = row[3 * x + 1];
            out[2] = row[3 * x + 2];
            out[3] = 0xff;
        }
        std::swap(row, up);
    }
    return true;
}
#endif

}  // namespace

// What a decoding under way holds: plain data but for the end, which lets go of what libpng and the pixels
// still hold. Its steps run in member functions that hold no object with a destructor, so that the longjmp
// of an error skips nothing.
struct PngDecoding::State {
    Decoding d;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* surface = nullptr;
    png_uint_32 width = 0, height = 0;
    png_uint_32 nextRow = 0;     // of the pass under way
    std::uint64_t rowsLeft = 0;  // row reads over every pass
    int plainChannels = 0;       // 3 or 4 for 8-bit RGB or RGBA, one pass, no transparency chunk; else 0

    ~State() {
        if (png != nullptr) png_destroy_read_struct(&png, &info, nullptr);
        SDL_FreeSurface(surface);
    }
    bool start();
    bool readRows(std::uint64_t rows);
};

// Reads the header, sets every transform and makes the pixels; false with the message.
bool PngDecoding::State::start() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (png == nullptr) {
        std::snprintf(d.message, sizeof d.message, "out of memory");
        return false;
    }
    info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) return false;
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
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);

    // Everything to 8-bit RGBA.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const int passes = png_set_interlace_handling(png);
    if (depth == 8 && passes == 1 && !transparencyChunk) {
        if (colourType == PNG_COLOR_TYPE_RGBA) plainChannels = 4;
        if (colourType == PNG_COLOR_TYPE_RGB) plainChannels = 3;
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected pixel layout");

    surface = createRgbaSurface(static_cast<int>(width), static_cast<int>(height));
    if (surface == nullptr) png_error(png, "no memory for the pixels");
    rowsLeft = static_cast<std::uint64_t>(passes) * height;
    return true;
}

// Reads the next `rows` rows (of every pass in turn) into the pixels; false with the message.
bool PngDecoding::State::readRows(std::uint64_t rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // `rows` stays unchanged after setjmp, so a longjmp cannot leave it clobbered.
    for (std::uint64_t read = 0; read < rows && rowsLeft > 0; ++read) {
        png_read_row(png, static_cast<png_bytep>(surface->pixels) + static_cast<std::size_t>(nextRow) * static_cast<std::size_t>(surface->pitch),
                     nullptr);
        if (++nextRow == height) nextRow = 0;
        --rowsLeft;
    }
    return true;
}

PngDecoding::PngDecoding(std::span<const std::uint8_t> bytes, bool checksums) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error_ = "it is not a PNG picture";
        return;
    }
    // The header alone says whether the size is acceptable, before libpng allocates anything.
    if (!pngHeaderSize(bytes.data(), bytes.size())) {
        error_ = "its PNG header is broken or claims a side of 0 or above " + std::to_string(kMaxImageSide) + " pixels";
        return;
    }
    if (const char* fault = chunkLayoutFault(bytes)) {
        fail(fault);
        return;
    }
    state_ = std::make_unique<State>();
    state_->d = Decoding{bytes.data(), bytes.size(), 0, {}, 0, checksums};
    if (!state_->start()) fail(state_->d.message);
}

PngDecoding::~PngDecoding() { SDL_FreeSurface(picture_); }

void PngDecoding::fail(const std::string& reason) {
    error_ = "its PNG data is broken (" + reason + ")";
    state_.reset();
}

std::size_t PngDecoding::step(std::size_t pixels) {
    if (state_ == nullptr) return 0;
    State& s = *state_;
    // Whole rows, at least one, as many as cover `pixels`.
    const std::uint64_t width = s.width;
    std::uint64_t rows = std::max<std::uint64_t>(1, pixels / width);
    if (rows < s.rowsLeft && rows * width < pixels) ++rows;
    rows = std::min(rows, s.rowsLeft);
#ifdef PAVRELO_HAVE_LIBDEFLATE
    // A whole plain picture in one step: inflated at once instead of row by row through libpng.
    if (s.plainChannels != 0 && rows == s.rowsLeft && s.nextRow == 0 && rows == s.height &&
        readPlainRows(s.d, s.surface, s.width, s.height, s.plainChannels)) {
        s.rowsLeft = 0;
    } else
#endif
    if (!s.readRows(rows)) {
        fail(s.d.message);
        return static_cast<std::size_t>(rows * width);
    }
    if (s.rowsLeft == 0) {
        // The pixels are all there; what follows the image data (text, the end marker) is not read.
        picture_ = s.surface;
        s.surface = nullptr;
        state_.reset();
    }
    return static_cast<std::size_t>(rows * width);
}

SDL_Surface* PngDecoding::take() {
    SDL_Surface* picture = picture_;
    picture_ = nullptr;
    return picture;
}

SDL_Surface* decodePng(std::span<const std::uint8_t> bytes, std::string& error, bool checksums) {
    PngDecoding decoding(bytes, checksums);
    decoding.step(SIZE_MAX);
    SDL_Surface* picture = decoding.take();
    if (picture == nullptr) error = decoding.error();
    return picture;
}

}  // namespace engine::media
