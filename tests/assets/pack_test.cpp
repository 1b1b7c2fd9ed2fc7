// The generated asset pack as a whole: every name the game uses resolves and decodes, the game's fonts
// open, and pictures keep the sizes their recipes promise. The rooms' own layout facts are checked in
// the room's pack test.

#include <optional>

#include "engine/core/particle_config.h"
#include "pack_fixture.h"

namespace pack_test {
namespace {

// Mean difference of opacity (0..255) a pixel between a picture and its reduced twin: edges rasterised at two
// densities differ by a few levels, a twin drawn in another place or size by far more.
constexpr double kTwinAlphaTolerance = 3.0;

TEST_F(AssetPack, EveryNamedAssetResolvesThroughTheLookupAndDecodes) {
    std::ifstream names(namesFile());
    ASSERT_TRUE(names) << "cannot read " << namesFile();
    std::vector<std::string> failures;
    int count = 0;
    std::string name;
    while (std::getline(names, name)) {
        if (name.empty()) continue;
        ++count;
        auto path = files_.find(name);
        if (!path) {
            failures.push_back(name + ": not found");
            continue;
        }
        std::string e = ext(name);
        if (e == ".png") {
            if (!Picture(*path).ok()) failures.push_back(name + ": " + IMG_GetError());
        } else if (e == ".mp3" || e == ".m4a" || e == ".wav") {
            Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
            if (!chunk) failures.push_back(name + ": " + Mix_GetError());
            else if (chunk->alen == 0) failures.push_back(name + ": no samples");
            if (chunk) Mix_FreeChunk(chunk);
        } else if (e == ".plist") {
            std::string error;
            auto text = files_.readText(name);
            auto config = text ? engine::ParticleConfig::parse(*text, &error) : std::nullopt;
            if (!config) failures.push_back(name + ": " + error);
            else if (!config->texture.empty() && !Picture(files_.find(config->texture).value_or("/none")).ok())
                failures.push_back(name + ": texture " + config->texture + " does not decode");
        } else {
            failures.push_back(name + ": no decoder for this kind of file");
        }
    }
    EXPECT_EQ(count, 674);
    EXPECT_TRUE(failures.empty()) << failures.size() << " assets fail:" << join(failures);
}

TEST_F(AssetPack, TheGameFontNamesOpenAsFonts) {
    for (const char* font : {"AVENGEANCE MIGHTIEST AVENGER", "LiquidCrystal-Bold", "Calculator"}) {
        auto path = files_.findFont(font);
        ASSERT_TRUE(path) << font;
        TTF_Font* f = TTF_OpenFont(path->c_str(), 30);
        EXPECT_NE(f, nullptr) << font << ": " << TTF_GetError();
        if (f) TTF_CloseFont(f);
    }
}

TEST_F(AssetPack, EveryPictureHasItsRecipeSizeWithinTheStatedBounds) {
    auto images = manifestImages();
    ASSERT_GT(images.size(), 600u) << "manifest " << PAVRELO_PACK_MANIFEST;
    std::vector<std::string> failures;
    for (const auto& m : images) {
        Picture p = picture(m.name);
        if (!p.ok()) {
            failures.push_back(m.name + ": does not decode");
            continue;
        }
        bool inBounds = p.w() >= m.minW && p.w() <= m.maxW && p.h() >= m.minH && p.h() <= m.maxH;
        if (p.w() != m.w || p.h() != m.h || !inBounds)
            failures.push_back(m.name + ": " + std::to_string(p.w()) + "x" + std::to_string(p.h()) + ", recipe " +
                               std::to_string(m.w) + "x" + std::to_string(m.h) + " within " + std::to_string(m.minW) +
                               "x" + std::to_string(m.minH) + ".." + std::to_string(m.maxW) + "x" +
                               std::to_string(m.maxH) + " (" + m.why + ")");
    }
    EXPECT_TRUE(failures.empty()) << join(failures);
}

// Screens of twice the pixels draw each picture's twin from 2x/ in the picture's place: it must be exactly
// twice the size (or the engine would have to stretch it) and show the same drawing, which a recipe that
// reads pixels at a fixed density would break. Each 2x2 block of the twin, averaged, is held against the
// picture's pixel there.
TEST_F(AssetPack, EveryPictureHasATwinOfTwiceItsSizeShowingTheSameDrawing) {
    auto images = manifestImages();
    ASSERT_GT(images.size(), 600u) << "manifest " << PAVRELO_PACK_MANIFEST;
    std::vector<std::string> failures;
    for (const auto& m : images) {
        Picture one = picture(m.name);
        Picture two(fs::path(PAVRELO_PACK_DIR) / "2x" / m.name);
        if (!one.ok() || !two.ok()) {
            failures.push_back(m.name + ": " + (two.ok() ? "picture" : "twin") + " does not decode");
            continue;
        }
        if (two.w() != 2 * one.w() || two.h() != 2 * one.h()) {
            failures.push_back(m.name + ": twin " + std::to_string(two.w()) + "x" + std::to_string(two.h()) +
                               " for a picture of " + std::to_string(one.w()) + "x" + std::to_string(one.h()));
            continue;
        }
        double alphaDiff = 0;
        for (int y = 0; y < one.h(); ++y)
            for (int x = 0; x < one.w(); ++x) {
                int a = two.at(2 * x, 2 * y).a + two.at(2 * x + 1, 2 * y).a + two.at(2 * x, 2 * y + 1).a +
                        two.at(2 * x + 1, 2 * y + 1).a;
                alphaDiff += std::abs(a / 4.0 - one.at(x, y).a);
            }
        alphaDiff /= one.w() * one.h();
        if (alphaDiff > kTwinAlphaTolerance)
            failures.push_back(m.name + ": twin's coverage differs by " + std::to_string(alphaDiff) + " a pixel");
    }
    EXPECT_TRUE(failures.empty()) << join(failures);
}

TEST_F(AssetPack, ParticleTexturesAreLightSoTheirTintShows) {
    std::vector<std::string> names;
    for (const char* t : {"Particle_Snow.png", "Particle_Flake.png", "Particle_Spark.png", "Particle_Twinkle.png",
                          "Particle_Confetti.png"})
        names.push_back(t);
    EXPECT_TRUE(darkPictures(names).empty()) << join(darkPictures(names));
}

}  // namespace
}  // namespace pack_test
