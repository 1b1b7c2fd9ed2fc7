// The share screenshot drawn by the headless software renderer with the generated pack: the home screen
// as it is, without the play button and the settings panel items.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/screenshot.h"
#include "engine/headless/headless_backend.h"
#include "game/menus/HelloWorld.h"
#include "../shell/game_fixture.h"

namespace {

// Lets unique_ptr free SDL surfaces, so that early returns and failed assertions leak none.
struct Surface_Deleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, Surface_Deleter>;

// Gives null when the file cannot be loaded or converted. Converting to RGBA32 gives both pictures
// the same four bytes per pixel, whatever the PNGs hold, so whole pixels can be compared as
// numbers.
Surface Load_Rgba(const std::filesystem::path& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The pitch counts bytes per row and may include padding, so it is divided by 4 to step in pixels.
// This holds only for surfaces with four bytes per pixel, such as those from Load_Rgba.
std::uint32_t Pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

// A design-space box in picture pixels (origin top left), grown by `margin`.
SDL_Rect To_Pixels(const engine::Rect& box, int margin) {
    // The scene's y grows upwards and the picture's downwards, so the box's top edge gives the
    // first row. With margin 3, a box from y 915 to 995 starts at row 1024 - 995 - 3 = 26 and is
    // 80 + 6 = 86 rows high. The margin also takes up the fractions cut off by the casts.
    return {static_cast<int>(box.minX()) - margin, static_cast<int>(1024.0f - box.maxY()) - margin,
            static_cast<int>(box.size.width) + 2 * margin, static_cast<int>(box.size.height) + 2 * margin};
}

// The right and bottom edges are exclusive: a box at x 10 with width 5 covers 10 to 14.
bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The box of a node in the scene's space.
engine::Rect Scene_Box(const engine::Node& node) {
    const engine::Rect local{{0, 0}, node.contentSize()};
    return node.nodeToWorld().apply(local);
}

class Share_Pixels : public Game_Fixture {
protected:
    void SetUp() override {
        engine.files().addSearchPath(PAVRELO_PACK_DIR);
        backend = std::make_unique<engine::headless::HeadlessBackend>(engine);
    }
    // The backend goes last, so neither the engine's screenshotter nor a scene is left behind once
    // it is gone.
    void TearDown() override {
        engine.setScreenshotter(nullptr);
        engine.director().clear();
        backend.reset();
    }
    std::unique_ptr<engine::headless::HeadlessBackend> backend;
};

TEST_F(Share_Pixels, TheSavedPictureIsTheHomeScreenWithoutPlayButtonAndPanelItems) {
    if (!std::filesystem::exists(std::filesystem::path(PAVRELO_PACK_DIR) / "Home_Bg.png"))
        GTEST_SKIP() << "the asset pack has not been generated in " << PAVRELO_PACK_DIR;
    ASSERT_TRUE(Set_Start_Scene("HelloWorld", 1));
    launch();
    auto* home = layer<HelloWorld>();
    ASSERT_NE(home, nullptr);
    tap(90, 955);  // fold the panel out
    // Long enough for the items to arrive and be enabled; before that the share item would ignore
    // the tap.
    seconds(1.5);

    // The screen as it shows now, then the share picture taken in the very next frame's input step.
    const auto shown_file = dir / "shown.png";
    ASSERT_TRUE(engine::saveNodePng(*running(), 768, 1024, shown_file));
    // Measured before the tap, so the boxes belong to the layout that shown.png holds.
    SDL_Rect hidden[] = {To_Pixels(Scene_Box(*home->Play_Btn), 3), To_Pixels(Scene_Box(*home->Panel_Setting_Btn), 3),
                         To_Pixels(Scene_Box(*home->Panel_Sound_Btn), 3), To_Pixels(Scene_Box(*home->Panel_Share_Btn), 3)};
    // The point (30, 30) is in the item's own space and is converted, because the pack's pictures
    // set the layout here and the fixed points of the other home tests need not fit.
    tap(home->Panel_Share_Btn->convertToWorldSpace({30, 30}).x, home->Panel_Share_Btn->convertToWorldSpace({30, 30}).y);
    const auto shared_file = engine.files().writableDir() / "Image_Save.png";
    ASSERT_EQ(host.count("SaveImageAndroidJNI"), 1u);

    const Surface shown = Load_Rgba(shown_file), shared = Load_Rgba(shared_file);
    ASSERT_TRUE(shown && shared) << IMG_GetError();
    ASSERT_EQ(shared->w, 768);
    ASSERT_EQ(shared->h, 1024);
    int differing_outside = 0;
    int differing_inside[4] = {};
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 768; ++x) {
            const bool same = Pixel(*shown, x, y) == Pixel(*shared, x, y);
            bool in_any = false;
            // The loop does not stop at the first hit: a pixel where two boxes overlap counts for
            // both items.
            for (int k = 0; k < 4; ++k) {
                if (Inside(hidden[k], x, y)) {
                    in_any = true;
                    differing_inside[k] += same ? 0 : 1;
                }
            }
            if (!in_any && !same) ++differing_outside;
        }
    }
    EXPECT_EQ(differing_outside, 0) << "the rest of the home screen is in the picture as shown";
    // More than 50 changed pixels are asked for in each box, so a few stray ones cannot pass for a
    // missing item.
    for (int k = 0; k < 4; ++k) EXPECT_GT(differing_inside[k], 50) << "item " << k << " must be missing from the picture";
}

}  // namespace
