#pragma once
// Scenes for the renderers' savings tests: pictures with clear borders, soft edges and colour left under
// zero alpha, drawn in every way a picture is drawn, and things under opaque pictures. Each test draws a
// case with its renderer's savings and without them and compares the two pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/label.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/view_fit.h"

namespace savings_scenes {

using engine::Color3B;
using engine::Color4B;

// Writes the cases' pictures into `dir`: blob.png and figure.png (and their twins), card.png and ground.png.
inline void writePictures(const std::filesystem::path& dir) {
    const auto save = [&](const std::filesystem::path& file, int w, int h, auto texel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* t = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const Color4B c = texel(x, y);
                t[0] = c.r, t[1] = c.g, t[2] = c.b, t[3] = c.a;
            }
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    };
    // A soft blob on a clear ground: alpha falls from the middle of 30..90 x 20..70, the colours vary
    // texel by texel, and the clear ground carries colour of its own. `k` is the picture's density.
    const auto blob = [](int k) {
        return [k](int x, int y) {
            const float dx = (static_cast<float>(x) / static_cast<float>(k) - 60.0f) / 30.0f;
            const float dy = (static_cast<float>(y) / static_cast<float>(k) - 45.0f) / 25.0f;
            const float d = dx * dx + dy * dy;
            const auto a = static_cast<std::uint8_t>(d >= 1.0f ? 0.0f : std::min(255.0f, (1.0f - d) * 400.0f));
            return Color4B{static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 23),
                           static_cast<std::uint8_t>(90 + x), a};
        };
    };
    save(dir / "blob.png", 120, 90, blob(1));
    std::filesystem::create_directories(dir / "2x");
    save(dir / "2x" / "blob.png", 240, 180, blob(2));
    // A figure: an opaque body and head with soft rims, a translucent arm, a hole in the body, and colour
    // under zero alpha everywhere else; large, and far from filling its bounds, so that it is drawn in parts.
    const auto figure = [](int k) {
        return [k](int x, int y) {
            const float fx = static_cast<float>(x) / static_cast<float>(k), fy = static_cast<float>(y) / static_cast<float>(k);
            const auto inside = [&](float cx, float cy, float rx, float ry) {
                const float dx = (fx - cx) / rx, dy = (fy - cy) / ry;
                return std::sqrt(dx * dx + dy * dy);
            };
            // Alpha falls over the last few texels of the body and the head.
            const float body = inside(120, 190, 80, 105), head = inside(120, 55, 42, 40);
            const float edge = std::min((1.0f - body) * 20.0f, 1.0f), headEdge = std::min((1.0f - head) * 12.0f, 1.0f);
            float a = std::max({edge, headEdge, 0.0f});
            if (fx >= 12 && fx < 60 && fy >= 150 && fy < 172) a = std::max(a, 0.75f);  // the arm
            if (inside(130, 215, 16, 16) < 1.0f) a = 0.0f;                              // the hole
            return Color4B{static_cast<std::uint8_t>(x * 7 + y * 3), static_cast<std::uint8_t>(60 + y % 190),
                           static_cast<std::uint8_t>(x * y % 256), static_cast<std::uint8_t>(std::lround(a * 255.0f))};
        };
    };
    save(dir / "figure.png", 240, 320, figure(1));
    save(dir / "2x" / "figure.png", 480, 640, figure(2));
    // An opaque card with a rim 6 texels wide at half alpha.
    save(dir / "card.png", 300, 400, [](int x, int y) {
        const bool rim = x < 6 || y < 6 || x >= 294 || y >= 394;
        return Color4B{static_cast<std::uint8_t>(200 + x % 50), static_cast<std::uint8_t>(y % 256), 60,
                       static_cast<std::uint8_t>(rim ? 128 : 255)};
    });
    // A ground that varies everywhere, so that a pixel drawn differently shows.
    save(dir / "ground.png", 768, 1024, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>(y / 4),
                       static_cast<std::uint8_t>((x * y) % 251), 255};
    });
}

inline engine::Sprite* put(engine::Node& parent, const char* image, float x, float y) {
    auto* s = parent.addChild(engine::Sprite::create(image));
    s->setPosition(x, y);
    return s;
}

struct Case {
    const char* name;
    std::function<void(engine::Scene&)> build;
    int width = 768, height = 1024;
    engine::ViewFit fit = engine::ViewFit::Stretch;
    bool leavesOut = false;  // some draw is left out whole
};

// A way of drawing a picture: where, how large, turned, flipped, how opaque, blended how.
struct Way {
    float x, y, scale, rotation;
    bool flipX, flipY;
    std::uint8_t opacity;
    engine::BlendFunc blend;
};

// `image` put once for each of `ways`, tinted `tint`.
inline void putWays(engine::Scene& s, const char* image, std::span<const Way> ways, Color3B tint) {
    for (const Way& w : ways) {
        engine::Sprite* sprite = put(s, image, w.x, w.y);
        sprite->setScale(w.scale);
        sprite->setRotation(w.rotation);
        sprite->setFlipX(w.flipX);
        sprite->setFlipY(w.flipY);
        sprite->setOpacity(w.opacity);
        sprite->setBlend(w.blend);
        sprite->setColor(tint);
    }
}

// Blobs over the ground in every way a picture is drawn.
inline void blobs(engine::Scene& s) {
    using Blend = engine::BlendFunc;
    const Blend premultiplied{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha};
    put(s, "ground.png", 384, 512);
    const Way ways[] = {
        {100, 900, 1, 0, false, false, 255, Blend::normal()},
        {250, 900, 1, 0, true, false, 255, Blend::normal()},
        {400, 900, 1, 0, false, true, 255, Blend::normal()},
        {550, 900, 1, 0, true, true, 255, Blend::normal()},
        {100.5f, 780.25f, 1, 0, false, false, 255, Blend::normal()},
        {250, 780, 1.5f, 0, false, false, 255, Blend::normal()},
        {420, 780, 0.7f, 0, true, false, 255, Blend::normal()},
        {600, 780, 1, 30, false, false, 255, Blend::normal()},
        {120, 640, 1.3f, -75, true, true, 255, Blend::normal()},
        {300, 640, 1, 0, false, false, 128, Blend::normal()},
        {450, 640, 1, 0, false, false, 255, Blend::additive()},
        {620, 640, 1, 0, false, false, 200, premultiplied},
        {150, 500, 1, 0, false, false, 255, Blend::invert()},
        {330, 500, 2.5f, 10, false, false, 255, Blend::additive()},
        {-10, 300, 1, 0, false, false, 255, Blend::normal()},  // partly off the left edge
        {30.75f, 1000.5f, 1, 0, false, false, 255, Blend::normal()},  // and off the top, between pixels
        {760, 20, 1, 0, true, false, 255, Blend::normal()},
        {500, 300, 3, 0, false, false, 255, Blend::normal()},
    };
    putWays(s, "blob.png", ways, Color3B{255, 220, 180});
}

// Figures over the ground in every way a picture is drawn: in parts where they lie upright, over their
// bounds where they are turned, whole under the inverting blend.
inline void figures(engine::Scene& s) {
    using Blend = engine::BlendFunc;
    const Blend premultiplied{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha};
    put(s, "ground.png", 384, 512);
    const Way ways[] = {
        {130, 850, 1, 0, false, false, 255, Blend::normal()},
        {380, 850, 1, 0, true, false, 255, Blend::normal()},
        {630, 850, 0.6f, 0, false, true, 255, Blend::normal()},
        {120.5f, 520.25f, 1.45f, 0, true, true, 255, Blend::normal()},
        {400, 540, 1, 30, false, false, 255, Blend::normal()},
        {640, 560, 0.8f, 180, false, false, 128, Blend::normal()},
        {150, 180, 1, 0, false, false, 255, Blend::additive()},
        {380, 200, 1, 0, false, false, 200, premultiplied},
        {600, 200, 0.7f, 0, false, false, 255, Blend::invert()},
        {760, 700, 1, 0, false, false, 255, Blend::normal()},      // partly off the right edge
        {-20.75f, 40.5f, 1.2f, 0, false, false, 255, Blend::normal()},  // off the left and bottom, between pixels
        {380, 540, 0.5f, 0, false, false, 255, Blend::normal()},   // over the turned one
    };
    putWays(s, "figure.png", ways, Color3B{255, 230, 200});
}

// The ground and a figure under the opaque parts of later figures and a shelf: each drawn around them.
inline void groundAroundFigures(engine::Scene& s) {
    put(s, "ground.png", 384, 512);
    put(s, "blob.png", 250, 400);
    put(s, "figure.png", 250, 560)->setScale(1.6f);
    put(s, "blob.png", 262, 565)->setScale(0.3f);   // under the next figure's body: left out
    put(s, "figure.png", 260, 540.5f)->setScale(1.5f);
    put(s, "figure.png", 560.25f, 470)->setFlipX(true);
    put(s, "card.png", 384, 60)->setScale(2.6f, 0.4f);  // a shelf over the bottom
    put(s, "blob.png", 600, 70);
}

// Things under an opaque card (a label among them), one sticking out of it, and cards that cover nothing.
inline void underCards(engine::Scene& s) {
    put(s, "ground.png", 384, 512);
    put(s, "blob.png", 300, 500);
    put(s, "blob.png", 300, 680)->setRotation(40);
    put(s, "blob.png", 260, 330)->setBlend(engine::BlendFunc::invert());
    auto* label = s.addChild(engine::Label::create("Hi", "TestSans", 40));
    label->setPosition(420, 600);
    put(s, "blob.png", 520, 500);  // sticks out on the right
    put(s, "card.png", 384, 512);
    put(s, "blob.png", 384, 512)->setScale(0.5f);  // on the card
    put(s, "card.png", 150, 150)->setOpacity(254);  // not opaque
    put(s, "blob.png", 150, 150);
    put(s, "card.png", 600, 200)->setRotation(20);  // turned: covers nothing
}

// A card over most of the ground, which is then drawn only around it, and a blob under the card.
inline void groundAroundACard(engine::Scene& s) {
    put(s, "ground.png", 384, 512);
    put(s, "blob.png", 300, 450);
    put(s, "card.png", 390.5f, 520.25f)->setScale(2.0f, 1.9f);
    put(s, "blob.png", 380, 500)->setScale(0.5f);
}

inline const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"blobs drawn every way", blobs},
        {"under an opaque card", underCards, 768, 1024, engine::ViewFit::Stretch, true},
        {"under an opaque card, letterboxed", underCards, 900, 800, engine::ViewFit::Letterbox, true},
        {"blobs drawn from their twins", blobs, 1536, 2048},
        {"the ground drawn around a large card", groundAroundACard, 768, 1024, engine::ViewFit::Stretch, true},
        {"the ground drawn around a large card, letterboxed", groundAroundACard, 700, 1100, engine::ViewFit::Letterbox,
         true},
        {"the ground drawn around a large card, at twice the pixels", groundAroundACard, 1536, 2048,
         engine::ViewFit::Stretch, true},
        {"figures drawn every way", figures},
        {"figures drawn from their twins", figures, 1536, 2048},
        {"the ground drawn around figures and a shelf", groundAroundFigures, 768, 1024, engine::ViewFit::Stretch, true},
        {"the ground drawn around figures and a shelf, letterboxed", groundAroundFigures, 700, 1100,
         engine::ViewFit::Letterbox, true},
        {"the ground drawn around figures and a shelf, at twice the pixels", groundAroundFigures, 1536, 2048,
         engine::ViewFit::Stretch, true},
        {"a card over the whole design area hides the ground",
         [](engine::Scene& s) {
             put(s, "ground.png", 384, 512);
             put(s, "blob.png", 384, 512);
             put(s, "card.png", 384, 512)->setScale(2.7f);
         },
         768, 1024, engine::ViewFit::Stretch, true},
    };
    return table;
}

struct Difference {
    long pixels = 0;  // pixels with a channel apart
    int worst = 0;    // the largest difference of a channel
};

// How two RGBA pictures of one size differ.
inline Difference compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch + x * 4;
            const auto* q = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch + x * 4;
            int worst = 0;
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(p[k] - q[k]));
            d.pixels += worst > 0;
            d.worst = std::max(d.worst, worst);
        }
    return d;
}

}  // namespace savings_scenes
