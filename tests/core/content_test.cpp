/*
 * Checks how picture sizes are found and kept. The first test writes small files to a temporary
 * directory and has PngHeaderImageSource read them through Files, pairing each refusal with one
 * log line. The second puts a counting source behind a TextureCache, so the number of reads shows
 * which answers came from memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"
#include "service_test_support.h"
#include "tests/support/temp_dir.h"

using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// PNG stores integers with the most significant byte first: 120 becomes 00 00 00 78 in hex.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The first bytes of a PNG: signature and IHDR with the given size, then whatever follows.
std::string pngHead(std::uint32_t width, std::uint32_t height, std::string rest = std::string(17, '\0')) {
    // The signature takes 8 bytes, then come the chunk length 13, the chunk name, the width and
    // the height at 4 bytes each. The width starts at byte 16 and the height ends at byte 24.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) + rest;
}

}  // namespace

TEST(PngHeaderImageSource, ReadsTheSizeFromTheHeaderAndRejectsWhatIsNotAPng) {
    TempDir dir;
    engine::Files files;
    files.addSearchPath(dir.path());
    engine::PngHeaderImageSource images(files);

    struct Case {
        const char* name;
        std::string bytes;
        std::optional<engine::Size> size;
    };
    // short.png stops at byte 20, just before the height. text.png and jpeg.png hold 35 and 44
    // bytes, more than the 24 needed, so it is their content that gets them refused and not their
    // length.
    const Case cases[] = {
        {"tooth.png", pngHead(120, 64), engine::Size{120, 64}},
        {"header_only.png", pngHead(3000, 1, ""), engine::Size{3000, 1}},  // only 24 bytes are needed
        {"short.png", pngHead(120, 64).substr(0, 20), std::nullopt},
        {"zero.png", pngHead(0, 64), std::nullopt},
        {"huge.png", pngHead(0x80000000u, 4), std::nullopt},
        // Sizes no texture holds are refused before anything is allocated for them.
        {"claims_2g.png", pngHead(0x7fffffffu, 0x7fffffffu, ""), std::nullopt},
        {"one_by_2g.png", pngHead(1, 0x7fffffffu, ""), std::nullopt},
        {"too_wide.png", pngHead(engine::kMaxImageSide + 1, 1, ""), std::nullopt},
        {"largest.png", pngHead(engine::kMaxImageSide, engine::kMaxImageSide, ""),
         engine::Size{engine::kMaxImageSide, engine::kMaxImageSide}},
        {"text.png", "not an image at all, just some text", std::nullopt},
        {"jpeg.png", std::string("\xff\xd8\xff\xe0", 4) + std::string(40, '\0'), std::nullopt},
        {"empty.png", "", std::nullopt},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        // Made anew for each case, so the count below covers this one read.
        LogCapture log;
        EXPECT_EQ(images.imageSize(c.name), c.size) << c.name;
        EXPECT_EQ(log.countWithTag("Content"), c.size ? 0u : 1u) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(images.imageSize("absent.png"), std::nullopt);
    EXPECT_TRUE(log.lines().empty()) << "an absent file is the texture cache's to report";
}

// Counts the sizes it is asked for.
class CountingImageSource final : public engine::ImageSource {
public:
    std::optional<engine::Size> imageSize(const std::string& file) override {
        ++reads;
        // Counted above before returning, so a failed read shows in reads too.
        if (file == "absent.png") return std::nullopt;
        return engine::Size{40, 30};
    }
    int reads = 0;
};

TEST(TextureCache, ReadsEachSizeOnceAndKeepsItWhenPicturesAreLetGo) {
    CountingImageSource source;
    engine::TextureCache cache(&source);
    int dropped = 0;
    cache.setRemoveUnusedHook([&dropped] { ++dropped; });
    std::vector<std::string> missing;
    cache.setMissingReporter([&missing](std::string_view file) { missing.emplace_back(file); });

    EXPECT_EQ(cache.sizeOf("tooth.png"), (engine::Size{40, 30}));
    EXPECT_EQ(cache.sizeOf("absent.png"), engine::TextureCache::kPlaceholderSize);
    EXPECT_EQ(source.reads, 2);
    // A scene change lets the backend's pictures go; the sizes (a file opened each) stay.
    cache.removeUnused();
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(cache.sizeOf("tooth.png"), (engine::Size{40, 30}));
    EXPECT_TRUE(cache.exists("tooth.png"));
    // Asking exists() tells the missing reporter nothing: the list checked below holds just the
    // two sizeOf() calls.
    EXPECT_FALSE(cache.exists("absent.png"));
    EXPECT_EQ(cache.sizeOf("absent.png"), engine::TextureCache::kPlaceholderSize);
    // The failed lookup is remembered like the good one, so asking again for either picture opens
    // no file.
    EXPECT_EQ(source.reads, 2);
    // A missing picture is still told of each time it is asked for.
    EXPECT_EQ(missing, (std::vector<std::string>{"absent.png", "absent.png"}));
    // A new source reads afresh.
    cache.setSource(&source);
    // Setting a source drops the kept sizes even when it is the same object, so this lookup is the
    // third read.
    EXPECT_EQ(cache.sizeOf("tooth.png"), (engine::Size{40, 30}));
    EXPECT_EQ(source.reads, 3);
}
