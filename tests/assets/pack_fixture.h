#pragma once
// What the asset pack tests share: the pack opened through the engine's file lookup, decoded pictures,
// boxes placed at design points, and the table checks (frames that move, light tinted pictures, opaque
// blends) each room runs over its own pictures.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace pack_test {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Rgba {
    int r, g, b, a;
};

inline double luma(Rgba c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// A decoded picture in RGBA order.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        Surface raw(IMG_Load(file.c_str()));
        if (raw) s_.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    // (x, y) with y counted from the top.
    Rgba at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool samePixels(const Picture& o) const {
        if (w() != o.w() || h() != o.h()) return false;
        for (int y = 0; y < h(); ++y)
            if (std::memcmp(static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch,
                            static_cast<const uint8_t*>(o.s_->pixels) + y * o.s_->pitch, w() * 4) != 0)
                return false;
        return true;
    }

private:
    Surface s_;
};

struct ManifestImage {
    std::string name;
    int w, h, minW, minH, maxW, maxH;
    std::string why;
};

inline std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, sep)) out.push_back(part);
    return out;
}

// A box centred on a design point, from a picture's size and the scale the game draws it at.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A numbered frame sequence: pattern with one %d, first and last frame.
struct Sequence {
    const char* pattern;
    int first, last;
};

// A family member's file name: named("Bandaid_Color%d.png", 3).
inline std::string named(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

inline std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

inline std::string ext(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

inline bool hasColour(const Picture& p, Rgba want, int tolerance) {
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            Rgba c = p.at(x, y);
            if (c.a == 255 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                std::abs(c.b - want.b) <= tolerance)
                return true;
        }
    return false;
}

// Width of text in one of the game's fonts, as a label at that size shows it.
inline int textWidth(const engine::Files& files, const char* font, int size, const char* text) {
    auto path = files.findFont(font);
    if (!path) return -1;
    TTF_Font* f = TTF_OpenFont(path->c_str(), size);
    if (!f) return -1;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text, &w, &h);
    TTF_CloseFont(f);
    return w;
}

class AssetPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // The decoder converts to the device format, so a (dummy) device must be open.
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    void SetUp() override { files_.addSearchPath(PAVRELO_PACK_DIR); }

    // The list of every asset file name the game names, kept beside the recipes.
    static fs::path namesFile() {
        const char* src = std::getenv("PAVRELO_SOURCE_DIR");
        return fs::path(src ? src : ".") / "assets" / "asset-names.txt";
    }

    static std::vector<ManifestImage> manifestImages() {
        std::vector<ManifestImage> out;
        std::ifstream in(PAVRELO_PACK_MANIFEST);
        std::string line;
        while (std::getline(in, line)) {
            auto f = split(line, '\t');
            if (f.size() >= 8 && f[0] == "image")
                out.push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), std::stoi(f[6]),
                               std::stoi(f[7]), f.size() > 8 ? f[8] : ""});
        }
        return out;
    }

    Picture picture(const std::string& name) const {
        auto path = files_.find(name);
        return Picture(path ? *path : fs::path("/nonexistent"));
    }

    Box box(const std::string& name, double x, double y, double sx = 1, double sy = 1) const {
        Picture p = picture(name);
        EXPECT_TRUE(p.ok()) << name;
        double w = p.ok() ? p.w() * sx : 0, h = p.ok() ? p.h() * sy : 0;
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }

    // Every pair of boxes in a group must be apart; returns the clashing pairs.
    std::vector<std::string> overlapping(const std::vector<std::pair<std::string, Box>>& boxes) const {
        std::vector<std::string> clashes;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].second.overlaps(boxes[j].second)) clashes.push_back(boxes[i].first + " / " + boxes[j].first);
        return clashes;
    }

    // Neighbouring frames of each sequence that are missing or show the same pixels ("a = b").
    std::vector<std::string> stillFrames(const std::vector<Sequence>& sequences) const {
        std::vector<std::string> still;
        for (const Sequence& s : sequences) {
            for (int k = s.first; k < s.last; ++k) {
                std::string a = named(s.pattern, k), b = named(s.pattern, k + 1);
                Picture pa = picture(a), pb = picture(b);
                if (!pa.ok() || !pb.ok() || pa.samePixels(pb)) still.push_back(a + " = " + b);
            }
        }
        return still;
    }

    // Pictures the game colours by multiplying that are not mostly light (their outline aside): a dark
    // picture would hide the chosen colour.
    std::vector<std::string> darkPictures(const std::vector<std::string>& names) const {
        std::vector<std::string> dark;
        for (const auto& name : names) {
            Picture p = picture(name);
            double sum = 0, weight = 0;
            for (int y = 0; y < (p.ok() ? p.h() : 0); ++y)
                for (int x = 0; x < p.w(); ++x) {
                    Rgba c = p.at(x, y);
                    if (c.a < 128) continue;
                    sum += luma(c) >= 200;
                    weight += 1;
                }
            if (weight == 0 || sum / weight < 0.5) dark.push_back(name);
        }
        return dark;
    }

    // A picture drawn with (one minus destination colour, zero) must be opaque everywhere: a transparent
    // pixel would blacken what lies under it.
    void expectOpaqueEverywhere(const char* name) const {
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        int minAlpha = 255;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x) minAlpha = std::min(minAlpha, p.at(x, y).a);
        EXPECT_EQ(minAlpha, 255) << name;
    }

    engine::Files files_;
};

}  // namespace pack_test
