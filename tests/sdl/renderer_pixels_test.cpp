// The SDL renderer draws what the scene graph says: each case builds a small scene, draws it off screen
// and reads pixels at chosen spots. Every case runs on the software renderer (headless pictures) and, when
// the machine has one, on OpenGL through SDL's offscreen video driver, so both give the same picture.

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/label.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/screenshot.h"
#include "engine/core/sprite.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/scene_capture.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/sdl/sdl_renderer.h"
#include "sdl_test_support.h"
#include "tests/support/savings_scenes.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using sdltest::Surface;

constexpr Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255};

// Pictures of the cases, written as PNG files into the overlay directory.
void writeImages(const std::filesystem::path& dir) {
    auto save = [&](const char* name, int w, int h, const std::function<void(SDL_Surface*)>& paint) {
        Surface s = sdltest::makeSurface(w, h);
        paint(s.get());
        ASSERT_EQ(IMG_SavePNG(s.get(), (dir / name).c_str()), 0) << IMG_GetError();
    };
    save("white.png", 100, 100, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 100, 100, kWhite); });
    save("bar.png", 100, 20, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 100, 20, kWhite); });
    save("red_screen.png", 768, 1024, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 768, 1024, kRed); });
    // Left half red, right half blue.
    save("halves.png", 100, 100, [](SDL_Surface* s) {
        sdltest::fill(s, 0, 0, 50, 100, kRed);
        sdltest::fill(s, 50, 0, 50, 100, kBlue);
    });
    // Top half green, bottom half yellow.
    save("updown.png", 100, 100, [](SDL_Surface* s) {
        sdltest::fill(s, 0, 0, 100, 50, kGreen);
        sdltest::fill(s, 0, 50, 100, 50, kYellow);
    });
    // A whole screen in four colours: top left red, top right green, bottom left blue, bottom right white.
    save("quadrants.png", 768, 1024, [](SDL_Surface* s) {
        sdltest::fill(s, 0, 0, 384, 512, kRed);
        sdltest::fill(s, 384, 0, 384, 512, kGreen);
        sdltest::fill(s, 0, 512, 384, 512, kBlue);
        sdltest::fill(s, 384, 512, 384, 512, kWhite);
    });
}

// Where a picture is drawn: the headless software canvas, or OpenGL without a window on screen.
enum class Target { Software, OpenGl };

// An OpenGL renderer on a hidden window of SDL's offscreen video driver. The window and its SDL renderer
// live as long as the process: closing them unloads Mesa, whose own allocations would then show up as
// leaks of unknown origin. Each test gets its own SdlRenderer on it.
SDL_Renderer* offscreenGlRenderer() {
    static engine::sdl::SdlRuntime* keepSdl = new engine::sdl::SdlRuntime(0);  // SDL stays up until the end
    static SDL_Renderer* renderer = []() -> SDL_Renderer* {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr) return nullptr;
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }();
    (void)keepSdl;
    return renderer;
}

class OffscreenGl {
public:
    explicit OffscreenGl(engine::Engine& engine) {
        if (SDL_Renderer* sdl = offscreenGlRenderer()) {
            renderer_ = std::make_unique<engine::sdl::SdlRenderer>(sdl, engine);
            capture_ = std::make_unique<engine::sdl::SceneCapture>(*renderer_);
        }
    }
    bool ok() const { return capture_ != nullptr; }
    engine::sdl::SceneCapture& capture() { return *capture_; }
    engine::sdl::SdlRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    std::unique_ptr<engine::sdl::SceneCapture> capture_;
};

class RendererPixels : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        writeImages(dir.path());
        std::filesystem::create_directories(dir / "fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "fonts" / "TestSans.ttf");
        engine.files().addSearchPath(dir.path());
        engine.files().setWritableDir(dir / "data");
        backend = std::make_unique<engine::headless::HeadlessBackend>(engine);
        if (GetParam() == Target::OpenGl) {
            gl = std::make_unique<OffscreenGl>(engine);
            if (!gl->ok()) GTEST_SKIP() << "no OpenGL renderer on the offscreen video driver: " << SDL_GetError();
        }
    }
    void TearDown() override {
        gl.reset();
        backend.reset();
    }

    engine::sdl::SceneCapture& capture() { return gl ? gl->capture() : backend->canvas()->capture(); }
    engine::sdl::SdlRenderer& renderer() { return gl ? gl->renderer() : backend->canvas()->renderer(); }

    // Draws `scene` into a width x height picture and reads it back.
    Surface draw(const engine::Node& scene, int width = 768, int height = 1024) {
        const auto file = dir / "picture.png";
        if (!capture().saveNodePng(scene, width, height, file)) return nullptr;
        return sdltest::loadRgba(file);
    }

    sdltest::TempDir dir;
    engine::Engine engine;
    std::unique_ptr<engine::headless::HeadlessBackend> backend;
    std::unique_ptr<OffscreenGl> gl;
};

// A sprite of `image` at design point (x, y), added to `parent`.
engine::Sprite* put(engine::Node& parent, const char* image, float x, float y, int z = 0) {
    auto* s = parent.addChild(engine::Sprite::create(image), z);
    s->setPosition(x, y);
    return s;
}

struct Probe {
    int x, y;  // picture pixels, origin top left
    Color4B expected;
};

struct PixelCase {
    const char* name;
    std::function<void(engine::Scene&)> build;
    std::vector<Probe> probes;
    int width = 768, height = 1024;
    engine::ViewFit fit = engine::ViewFit::Stretch;
};

// With the default picture, design point (x, y) is pixel (x, 1024 - y).
const std::vector<PixelCase>& cases() {
    static const std::vector<PixelCase> table = {
        {"tint colours the image",
         [](engine::Scene& s) { put(s, "white.png", 200, 200)->setColor(Color3B{255, 0, 0}); },
         {{200, 824, kRed}, {300, 700, kBlack}}},
        {"opacity blends with what is below",
         [](engine::Scene& s) {
             put(s, "red_screen.png", 384, 512);
             put(s, "white.png", 400, 400)->setOpacity(128);
         },
         {{400, 624, {255, 128, 128, 255}}, {100, 100, kRed}}},
        {"anchor decides which point lands on the position",
         [](engine::Scene& s) { put(s, "white.png", 100, 100)->setAnchor({0, 0}); },
         {{105, 919, kWhite}, {195, 829, kWhite}, {95, 919, kBlack}, {205, 880, kBlack}, {150, 930, kBlack}}},
        {"rotation turns clockwise: the left half ends on top",
         [](engine::Scene& s) { put(s, "halves.png", 400, 500)->setRotation(90); },
         {{400, 524 - 30, kRed}, {400, 524 + 30, kBlue}}},
        {"flip x mirrors left and right",
         [](engine::Scene& s) { put(s, "halves.png", 400, 400)->setFlipX(true); },
         {{370, 624, kBlue}, {430, 624, kRed}}},
        {"flip y mirrors top and bottom",
         [](engine::Scene& s) { put(s, "updown.png", 400, 400)->setFlipY(true); },
         {{400, 624 - 30, kYellow}, {400, 624 + 30, kGreen}}},
        {"negative scale mirrors like a flip",
         [](engine::Scene& s) { put(s, "halves.png", 400, 400)->setScale(-1.0f, 1.0f); },
         {{370, 624, kBlue}, {430, 624, kRed}}},
        {"z-order first, then order of adding",
         [](engine::Scene& s) {
             put(s, "white.png", 300, 300, 1)->setColor(Color3B{255, 0, 0});  // red, z 1
             put(s, "white.png", 340, 300, 0)->setColor(Color3B{0, 0, 255});  // blue, z 0: below the red
             put(s, "white.png", 260, 300, 1)->setColor(Color3B{0, 255, 0});  // green, z 1, added later: on top
         },
         {{330, 724, kRed}, {380, 724, kBlue}, {290, 724, kGreen}}},
        {"the inverting blend turns what is below into its inverse",
         [](engine::Scene& s) {
             put(s, "red_screen.png", 384, 512);
             put(s, "white.png", 400, 400)->setBlend(engine::BlendFunc::invert());
         },
         {{400, 624, kCyan}, {300, 624, kRed}}},
        {"a whole-screen image turned half a turn keeps every quarter whole",
         [](engine::Scene& s) { put(s, "quadrants.png", 384, 512)->setRotation(180); },
         {{100, 100, kWhite}, {700, 100, kBlue}, {100, 900, kGreen}, {700, 900, kRed}, {380, 508, kWhite}}},
        {"a rotated child of a stretched parent is skewed with it",
         [](engine::Scene& s) {
             auto* parent = s.addChild(engine::Node::create());
             parent->setPosition(384, 512);
             parent->setScale(2.0f, 1.0f);
             // 100 x 20 turned upright (20 wide, 100 high), then twice as wide: 40 x 100.
             put(*parent, "bar.png", 0, 0)->setRotation(90);
         },
         {{384 + 15, 512 - 45, kWhite}, {384 - 15, 512 + 45, kWhite}, {384 + 25, 512, kBlack},
          {384, 512 - 55, kBlack}}},
        {"the design space is stretched over the picture, each axis its own factor",
         [](engine::Scene& s) { put(s, "white.png", 384, 512); },
         // 768 x 512: the 100 x 100 image covers 100 x 50 pixels around (384, 256).
         {{384 + 45, 256 + 20, kWhite}, {384 + 45, 256 + 30, kBlack}, {384 + 55, 256, kBlack}},
         768, 512},
        {"letterboxed, the design keeps its shape between black bars that nothing is drawn on",
         [](engine::Scene& s) {
             put(s, "red_screen.png", 384, 512);
             put(s, "white.png", 0, 512);  // reaches 50 design points beyond the left edge
         },
         // 768 x 512: the design is drawn at half its size on pixels 192..575.
         {{100, 256, kBlack}, {185, 256, kBlack}, {195, 256, kWhite}, {230, 256, kRed}, {570, 256, kRed},
          {580, 256, kBlack}},
         768, 512, engine::ViewFit::Letterbox},
    };
    return table;
}

TEST_P(RendererPixels, DrawsEveryNodePropertyAtTheRightPixels) {
    for (const PixelCase& c : cases()) {
        SCOPED_TRACE(c.name);
        engine.director().setViewFit(c.fit);
        auto scene = engine::Scene::create();
        c.build(*scene);
        Surface picture = draw(*scene, c.width, c.height);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->w, c.width);
        ASSERT_EQ(picture->h, c.height);
        for (const Probe& p : c.probes) {
            const Color4B got = sdltest::pixel(*picture, p.x, p.y);
            EXPECT_TRUE(sdltest::near(got, p.expected, 4))
                << "at (" << p.x << ", " << p.y << "): " << sdltest::str(got) << ", expected "
                << sdltest::str(p.expected);
            EXPECT_EQ(got.a, 255) << "pictures are opaque";
        }
    }
}

TEST_P(RendererPixels, ParticlesDrawAtTheEmitterInTheirColour) {
    engine::ParticleConfig config;
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.life = 100;
    config.startSize = config.endSize = 60;
    config.startColor = config.endColor = engine::Color4F{0, 0, 1, 1};
    config.blend = engine::BlendFunc::normal();
    auto scene = engine::Scene::create();
    auto* system = scene->addChild(std::make_unique<engine::ParticleSystem>(config));
    system->setPosition(300, 300);
    scene->tick(0.05, 1);
    ASSERT_EQ(system->particles().size(), 1u);
    Surface picture = draw(*scene);
    ASSERT_TRUE(picture);
    // The soft dot is full at its centre and fades out towards its edge.
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 300, 724), kBlue, 12))
        << sdltest::str(sdltest::pixel(*picture, 300, 724));
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 340, 724), kBlack, 0));
}

TEST_P(RendererPixels, LabelsShowTheirTextInTheirColourInsideTheirBox) {
    auto scene = engine::Scene::create();
    auto* label = scene->addChild(engine::Label::create("HHHH", "TestSans", 80));
    label->setPosition(384, 512);
    label->setColor(Color3B{0, 255, 0});
    const engine::Size size = label->contentSize();
    ASSERT_GT(size.width, 100.0f) << "measured with the real font, not the stand-in";
    Surface picture = draw(*scene);
    ASSERT_TRUE(picture);
    int green = 0, outside = 0;
    for (int y = 0; y < 1024; y += 2)
        for (int x = 0; x < 768; x += 2) {
            const Color4B c = sdltest::pixel(*picture, x, y);
            if (c.g < 128) continue;
            const bool inBox = std::abs(x - 384) <= size.width / 2 + 2 && std::abs(y - 512) <= size.height / 2 + 2;
            (inBox ? green : outside)++;
            EXPECT_LT(c.r, 40) << "text in its own colour";
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(outside, 0);
}

TEST_P(RendererPixels, AMissingImageIsReportedOnceAndDrawnAsAPlaceholder) {
    std::vector<std::string> missing;
    engine.setMissingAssetListener([&](std::string_view f) { missing.emplace_back(f); });
    auto scene = engine::Scene::create();
    put(*scene, "nowhere.png", 200, 200);
    put(*scene, "nowhere.png", 500, 200);
    Surface picture = draw(*scene);
    ASSERT_TRUE(picture);
    EXPECT_EQ(missing, std::vector<std::string>{"nowhere.png"});
    EXPECT_NE(sdltest::str(sdltest::pixel(*picture, 200, 824)), sdltest::str(kBlack)) << "something is drawn";
}

TEST_P(RendererPixels, RemovingUnusedTexturesKeepsOnlyThoseOfTheLastFrame) {
    auto both = engine::Scene::create();
    put(*both, "white.png", 100, 100);
    put(*both, "halves.png", 300, 100);
    auto one = engine::Scene::create();
    put(*one, "white.png", 100, 100);
    ASSERT_TRUE(draw(*both));
    EXPECT_EQ(renderer().textures().size(), 2u);
    ASSERT_TRUE(draw(*one));
    engine.textures().removeUnused();
    EXPECT_EQ(renderer().textures().size(), 1u);
    // A dropped texture is simply loaded again when it is drawn.
    Surface picture = draw(*both);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 280, 924), kRed, 4));
}

TEST_P(RendererPixels, ShowBoxesOutlinesEachNodesBoundingBox) {
    auto scene = engine::Scene::create();
    put(*scene, "white.png", 400, 400)->setColor(Color3B{0, 0, 0});  // black on black: only the outline shows
    capture().setShowBoxes(true);
    Surface picture = draw(*scene);
    capture().setShowBoxes(false);
    ASSERT_TRUE(picture);
    // The box runs from (350, 350) to (450, 450) in design points: pixels x 350..450, y 574..674.
    EXPECT_FALSE(sdltest::near(sdltest::pixel(*picture, 400, 574), kBlack, 10)) << "top edge";
    EXPECT_FALSE(sdltest::near(sdltest::pixel(*picture, 350, 624), kBlack, 10)) << "left edge";
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 400, 624), kBlack, 0)) << "inside stays as drawn";
}

// Room selection names the room's pictures: they are decoded on workers and uploaded at the ends of its
// frames, so the room's first frame decodes and uploads none of them, and draws the very pixels it draws
// without the hint.
TEST_P(RendererPixels, PicturesUploadedAheadLeaveTheRoomNothingToLoad) {
    const std::vector<std::string> pictures = {"halves.png", "updown.png", "bar.png"};
    auto card = engine::Scene::create();
    put(*card, "white.png", 100, 100);
    auto room = engine::Scene::create();
    put(*room, "white.png", 384, 512)->setScale(3.0f);  // drawn by both
    put(*room, "halves.png", 300, 100);
    put(*room, "updown.png", 500, 700)->setRotation(30);
    Surface plain = draw(*room);
    renderer().dropAll();

    engine.textures().prefetch(pictures, engine::PrefetchUse::Soon);
    ASSERT_TRUE(draw(*card));
    engine.textures().removeUnused();  // room selection's own first frame
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!renderer().aheadDone() && std::chrono::steady_clock::now() < end) ASSERT_TRUE(draw(*card));
    ASSERT_TRUE(renderer().aheadDone());
    for (const std::string& image : pictures) EXPECT_TRUE(renderer().textures().holds(image)) << image;
    const auto counts = renderer().prefetcher().counts();
    EXPECT_EQ(counts.taken, pictures.size());

    Surface ahead = draw(*room);
    engine.textures().removeUnused();
    EXPECT_EQ(renderer().prefetcher().counts(), counts) << "nothing decoded at entry";
    ASSERT_TRUE(plain && ahead);
    EXPECT_EQ(savings_scenes::compare(*plain, *ahead).worst, 0);
    // bar.png was named but not drawn: let go of once the room's opening frames are over.
    for (std::uint64_t k = 0; k <= engine::media::UploadsAhead::kOpeningFrames; ++k) ASSERT_TRUE(draw(*room));
    EXPECT_FALSE(renderer().textures().holds("bar.png"));
    EXPECT_TRUE(renderer().textures().holds("halves.png"));
}

// Each case draws one scene with the savings and without them: the pictures must be the same, pixel for
// pixel on the software renderer (the headless player's); over OpenGL, a trimmed quad's texture
// coordinates are worked out from other corners and may round a level or two apart.
TEST_P(RendererPixels, SavingsLeaveEveryPixelAsDrawingEverythingWhole) {
    savings_scenes::writePictures(dir.path());
    const int tolerance = GetParam() == Target::Software ? 0 : 2;
    for (const savings_scenes::Case& c : savings_scenes::cases()) {
        SCOPED_TRACE(c.name);
        engine.director().setViewFit(c.fit);
        auto scene = engine::Scene::create();
        c.build(*scene);
        renderer().setSavings(false);
        Surface whole = draw(*scene, c.width, c.height);
        const engine::sdl::SdlRenderer::Counts everything = renderer().counts();
        renderer().setSavings(true);
        Surface saved = draw(*scene, c.width, c.height);
        const engine::sdl::SdlRenderer::Counts savings = renderer().counts();
        ASSERT_TRUE(whole && saved);
        const savings_scenes::Difference d = savings_scenes::compare(*whole, *saved);
        EXPECT_LE(d.worst, tolerance) << d.pixels << " pixels differ";
        EXPECT_LT(savings.pixels, everything.pixels) << "less is drawn";
        EXPECT_EQ(everything.leftOut, 0);
        EXPECT_EQ(savings.leftOut > 0, c.leavesOut) << savings.leftOut << " left out";
    }
    engine.director().setViewFit(engine::ViewFit::Stretch);
}

INSTANTIATE_TEST_SUITE_P(Renderers, RendererPixels, ::testing::Values(Target::Software, Target::OpenGl),
                         [](const auto& info) { return info.param == Target::Software ? "Software" : "OpenGl"; });

// Saving through the engine: the running scene at the view's size, files written whole, clear failures.
class ScreenshotSaving : public ::testing::Test {
protected:
    void SetUp() override {
        writeImages(dir.path());
        engine.files().addSearchPath(dir.path());
        logSink = engine::addLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(tag);
        });
    }
    void TearDown() override { engine::removeLogSink(logSink); }

    sdltest::TempDir dir;
    engine::Engine engine;
    std::vector<std::string> warnings;
    int logSink = 0;
};

TEST_F(ScreenshotSaving, WithoutABackendSavingFailsWithAWarning) {
    auto scene = engine::Scene::create();
    EXPECT_FALSE(engine::saveNodePng(*scene, 768, 1024, dir / "a.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
    EXPECT_EQ(warnings, std::vector<std::string>{"Screenshot"});
}

TEST_F(ScreenshotSaving, CreatesMissingDirectoriesAndLeavesNoPartialFileOnFailure) {
    engine::headless::HeadlessBackend backend(engine);
    auto scene = engine::Scene::create();
    put(*scene, "white.png", 384, 512);
    const auto nested = dir / "shots" / "today" / "home.png";
    ASSERT_TRUE(engine::saveNodePng(*scene, 768, 1024, nested));
    Surface picture = sdltest::loadRgba(nested);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 384, 512), kWhite, 0));
    EXPECT_FALSE(std::filesystem::exists(nested.string() + ".part"));

    // A directory stands where the file should go: nothing is written, one warning says so.
    std::filesystem::create_directories(dir / "taken.png");
    EXPECT_FALSE(engine::saveNodePng(*scene, 768, 1024, dir / "taken.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.png.part"));
    EXPECT_EQ(warnings, std::vector<std::string>{"Screenshot"});
    EXPECT_FALSE(engine::saveNodePng(*scene, 0, 1024, dir / "empty.png"));
    engine.setScreenshotter(nullptr);
}

TEST_F(ScreenshotSaving, AFullDiskFailsTheSaveInsteadOfLeavingACutPicture) {
    engine::headless::HeadlessBackend backend(engine);
    auto scene = engine::Scene::create();
    put(*scene, "white.png", 384, 512);
    // The picture's temporary file lands on a device that is always full; the encoder's buffered writes
    // only reach it when the file is closed.
    const auto file = dir / "full.png";
    std::filesystem::create_symlink("/dev/full", file.string() + ".part");
    EXPECT_FALSE(engine::saveNodePng(*scene, 8, 8, file));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file))) << "nothing stands as the picture";
    EXPECT_EQ(warnings, std::vector<std::string>{"Screenshot"});
    engine.setScreenshotter(nullptr);
}

TEST_F(ScreenshotSaving, AParticleFileAtEveryLimitIsDrawnAtBoundedCost) {
    engine::headless::HeadlessBackend backend(engine);
    auto scene = engine::Scene::create();
    // 100,000 particles of size 300 that live 1,000 s: each value accepted on its own.
    engine::ParticleConfig config;
    config.maxParticles = 100000;
    config.emissionRate = 1e9f;
    config.life = 1000.0f;
    config.duration = -1.0;
    config.startSize = config.endSize = 300.0f;
    config.sourcePositionVar = {384, 512};
    auto* system = scene->addChild(std::make_unique<engine::ParticleSystem>(config));
    system->setPosition(384, 512);
    scene->tick(1.0 / 60.0, 1);
    ASSERT_EQ(system->particles().size(), 100000u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(engine::saveNodePng(*scene, 768, 1024, dir / "particles.png"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    engine.setScreenshotter(nullptr);
}

TEST_F(ScreenshotSaving, AQuadFarLargerThanThePictureIsDrawnAtBoundedCost) {
    engine::headless::HeadlessBackend backend(engine);
    auto scene = engine::Scene::create();
    // A picture that claims ten million pixels a side, rotated (drawn as geometry) and not (a blit).
    for (float rotation : {0.0f, 30.0f}) {
        engine::Sprite* s = put(*scene, "white.png", 384, 512);
        s->setScale(1e5f);
        s->setRotation(rotation);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(engine::saveNodePng(*scene, 768, 1024, dir / "huge.png"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    Surface picture = sdltest::loadRgba(dir / "huge.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(sdltest::near(sdltest::pixel(*picture, 384, 512), kWhite, 0)) << "what is on the picture is drawn";
    engine.setScreenshotter(nullptr);
}

}  // namespace
