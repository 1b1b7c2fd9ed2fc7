// The bounded PNG decoder: the pixels SDL_image gives for every kind of PNG and for every picture of the
// pack, and hostile files (chunks claiming more than the file holds, other formats under a PNG name, sizes
// above the bound, cut data) refused quickly with a reason.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include "engine/core/files.h"
#include "engine/media/image_file.h"
#include "engine/media/pack_mark.h"
#include "engine/media/png_decoder.h"
#include "tests/support/png_bytes.h"

namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

using testing_support::be32;
const std::string& kSignature = testing_support::kPngSignature;
std::string chunk(const std::string& type, const std::string& data, long long claimed = -1) {
    return testing_support::pngChunk(type, data, claimed);
}
std::string header(std::uint32_t w, std::uint32_t h) { return testing_support::pngHeader(w, h); }

// Pixels (R, G, B, A) of `s`, whatever its format.
std::vector<std::uint32_t> rgbaPixels(SDL_Surface* s) {
    Surface rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<std::uint32_t> out;
    if (!rgba) return out;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        out.insert(out.end(), row, row + rgba->w);
    }
    return out;
}

// What SDL_image makes of the same bytes, in RGBA.
std::vector<std::uint32_t> sdlImagePixels(const std::vector<std::uint8_t>& bytes) {
    Surface s(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    return s ? rgbaPixels(s.get()) : std::vector<std::uint32_t>{};
}

// A 5 x 3 picture of varied colours and alphas written by libpng in `format`.
std::vector<std::uint8_t> writtenPng(png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 3;
    image.format = format;
    if (format & PNG_FORMAT_FLAG_COLORMAP) image.colormap_entries = 8;
    const std::size_t size = PNG_IMAGE_SIZE(image);
    std::vector<std::uint8_t> pixels(size);
    for (std::size_t i = 0; i < size; ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::vector<std::uint8_t> colourmap(PNG_IMAGE_COLORMAP_SIZE(image));
    for (std::size_t i = 0; i < colourmap.size(); ++i) colourmap[i] = static_cast<std::uint8_t>(i * 53 + 7);
    if (format & PNG_FORMAT_FLAG_COLORMAP)
        for (auto& p : pixels) p = static_cast<std::uint8_t>(p % 8);
    png_alloc_size_t length = 0;
    png_image_write_to_memory(&image, nullptr, &length, 0, pixels.data(), 0, colourmap.data());
    std::vector<std::uint8_t> out(length);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &length, 0, pixels.data(), 0, colourmap.data()))
        << image.message;
    out.resize(length);
    return out;
}

TEST(PngDecoder, EveryKindOfPngGivesThePixelsSdlImageGives) {
    struct Case {
        const char* name;
        png_uint_32 format;
    };
    const Case cases[] = {
        {"grey", PNG_FORMAT_GRAY},
        {"grey and alpha", PNG_FORMAT_GA},
        {"RGB", PNG_FORMAT_RGB},
        {"RGBA", PNG_FORMAT_RGBA},
        {"palette", PNG_FORMAT_RGB_COLORMAP},
        {"palette with transparency", PNG_FORMAT_RGBA_COLORMAP},
        {"16-bit grey", PNG_FORMAT_LINEAR_Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> png = writtenPng(c.format);
        std::string error;
        Surface decoded(engine::media::decodePng(png, error));
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(decoded->w, 5);
        EXPECT_EQ(decoded->h, 3);
        EXPECT_EQ(rgbaPixels(decoded.get()), sdlImagePixels(png));
    }
}

TEST(PngDecoder, EveryPictureOfThePackDecodesToThePixelsSdlImageGives) {
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PAVRELO_PACK_DIR)) {
        if (entry.path().extension() != ".png" || entry.path().parent_path().filename() == "2x") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        Surface decoded(engine::media::decodePng(bytes, error));
        ASSERT_TRUE(decoded) << error;
        ASSERT_EQ(rgbaPixels(decoded.get()), sdlImagePixels(bytes));
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(PngDecoder, HostileFilesAreRefusedAtOnceWithAReason) {
    const std::string ihdr = kSignature + header(8, 8);
    const std::vector<std::uint8_t> whole = writtenPng(PNG_FORMAT_RGBA);
    std::string bmp = "BM" + std::string(16, '\0');
    bmp += std::string("\x30\x75\0\0\x30\x75\0\0", 8) + std::string(118 - bmp.size() - 8, '\0');  // 30000 x 30000
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a bKGD chunk claiming 1,000 bytes in a 47-byte file", ihdr + be32(1000) + "bKGD" + std::string(6, '\0')},
        {"a tEXt chunk claiming 1,000 bytes", ihdr + be32(1000) + "tEXt" + "Title\0x"},
        {"an unknown chunk claiming 2 GB", ihdr + be32(0x7fffffff) + "zzZz" + std::string(20, 'q')},
        {"a text chunk claiming 2 GB before the image data",
         ihdr + be32(0x7e00000a) + "tEXt" + "Title\0snow" + be32(0) + std::string(whole.begin() + 33, whole.end())},
        {"a BMP of 30000 x 30000 under a PNG name", bmp},
        {"an XCF header", std::string("gimp xcf file\0", 14) + std::string(14, '\x01')},
        {"a header claiming 30000 a side", kSignature + header(30000, 30000) + chunk("IEND", "")},
        {"a header with a wrong checksum", kSignature + be32(13) + "IHDR" + be32(8) + be32(8) + std::string("\x08\x06\0\0\0", 5) + be32(1)},
        {"the image data cut in half", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"nothing after the header", ihdr},
        {"the signature alone", kSignature},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        Surface decoded(engine::media::decodePng(bytesOf(c.bytes), error));
        EXPECT_FALSE(decoded);
        EXPECT_FALSE(error.empty());
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    }
}

}  // namespace

namespace {

// `png` with one byte of its image data's checksum changed: the data are intact, the CRC says otherwise.
std::vector<std::uint8_t> withBrokenDataChecksum(std::vector<std::uint8_t> png) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) == "IDAT") {
            png[at + 8 + length] ^= 0x5a;
            return png;
        }
        at += 12 + length;
    }
    ADD_FAILURE() << "no image data chunk";
    return png;
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// The generated pack's pictures are read without their checksums; any other picture is checked in full, so
// an overlay's damaged file still shows as broken.
TEST(PngDecoder, ChecksumsAreSkippedOnlyForPicturesInTheGeneratedPack) {
    const std::vector<std::uint8_t> good = writtenPng(PNG_FORMAT_RGBA);
    const std::vector<std::uint8_t> damaged = withBrokenDataChecksum(good);
    std::string error;
    Surface intact(engine::media::decodePng(good, error));
    ASSERT_TRUE(intact) << error;
    EXPECT_FALSE(Surface(engine::media::decodePng(damaged, error))) << "a wrong CRC is a broken picture";
    Surface unchecked(engine::media::decodePng(damaged, error, false));
    ASSERT_TRUE(unchecked) << error;
    EXPECT_EQ(rgbaPixels(unchecked.get()), rgbaPixels(intact.get()));

    const fs::path root = fs::temp_directory_path() / ("pavrelo-pack-mark-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        fs::path folder;
        bool marked;  // the pack's mark in the folder that holds it (or, for a 2x folder, in its parent)
        bool decodes;
    };
    const Case cases[] = {
        {"pack folder", root / "pack", true, true},
        {"pack's 2x folder", root / "pack" / engine::Files::kTwinDir, false, true},
        {"overlay folder", root / "overlay", false, false},
        {"overlay's 2x folder", root / "overlay" / engine::Files::kTwinDir, false, false},
    };
    for (const Case& c : cases) {
        fs::create_directories(c.folder);
        if (c.marked) writeFile(c.folder / engine::media::kPackMarkFile, bytesOf(engine::media::kPackMarkText));
        writeFile(c.folder / "Santa1.png", damaged);
    }
    for (const Case& c : cases) {
        Surface loaded(engine::media::loadImageFile(c.folder / "Santa1.png"));
        EXPECT_EQ(loaded != nullptr, c.decodes) << c.name << ": " << SDL_GetError();
    }
    fs::remove_all(root);
}

namespace {

// A `w` x `h` RGBA (or RGB) picture of varied pixels written by libpng row by row, interlaced (Adam7) or
// not, its rows filtered as `filters` lets libpng choose.
std::vector<std::uint8_t> rowWrittenPng(png_uint_32 w, png_uint_32 h, bool interlaced, int channels = 4,
                                        int filters = PNG_ALL_FILTERS) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> pixels(rowBytes * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 29 + i / 7);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

// A picture decoded a few rows at a time is the picture decoded whole, whatever the slice (less than a row,
// a row, rows over the passes of an interlaced picture, all of it), and damaged image data fails the same
// way sliced as whole, at a later step, with the picture's memory let go of. A whole plain RGB or RGBA
// picture is inflated at once, its rows unfiltered without libpng: each row filter is compared.
TEST(PngDecoder, APictureDecodedInSlicesIsThePictureDecodedWhole) {
    struct Picture {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Picture pictures[] = {
        {"RGBA 37 x 23", rowWrittenPng(37, 23, false)},
        {"interlaced 37 x 23", rowWrittenPng(37, 23, true)},
        {"interlaced 1 x 9", rowWrittenPng(1, 9, true)},
        {"palette", writtenPng(PNG_FORMAT_RGBA_COLORMAP)},
        {"16-bit grey", writtenPng(PNG_FORMAT_LINEAR_Y)},
        {"damaged image data", withBrokenDataChecksum(rowWrittenPng(64, 64, false))},
        {"RGBA, rows unfiltered", rowWrittenPng(37, 23, false, 4, PNG_FILTER_NONE)},
        {"RGBA, rows filtered by the left", rowWrittenPng(37, 23, false, 4, PNG_FILTER_SUB)},
        {"RGBA, rows filtered by the row above", rowWrittenPng(37, 23, false, 4, PNG_FILTER_UP)},
        {"RGBA, rows filtered by the average", rowWrittenPng(37, 23, false, 4, PNG_FILTER_AVG)},
        {"RGBA, rows filtered by Paeth", rowWrittenPng(37, 23, false, 4, PNG_FILTER_PAETH)},
        {"RGB, rows filtered by the left", rowWrittenPng(37, 23, false, 3, PNG_FILTER_SUB)},
        {"RGB, rows filtered by the average", rowWrittenPng(37, 23, false, 3, PNG_FILTER_AVG)},
        {"RGB, rows filtered by Paeth", rowWrittenPng(37, 23, false, 3, PNG_FILTER_PAETH)},
        {"RGB, every filter", rowWrittenPng(64, 48, false, 3)},
        {"RGB, one column", rowWrittenPng(1, 9, false, 3, PNG_FILTER_PAETH)},
    };
    for (const Picture& p : pictures) {
        std::string wholeError;
        Surface whole(engine::media::decodePng(p.bytes, wholeError));
        for (const std::size_t slice : {std::size_t{1}, std::size_t{37}, std::size_t{100}, SIZE_MAX}) {
            SCOPED_TRACE(std::string(p.name) + ", slices of " + std::to_string(slice) + " pixels");
            engine::media::PngDecoding decoding(p.bytes);
            int steps = 0;
            while (!decoding.done() && steps < 100000) {
                const std::size_t decoded = decoding.step(slice);
                EXPECT_GT(decoded, 0u) << "every step decodes a row at least";
                ++steps;
            }
            Surface sliced(decoding.take());
            ASSERT_EQ(sliced != nullptr, whole != nullptr) << decoding.error() << " / " << wholeError;
            if (!whole) {
                EXPECT_EQ(decoding.error(), wholeError);
                if (slice == 1) {
                    EXPECT_GT(steps, 1) << "the damage shows as the rows reach it";
                }
                continue;
            }
            EXPECT_TRUE(decoding.error().empty());
            EXPECT_EQ(rgbaPixels(sliced.get()), rgbaPixels(whole.get()));
            if (slice == 1 && whole->h > 1) {
                EXPECT_GE(steps, whole->h) << "a slice under a row is a row a step";
            }
            if (slice == SIZE_MAX) {
                EXPECT_EQ(steps, 1);
            }
            EXPECT_EQ(decoding.take(), nullptr) << "the picture is handed over once";
        }
    }
}

// A decoding dropped half way, or one that never started for a file that is no PNG, lets go of all it held
// (the sanitizer's leak check sees it) and says why it never gave a picture.
TEST(PngDecoder, ADecodingDroppedHalfWayOrNeverStartedHoldsNothing) {
    const std::vector<std::uint8_t> png = rowWrittenPng(40, 40, true);
    {
        engine::media::PngDecoding decoding(png);
        decoding.step(40 * 3);
        EXPECT_FALSE(decoding.done());
        EXPECT_EQ(decoding.take(), nullptr) << "not done yet";
    }
    const std::vector<std::uint8_t> notPng = bytesOf("GIF89a, not a PNG at all");
    engine::media::PngDecoding refused(notPng);
    EXPECT_TRUE(refused.done());
    EXPECT_EQ(refused.step(100), 0u);
    EXPECT_EQ(refused.take(), nullptr);
    EXPECT_EQ(refused.error(), "it is not a PNG picture");
}
