// The GLES renderer's savings: a scene drawn with them and with every picture drawn whole gives the same
// picture, but for the rounding of a trimmed quad's texture coordinates (a level or two on a few edge
// pixels), and the savings do leave things out.

#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/gles/gles_capture.h"
#include "engine/gles/gles_renderer.h"
#include "engine/headless/headless_backend.h"
#include "offscreen_gl.h"
#include "tests/support/savings_scenes.h"
#include "tests/support/temp_dir.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

TEST(GlesSavings, TheSavingsLeaveThePictureAsDrawingEverythingWhole) {
    testing_support::TempDir dir;
    engine::Engine engine;
    savings_scenes::writePictures(dir.path());
    std::filesystem::create_directories(dir.path() / "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.path() / "fonts" / "TestSans.ttf");
    engine.files().addSearchPath(dir.path());
    engine::headless::HeadlessBackend backend(engine);  // SDL libraries, text sizes
    std::string error;
    auto gl = test_support::OffscreenGl::create(768, 1024, &error);
    if (!gl) GTEST_SKIP() << "no offscreen GLES 2 context: " << error;
    auto renderer = std::make_unique<engine::gles::GlesRenderer>(engine);
    engine::gles::GlesCapture capture(*renderer);
    // Switches the savings before the frame begins and captures before it ends, so one renderer
    // draws both versions of a case under the same conditions.
    const auto draw = [&](const engine::Scene& scene, const savings_scenes::Case& c, bool savings) {
        renderer->setSavings(savings);
        EXPECT_TRUE(renderer->beginFrame(768, 1024));
        Surface picture(capture.capture(scene, c.width, c.height));
        renderer->endFrame();
        return picture;
    };
    for (const savings_scenes::Case& c : savings_scenes::cases()) {
        SCOPED_TRACE(c.name);
        // The fit belongs to the engine's director, not to the scene, so it is set again for each
        // case before anything is built or drawn.
        engine.director().setViewFit(c.fit);
        auto scene = engine::Scene::create();
        c.build(*scene);
        Surface whole = draw(*scene, c, false);
        // Taken as a copy between the two draws, so the second draw can't change the figures of
        // the first.
        const engine::gles::GlesRenderer::Counts everything = renderer->counts();
        Surface saved = draw(*scene, c, true);
        const engine::gles::GlesRenderer::Counts savings = renderer->counts();
        // Stops the test here if a capture gave null, since compare() dereferences both.
        ASSERT_TRUE(whole && saved);
        const savings_scenes::Difference d = savings_scenes::compare(*whole, *saved);
        EXPECT_LE(d.worst, 2) << d.pixels << " pixels differ";
        // Fewer than one pixel in 200 may differ: at 768 by 1024, 786432 / 200 gives 3932, so 3931
        // pass and 3932 fail. The cast comes first so that the product is computed as long.
        EXPECT_LT(d.pixels, static_cast<long>(c.width) * c.height / 200);
        EXPECT_LT(savings.pixels, everything.pixels) << "less is drawn";
        EXPECT_EQ(everything.leftOut, 0);
        // Compares two bools, so a case fails both when it leaves out nothing but should and when
        // it leaves out something but shouldn't.
        EXPECT_EQ(savings.leftOut > 0, c.leavesOut) << savings.leftOut << " left out";
    }
    // The renderer goes before the context it was created under. An early return keeps that order
    // too, as locals are destroyed in reverse.
    renderer.reset();
    gl.reset();
}

}  // namespace
