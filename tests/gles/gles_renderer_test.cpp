// The GLES renderer against the software renderer of headless pictures: the same small scenes, drawn
// into an offscreen GLES 2 context (Mesa), must give the same picture. Then what the GLES path adds:
// batching, textures uploaded once and dropped on request, a lost context, render-to-texture.

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/label.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/gles/gl.h"
#include "engine/gles/gles_capture.h"
#include "engine/gles/gles_renderer.h"
#include "engine/headless/headless_backend.h"
#include "offscreen_gl.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color3B;
using engine::Color4B;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface makeSurface(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)); }

void fill(SDL_Surface* s, int x, int y, int w, int h, Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

Surface loadRgba(const std::filesystem::path& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

void writeImages(const std::filesystem::path& dir) {
    auto save = [&](const char* name, int w, int h, const std::function<void(SDL_Surface*)>& paint) {
        Surface s = makeSurface(w, h);
        paint(s.get());
        ASSERT_EQ(IMG_SavePNG(s.get(), (dir / name).c_str()), 0) << IMG_GetError();
    };
    save("white.png", 100, 100, [](SDL_Surface* s) { fill(s, 0, 0, 100, 100, {255, 255, 255, 255}); });
    save("halves.png", 100, 100, [](SDL_Surface* s) {
        fill(s, 0, 0, 50, 100, {255, 0, 0, 255});
        fill(s, 50, 0, 50, 100, {0, 0, 255, 255});
    });
    save("updown.png", 100, 100, [](SDL_Surface* s) {
        fill(s, 0, 0, 100, 50, {0, 255, 0, 255});
        fill(s, 0, 50, 100, 50, {255, 255, 0, 255});
    });
    // A soft-edged disc: half-transparent texels must blend alike.
    save("disc.png", 64, 64, [](SDL_Surface* s) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
                const std::uint8_t a = d2 < 24 * 24 ? 255 : (d2 < 30 * 30 ? 128 : 0);
                fill(s, x, y, 1, 1, {static_cast<std::uint8_t>(x * 4), 200, static_cast<std::uint8_t>(y * 4), a});
            }
    });
    save("screen.png", 768, 1024, [](SDL_Surface* s) {
        fill(s, 0, 0, 384, 512, {200, 30, 30, 255});
        fill(s, 384, 0, 384, 512, {30, 200, 30, 255});
        fill(s, 0, 512, 384, 512, {30, 30, 200, 255});
        fill(s, 384, 512, 384, 512, {230, 230, 230, 255});
    });
}

engine::Sprite* put(engine::Node& parent, const char* image, float x, float y, int z = 0) {
    auto* s = parent.addChild(engine::Sprite::create(image), z);
    s->setPosition(x, y);
    return s;
}

// Share of the pixels whose colour differs from the other picture's by more than `tolerance` in a channel.
double differingShare(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    long differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch + x * 4;
            const auto* q = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch + x * 4;
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[k] - q[k]) > tolerance) {
                    ++differing;
                    break;
                }
        }
    return static_cast<double>(differing) / (static_cast<double>(a.w) * a.h);
}

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeImages(dir.path());
        std::filesystem::create_directories(dir.path() / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   dir.path() / "fonts" / "TestSans.ttf");
        engine.files().addSearchPath(dir.path());
        engine.files().setWritableDir(dir.path() / "data");
        backend = std::make_unique<engine::headless::HeadlessBackend>(engine);  // SDL libraries, text sizes
        std::string error;
        gl = test_support::OffscreenGl::create(768, 1024, &error);
        if (!gl) GTEST_SKIP() << "no offscreen GLES 2 context: " << error;
        renderer = std::make_unique<engine::gles::GlesRenderer>(engine);
    }
    void TearDown() override {
        renderer.reset();
        gl.reset();
        backend.reset();
    }

    // One frame of `scene` on the default framebuffer, read back.
    Surface frame(const engine::Node& scene) {
        EXPECT_TRUE(renderer->beginFrame(gl->width(), gl->height()));
        renderer->clear({0, 0, 0, 255});
        scene.visit(*renderer, engine::Affine::identity());
        renderer->endFrame();
        const std::vector<std::uint8_t> pixels = gl->readPixels();
        Surface s = makeSurface(gl->width(), gl->height());
        for (int y = 0; y < s->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, pixels.data() + y * s->w * 4,
                        static_cast<std::size_t>(s->w) * 4);
        return s;
    }
    Surface reference(const engine::Node& scene) {
        const auto file = dir.path() / "reference.png";
        if (!backend->saveNodePng(scene, 768, 1024, file)) return nullptr;
        return loadRgba(file);
    }

    testing_support::TempDir dir;
    engine::Engine engine;
    std::unique_ptr<engine::headless::HeadlessBackend> backend;
    std::unique_ptr<test_support::OffscreenGl> gl;
    std::unique_ptr<engine::gles::GlesRenderer> renderer;
};

struct SceneCase {
    const char* name;
    std::function<void(engine::Scene&)> build;
};

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> table = {
        {"tint, opacity and soft edges",
         [](engine::Scene& s) {
             put(s, "screen.png", 384, 512);
             put(s, "white.png", 200, 200)->setColor(Color3B{255, 0, 0});
             put(s, "white.png", 400, 400)->setOpacity(128);
             put(s, "disc.png", 600, 300)->setScale(2.0f);
             auto* d = put(s, "disc.png", 600, 700);
             d->setColor(Color3B{100, 255, 100});
             d->setOpacity(200);
         }},
        {"anchors, rotation, flips and a mirrored parent",
         [](engine::Scene& s) {
             put(s, "white.png", 100, 100)->setAnchor({0, 0});
             put(s, "halves.png", 400, 500)->setRotation(90);
             put(s, "halves.png", 200, 800)->setFlipX(true);
             put(s, "updown.png", 550, 800)->setFlipY(true);
             auto* parent = s.addChild(engine::Node::create());
             parent->setPosition(384, 250);
             parent->setScale(-2.0f, 1.0f);
             put(*parent, "updown.png", 0, 0)->setRotation(30);
         }},
        {"z-order over order of adding",
         [](engine::Scene& s) {
             put(s, "white.png", 300, 300, 1)->setColor(Color3B{255, 0, 0});
             put(s, "white.png", 340, 300, 0)->setColor(Color3B{0, 0, 255});
             put(s, "white.png", 260, 300, 1)->setColor(Color3B{0, 255, 0});
         }},
        {"additive and inverting blends",
         [](engine::Scene& s) {
             put(s, "screen.png", 384, 512);
             put(s, "white.png", 384, 512)->setBlend(engine::BlendFunc::invert());
             put(s, "disc.png", 200, 300)->setBlend(engine::BlendFunc::additive());
             auto* half = put(s, "halves.png", 600, 800);
             half->setBlend(engine::BlendFunc::invert());
             half->setOpacity(0);  // the inverting blend ignores opacity
         }},
        {"labels",
         [](engine::Scene& s) {
             auto* label = s.addChild(engine::Label::create("Hello 123", "TestSans", 48));
             label->setPosition(384, 600);
             label->setColor(Color3B{255, 220, 0});
             auto* faded = s.addChild(engine::Label::create("faded", "TestSans", 30));
             faded->setPosition(200, 300);
             faded->setOpacity(128);
         }},
        {"particles",
         [](engine::Scene& s) {
             engine::ParticleConfig config;
             config.maxParticles = 200;
             config.emissionRate = 100000;
             config.life = 100;
             config.angleVar = 180;
             config.speed = 200;
             config.speedVar = 100;
             config.startSize = 30;
             config.endSize = -1;
             config.startColor = {1.0f, 0.5f, 0.2f, 0.8f};
             config.endColor = config.startColor;
             config.startSpinVar = 180;
             auto system = std::make_unique<engine::ParticleSystem>(config);
             system->setPosition(384, 512);
             auto* p = s.addChild(std::move(system));
             for (std::uint64_t f = 1; f <= 30; ++f) p->tick(1.0 / 60.0, f);
         }},
    };
    return table;
}

TEST_F(GlesRendererTest, DrawsTheSamePictureAsTheSoftwareRenderer) {
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        engine.random().setSeed(7);
        auto scene = engine::Scene::create();
        c.build(*scene);
        Surface expected = reference(*scene);
        ASSERT_TRUE(expected);
        Surface got = frame(*scene);
        // Edges may be sampled a little differently; everything else matches to a few levels.
        EXPECT_LT(differingShare(*got, *expected, 24), 0.005);
        EXPECT_LT(differingShare(*got, *expected, 96), 0.0005);
    }
}

TEST_F(GlesRendererTest, BatchesQuadsOfOneTextureAndBlendIntoOneDrawCall) {
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> build;
        long drawCalls;
    };
    const std::vector<Case> cases = {
        {"a hundred sprites of one image",
         [](engine::Scene& s) {
             for (int i = 0; i < 100; ++i) put(s, "white.png", 5.0f * i, 3.0f * i)->setRotation(3.0f * i);
         },
         1},
        {"two images taking turns",
         [](engine::Scene& s) {
             for (int i = 0; i < 10; ++i) put(s, i % 2 ? "white.png" : "disc.png", 50.0f * i, 500);
         },
         10},
        {"one image, the blend changing once",
         [](engine::Scene& s) {
             for (int i = 0; i < 10; ++i) put(s, "white.png", 50.0f * i, 500);
             for (int i = 0; i < 10; ++i) put(s, "white.png", 50.0f * i, 700)->setBlend(engine::BlendFunc::additive());
         },
         2},
        {"sprites, then particles of the same image in the same blend",
         [](engine::Scene& s) {
             put(s, "disc.png", 100, 100);
             engine::ParticleConfig config;
             config.texture = "disc.png";
             config.blend = engine::BlendFunc::normal();
             config.maxParticles = 500;
             config.emissionRate = 100000;
             config.life = 100;
             config.speed = 100;
             config.angleVar = 180;
             config.startSize = 10;
             config.endSize = -1;
             auto* p = s.addChild(std::make_unique<engine::ParticleSystem>(config));
             for (std::uint64_t f = 1; f <= 10; ++f) p->tick(1.0 / 60.0, f);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = engine::Scene::create();
        c.build(*scene);
        frame(*scene);
        EXPECT_EQ(renderer->lastFrameDrawCalls(), c.drawCalls);
    }
}

TEST_F(GlesRendererTest, UploadsEachImageOnceAndDropsWhatTheLastFrameDidNotUse) {
    auto scene = engine::Scene::create();
    put(*scene, "white.png", 100, 100);
    auto* disc = put(*scene, "disc.png", 300, 300);
    for (int i = 0; i < 5; ++i) frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 2u);
    EXPECT_EQ(renderer->textures().size(), 2u);

    disc->removeFromParent();
    frame(*scene);
    engine.textures().removeUnused();  // the engine's request reaches the renderer
    EXPECT_EQ(renderer->textures().size(), 1u);
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 2u) << "the image still in use stays uploaded";

    renderer->dropAll();
    EXPECT_EQ(renderer->textures().size(), 0u);
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 3u) << "a dropped image uploads again on use";
}

TEST_F(GlesRendererTest, AfterTheContextIsLostTheNextFrameInANewContextDrawsTheSamePicture) {
    const SceneCase& busy = scenes()[1];
    auto scene = engine::Scene::create();
    busy.build(*scene);
    auto* label = scene->addChild(engine::Label::create("again", "TestSans", 40));
    label->setPosition(384, 950);
    Surface before = frame(*scene);

    // The surface goes, and with it every GL object; a new context takes its place.
    gl.reset();
    renderer->contextLost();
    std::string error;
    gl = test_support::OffscreenGl::create(768, 1024, &error);
    ASSERT_TRUE(gl) << error;
    Surface after = frame(*scene);
    EXPECT_EQ(differingShare(*after, *before, 0), 0.0);
    EXPECT_EQ(renderer->cachedTextCount(), 1u);
}

TEST_F(GlesRendererTest, RenderToTextureSavesThePictureAndLeavesTheScreenAsItWas) {
    const SceneCase& busy = scenes()[0];
    auto scene = engine::Scene::create();
    busy.build(*scene);
    Surface screen = frame(*scene);

    engine::gles::GlesCapture capture(*renderer);
    const auto file = dir.path() / "share" / "Image_Save.png";
    ASSERT_TRUE(renderer->beginFrame(768, 1024));
    renderer->clear({0, 0, 0, 255});
    put(*scene, "white.png", 700, 950);  // drawn on screen after the capture, not in it
    scene->children().back()->setVisible(false);
    ASSERT_TRUE(capture.saveNodePng(*scene, 384, 512, file));
    scene->children().back()->setVisible(true);
    scene->visit(*renderer, engine::Affine::identity());
    renderer->endFrame();

    Surface saved = loadRgba(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->w, 384);
    ASSERT_EQ(saved->h, 512);
    // The half-size picture is the screen at half size: compare pixel centres away from edges.
    int far = 0;
    for (int y = 8; y < 512; y += 16)
        for (int x = 8; x < 384; x += 16) {
            const auto* p = static_cast<const std::uint8_t*>(saved->pixels) + y * saved->pitch + x * 4;
            const auto* q = static_cast<const std::uint8_t*>(screen->pixels) + (2 * y) * screen->pitch + (2 * x) * 4;
            for (int k = 0; k < 3; ++k) far += std::abs(p[k] - q[k]) > 40 ? 1 : 0;
        }
    EXPECT_LE(far, 6);
    // The frame went on in the default framebuffer at full size, with the sprite added after the capture.
    const std::vector<std::uint8_t> shown = gl->readPixels();
    const std::size_t at = (static_cast<std::size_t>(1024 - 950) * 768 + 700) * 4;
    EXPECT_EQ(shown[at], 255);
    EXPECT_EQ(shown[at + 1], 255);
    EXPECT_EQ(shown[at + 2], 255);
}

TEST_F(GlesRendererTest, SavingWithoutAFrameInAContextFailsWithAWarning) {
    auto scene = engine::Scene::create();
    engine::gles::GlesCapture capture(*renderer);
    EXPECT_FALSE(capture.saveNodePng(*scene, 64, 64, dir.path() / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.png"));
}

}  // namespace

TEST_F(GlesRendererTest, LetterboxedTheDesignKeepsItsShapeBetweenBarsAsTheSoftwareRendererDrawsIt) {
    engine.director().setViewFit(engine::ViewFit::Letterbox);
    auto scene = engine::Scene::create();
    put(*scene, "screen.png", 384, 512);
    put(*scene, "white.png", 0, 512);  // reaches beyond the design's left edge, onto where a bar is
    // A 768 x 512 output: the design at half its size on columns 192..575, black bars beside it.
    const auto file = dir.path() / "reference.png";
    ASSERT_TRUE(backend->saveNodePng(*scene, 768, 512, file));
    Surface expected = loadRgba(file);
    ASSERT_TRUE(expected);
    ASSERT_TRUE(renderer->beginFrame(768, 512));
    renderer->clear({0, 0, 0, 255});
    scene->visit(*renderer, engine::Affine::identity());
    renderer->endFrame();
    // The output is the framebuffer's lowest 512 rows: the last 512 of the picture read back top down.
    const std::vector<std::uint8_t> pixels = gl->readPixels();
    Surface got = makeSurface(768, 512);
    for (int y = 0; y < 512; ++y)
        std::memcpy(static_cast<std::uint8_t*>(got->pixels) + y * got->pitch, pixels.data() + (512 + y) * 768 * 4,
                    768 * 4);
    EXPECT_LT(differingShare(*got, *expected, 24), 0.005);
    for (int x : {10, 185, 580, 760}) {
        const auto* p = static_cast<const std::uint8_t*>(got->pixels) + 256 * got->pitch + x * 4;
        EXPECT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << "bar pixel " << x << " is drawn on";
    }
    const auto* inside = static_cast<const std::uint8_t*>(got->pixels) + 256 * got->pitch + 195 * 4;
    EXPECT_GT(inside[0], 200) << "the sprite at the design's left edge shows inside it";
}

TEST_F(GlesRendererTest, APictureWhollyOffTheOutputIsUploadedOnlyOnceItComesIntoView) {
    auto scene = engine::Scene::create();
    engine::Sprite* parked = put(*scene, "screen.png", 10000, 10000);  // a tool waiting off screen
    put(*scene, "white.png", -49, 512);                               // one pixel column still in view
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 1u);
    parked->setPosition(384, 512);
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 2u);
}

TEST_F(GlesRendererTest, AGlErrorInAFrameOfUploadsSendsItsPicturesAgainEachWithItsOwnCheck) {
    struct Warnings {
        std::vector<std::string> lines;
        int sink = engine::addLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view message) {
            if (level >= engine::LogLevel::Warning && tag == "GLES") lines.emplace_back(message);
        });
        ~Warnings() { engine::removeLogSink(sink); }
    } logged;
    std::vector<std::string>& warnings = logged.lines;
    auto scene = engine::Scene::create();
    scenes()[1].build(*scene);  // three pictures, drawn five times

    // The frame's uploads are read for errors once, at the end of the next frame (when the GPU has done
    // them); an error is blamed on none of them until each, sent again on its own, shows its own.
    ASSERT_TRUE(renderer->beginFrame(gl->width(), gl->height()));
    scene->visit(*renderer, engine::Affine::identity());
    glEnable(0x7fff);  // not a capability: sets GL_INVALID_ENUM
    renderer->endFrame();
    EXPECT_EQ(renderer->textures().size(), 3u);
    EXPECT_TRUE(warnings.empty()) << "read a frame late";
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 3u);
    EXPECT_EQ(renderer->textures().size(), 0u) << "the failed batch's textures are deleted";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("0x0500"), std::string::npos) << warnings[0];
    for (const char* picture : {"white.png", "halves.png", "updown.png"})
        EXPECT_NE(warnings[0].find(picture), std::string::npos) << warnings[0];

    Surface expected = reference(*scene);
    ASSERT_TRUE(expected);
    Surface got = frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 6u);
    EXPECT_EQ(warnings.size(), 1u) << "each upload on its own succeeded: no picture is blamed";
    EXPECT_LT(differingShare(*got, *expected, 24), 0.005);
    EXPECT_LT(differingShare(*got, *expected, 96), 0.0005);

    // Checked, they stay; a frame that uploads nothing reads no error.
    frame(*scene);
    glEnable(0x7fff);
    frame(*scene);
    EXPECT_EQ(renderer->textures().uploads(), 6u);
    EXPECT_EQ(renderer->textures().size(), 3u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << "left unread by frames without uploads";
}

// Room selection names the pictures of the room it shows; they are uploaded ahead at the ends of its frames
// and the room's first frame finds them uploaded. The hint ends with the scene it was meant for: what was
// uploaded for it and not drawn is let go of once its opening frames are over, and when the scene changes
// elsewhere (room selection left another way, a change while uploads were still under way) nothing stays.
TEST_F(GlesRendererTest, PicturesUploadedAheadServeTheRoomAndNoneOutlivesTheSceneTheyWereFor) {
    using engine::PrefetchUse;
    constexpr auto kOpening = engine::media::UploadsAhead::kOpeningFrames;
    const std::vector<std::string> roomPictures = {"white.png", "halves.png", "disc.png", "updown.png"};
    struct Case {
        const char* name;
        PrefetchUse use;
        bool uploadedBeforeLeaving;  // the card's frames run until everything is uploaded
        bool toTheRoom;              // else to a scene drawing none of the room's pictures
    };
    const Case cases[] = {
        {"room selection's hint, then the room", PrefetchUse::Soon, true, true},
        {"room selection's hint, then room selection left another way", PrefetchUse::Soon, true, false},
        {"the room's own hint as it is built, then the room", PrefetchUse::Now, false, true},
        {"a hint, and the scene changed before anything was uploaded", PrefetchUse::Now, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.reset();  // the old one lets go of the engine's hooks before the new one sets them
        renderer = std::make_unique<engine::gles::GlesRenderer>(engine);
        auto card = engine::Scene::create();
        put(*card, "screen.png", 384, 512);
        // The hint comes as the scene that gives it is built, before its first frame and its pass.
        engine.textures().prefetch(roomPictures, c.use);
        if (c.use == PrefetchUse::Soon) {
            frame(*card);
            engine.textures().removeUnused();
            EXPECT_TRUE(renderer->textures().holds("screen.png"));
        }
        if (c.uploadedBeforeLeaving) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!renderer->aheadDone() && std::chrono::steady_clock::now() < end) frame(*card);
            ASSERT_TRUE(renderer->aheadDone());
            EXPECT_EQ(renderer->textures().uploads(), 1 + roomPictures.size()) << "each once";
            for (const std::string& image : roomPictures) EXPECT_TRUE(renderer->textures().holds(image)) << image;
        }

        auto next = engine::Scene::create();
        if (c.toTheRoom) {
            put(*next, "white.png", 100, 100);
            put(*next, "halves.png", 300, 300);
        } else {
            put(*next, "screen.png", 384, 512);
        }
        const std::uint64_t uploadsAtEntry = renderer->textures().uploads();
        Surface got = frame(*next);
        engine.textures().removeUnused();  // the pass after the new scene's first frame
        if (c.uploadedBeforeLeaving && c.toTheRoom) {
            EXPECT_EQ(renderer->textures().uploads(), uploadsAtEntry) << "the room's first frame uploads nothing";
        }
        for (std::uint64_t k = 0; k <= kOpening; ++k) frame(*next);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!renderer->prefetcher().idle() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame(*next);

        // Only what the scene draws stays, uploaded or decoded.
        EXPECT_EQ(renderer->textures().size(), c.toTheRoom ? 2u : 1u);
        EXPECT_EQ(renderer->prefetcher().ready(), 0u);
        const std::uint64_t settled = renderer->textures().uploads();
        for (int k = 0; k < 5; ++k) frame(*next);
        EXPECT_EQ(renderer->textures().uploads(), settled) << "nothing more is uploaded for the hint";
        // Last: the headless capture takes the engine's hooks with it.
        Surface expected = reference(*next);
        ASSERT_TRUE(expected);
        EXPECT_LT(differingShare(*got, *expected, 24), 0.005) << "the scene's first frame";
    }
}

// A hint decodes only what is not uploaded already; a hint for now that finds most of its pictures uploaded
// (a room entered again, which did not draw the others the last time) decodes none of the rest.
TEST_F(GlesRendererTest, AHintDecodesOnlyWhatIsNotUploadedAndARoomEnteredAgainNothing) {
    struct Case {
        const char* name;
        std::vector<const char*> drawn;  // uploaded before the hint
        engine::PrefetchUse use;
        std::uint64_t decoded;  // of white, disc, halves and updown
    };
    const Case cases[] = {
        {"nothing uploaded", {}, engine::PrefetchUse::Now, 4},
        {"one uploaded", {"white.png"}, engine::PrefetchUse::Now, 3},
        {"most uploaded, for soon", {"white.png", "disc.png", "halves.png"}, engine::PrefetchUse::Soon, 1},
        {"most uploaded, for now: a room entered again", {"white.png", "disc.png"}, engine::PrefetchUse::Now, 0},
        {"all uploaded", {"white.png", "disc.png", "halves.png", "updown.png"}, engine::PrefetchUse::Now, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.reset();
        renderer = std::make_unique<engine::gles::GlesRenderer>(engine);
        auto scene = engine::Scene::create();
        for (const char* image : c.drawn) put(*scene, image, 300, 300);
        frame(*scene);
        engine.textures().prefetch({"white.png", "disc.png", "halves.png", "updown.png"}, c.use);
        EXPECT_EQ(renderer->prefetcher().counts().named, c.decoded);
        EXPECT_EQ(renderer->aheadDone(), c.decoded == 0);
    }
}

// A large picture is uploaded ahead a band of rows a frame (in a browser a whole 2x screen would be one long
// frame); drawn half way, the rest is sent at once; a scene change half way lets go of it. Each way the
// picture drawn is the one drawn without the hint.
TEST_F(GlesRendererTest, ALargePictureUploadedAheadGoesABandAFrameAndIsFinishedWhenDrawnHalfWay) {
    struct Case {
        const char* name;
        bool allBands;  // the card's frames run until it is whole
        bool drawn;     // the next scene draws it, else another picture
    };
    const Case cases[] = {
        {"every band sent on the card, then drawn", true, true},
        {"drawn half way", false, true},
        {"the scene changed half way", false, false},
    };
    auto room = engine::Scene::create();
    put(*room, "screen.png", 384, 512);
    auto other = engine::Scene::create();
    put(*other, "disc.png", 384, 512);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.reset();
        renderer = std::make_unique<engine::gles::GlesRenderer>(engine);
        auto card = engine::Scene::create();
        put(*card, "white.png", 100, 100);
        engine.textures().prefetch({"screen.png"}, engine::PrefetchUse::Soon);
        frame(*card);
        engine.textures().removeUnused();
        // Until its first band is sent: taken from the prefetcher, not uploaded whole.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (renderer->prefetcher().counts().taken == 0 && std::chrono::steady_clock::now() < end) frame(*card);
        ASSERT_EQ(renderer->prefetcher().counts().taken, 1u);
        EXPECT_FALSE(renderer->textures().holds("screen.png")) << "768 x 1024 is more than a frame's band";
        int bandFrames = 1;
        if (c.allBands) {
            while (!renderer->aheadDone() && bandFrames < 100) {
                frame(*card);
                ++bandFrames;
            }
            EXPECT_TRUE(renderer->textures().holds("screen.png"));
            EXPECT_GE(bandFrames, 3);
        }
        const std::uint64_t uploads = renderer->textures().uploads();
        Surface got = frame(c.drawn ? *room : *other);
        engine.textures().removeUnused();
        EXPECT_EQ(renderer->textures().uploads(), uploads + (c.drawn && !c.allBands ? 1u : 0u) + (c.drawn ? 0u : 1u));
        for (std::uint64_t k = 0; k <= engine::media::UploadsAhead::kOpeningFrames; ++k) frame(c.drawn ? *room : *other);
        EXPECT_EQ(renderer->textures().size(), 1u);
        EXPECT_EQ(renderer->textures().holds("screen.png"), c.drawn);
        Surface expected = reference(c.drawn ? *room : *other);  // last: the capture takes the engine's hooks
        ASSERT_TRUE(expected);
        EXPECT_LT(differingShare(*got, *expected, 24), 0.005);
    }
}
