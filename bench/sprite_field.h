/*
 * Builds one repeatable picture and keeps it for the life of the process. The first call to
 * world() writes a generated badge to a temporary folder, starts the SDL runtime and the engine,
 * and fills a scene from that image with sprites and particles. Each sprite's placement is also
 * kept in a plain list, so the same picture can be drawn without walking the scene. The pieces
 * depend on one another, so they are built in order and torn down in reverse.
 */
#pragma once
// The frame the drawing benchmarks draw: 768 x 1024 design points with 500 textured, tinted, rotated
// 128-pixel sprites and a 2,000-particle system, the same for every renderer measured.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/media/decoding_image_source.h"
#include "engine/sdl/sdl_runtime.h"

namespace bench {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSprites = 500;
constexpr int kParticles = 2000;
constexpr int kSpriteSide = 128;
constexpr int kDotSide = 64;

// A round badge with a soft edge, 128 pixels square.
inline SDL_Surface* makeBadge() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_RGBA32);
    // The centre lies between pixels at 63.5, so the badge is symmetric and d reaches 1 at the
    // middle of each side.
    const float c = (kSpriteSide - 1) / 2.0f;
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            // Rows are stepped by pitch, which may be wider than the pixels; RGBA32 puts the bytes
            // in red, green, blue, alpha order on either endianness.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const float d = std::hypot(x - c, y - c) / c;
            p[0] = static_cast<Uint8>(255 * x / kSpriteSide);
            p[1] = static_cast<Uint8>(255 * y / kSpriteSide);
            p[2] = 200;
            // Alpha falls from opaque to clear over the last tenth of the radius: d = 0.95 gives
            // about 127, and the corners, beyond 1, give 0.
            p[3] = d < 0.9f ? 255 : (d < 1.0f ? static_cast<Uint8>(255 * (1.0f - d) * 10) : 0);
        }
    return s;
}

// What both loops draw: sprite placements and a frozen set of particles.
struct Sprite {
    float x, y, rotation;
    engine::Color4B color;
};

struct World {
    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::SdlRuntime> runtime;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Scene> scene;
    // Owned by scene, so it dangles once the scene is reset.
    engine::ParticleSystem* particles = nullptr;
    std::vector<Sprite> sprites;

    World() {
        // The process id keeps benchmarks running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("pavrelo-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SDL_Surface* badge = makeBadge();
        IMG_SavePNG(badge, (dir / "badge.png").c_str());
        SDL_FreeSurface(badge);
        runtime = std::make_unique<engine::sdl::SdlRuntime>(0);
        engine = std::make_unique<engine::Engine>();
        engine->files().addSearchPath(dir);
        engine->setImageSource(std::make_unique<engine::media::DecodingImageSource>(*engine));

        // The fixed seed and the left-to-right order of the braced draws give the same field on
        // each run; reordering the draws changes the picture.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), angle(0, 360);
        // Starting at 64 keeps every sprite at least partly visible, as alpha is drawn from this
        // range too.
        std::uniform_int_distribution<int> channel(64, 255);
        scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite s{ux(rng), uy(rng), angle(rng),
                     {static_cast<std::uint8_t>(channel(rng)), static_cast<std::uint8_t>(channel(rng)),
                      static_cast<std::uint8_t>(channel(rng)), static_cast<std::uint8_t>(channel(rng))}};
            sprites.push_back(s);
            auto* node = scene->addChild(engine::Sprite::create("badge.png"));
            node->setPosition(s.x, s.y);
            node->setRotation(s.rotation);
            node->setColor({s.color.r, s.color.g, s.color.b});
            node->setOpacity(s.color.a);
        }
        // Particles spread over the screen and living long enough that all 2,000 are alive.
        engine::ParticleConfig config;
        config.maxParticles = kParticles;
        config.emissionRate = 100000;
        config.life = 1000;
        config.angleVar = 180;
        config.speed = 300;
        config.speedVar = 250;
        config.startSize = 24;
        config.startSizeVar = 12;
        config.endSize = -1;
        config.startColor = {1.0f, 0.9f, 0.6f, 0.8f};
        config.startColorVar = {0.0f, 0.1f, 0.4f, 0.2f};
        config.endColor = config.startColor;
        config.startSpinVar = 180;
        auto system = std::make_unique<engine::ParticleSystem>(config);
        system->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        particles = scene->addChild(std::move(system), 1);
        // One simulated second, in steps numbered from 1, carries the particles away from the
        // centre before anything is measured.
        for (std::uint64_t f = 1; f <= 60; ++f) particles->tick(1.0 / 60.0, f);
    }
    ~World() {
        scene.reset();
        engine.reset();
        runtime.reset();
        // The error_code overload reports failure without throwing, which would end the program
        // from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline World& world() {
    static World w;
    return w;
}

}  // namespace bench
