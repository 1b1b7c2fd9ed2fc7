// The same play at one and at two pixels a design unit: a 1536 x 2048 window draws the 2x twins of the
// pictures, and nothing the game does or reports changes with it.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "scenario.h"

namespace {

// A seeded script of taps, drags, holds, back keys and dumps over the whole window, its pixel coordinates
// multiplied by `k`.
std::string randomScript(std::uint32_t seed, int k) {
    std::mt19937 rng(seed);
    auto x = [&] { return std::to_string(static_cast<int>(rng() % 768) * k); };
    auto y = [&] { return std::to_string(static_cast<int>(rng() % 1024) * k); };
    std::ostringstream s;
    s << "wait 0.5\n";
    for (int i = 0; i < 120; ++i) {
        const unsigned r = rng() % 100;
        if (r < 40) {
            s << "tap " << x() << " " << y() << "\n";
        } else if (r < 70) {
            s << "drag " << x() << " " << y() << " " << x() << " " << y() << " 0." << 1 + rng() % 9 << "\n";
        } else if (r < 80) {
            const std::string px = x(), py = y();
            s << "down " << px << " " << py << "\nwait 1.2\nup " << px << " " << py << "\n";
        } else if (r < 83) {
            s << "back\n";
        } else if (r < 87) {
            s << "dump\n";
        } else if (r < 90) {
            s << "screenshot shot.png\n";  // drawn at the window's size, from the twins at twice the pixels
        } else {
            s << "wait 0." << rng() % 10 << "\n";
        }
    }
    s << "dump\nquit\n";
    return s.str();
}

std::vector<std::string> traceLines(const scenario::Result& r) {
    std::vector<std::string> lines;
    std::istringstream in(scenario::readWholeFile(r.dir->path() / "trace.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Density, EveryRoomPlaysTheSameAtOneAndTwoPixelsADesignUnit) {
    struct Case {
        const char* scene;
        const char* patient;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"HelloWorld", "1", 11},   {"Character_Selection", "2", 12}, {"Hospital_View", "1", 13},
        {"Hospital_View", "3", 14}, {"Dentist_View", "2", 15},       {"Stomuch_View", "4", 16},
        {"Blood_Pressure", "3", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        scenario::Options one, two;
        one.seed = two.seed = c.seed;
        one.args = {"--scene", c.scene, "--patient", c.patient, "--window", "768x1024"};
        two.args = {"--scene", c.scene, "--patient", c.patient, "--window", "1536x2048"};
        const scenario::Result a = scenario::run(randomScript(c.seed, 1), one);
        const scenario::Result b = scenario::run(randomScript(c.seed, 2), two);
        ASSERT_EQ(a.exitStatus, 0) << a.describe();
        ASSERT_EQ(b.exitStatus, 0) << b.describe();
        const auto la = traceLines(a), lb = traceLines(b);
        EXPECT_GT(a.count("dump"), 1u);
        ASSERT_EQ(la.size(), lb.size());
        for (std::size_t i = 0; i < la.size(); ++i) ASSERT_EQ(la[i], lb[i]) << "trace line " << i + 1;
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const std::filesystem::path& file) {
    Surface raw(IMG_Load(file.c_str()));
    return Surface(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

// Share of the pixels of rows [y0, y1) whose colour is more than 24 levels from the other picture's, which
// has `k` times fewer pixels a side (each of its pixels stands for k x k).
double differingShare(const SDL_Surface& shot, const SDL_Surface& picture, int k, int y0, int y1) {
    long differing = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < shot.w; ++x, ++all) {
            const auto* p = static_cast<const std::uint8_t*>(shot.pixels) + y * shot.pitch + x * 4;
            const auto* q = static_cast<const std::uint8_t*>(picture.pixels) + (y / k) * picture.pitch + (x / k) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > 24) {
                    ++differing;
                    break;
                }
        }
    return static_cast<double>(differing) / static_cast<double>(all);
}

TEST(Density, AScreenshotAtTwiceThePixelsShowsTheTwinsPixelForPixel) {
    scenario::Options options;
    options.args = {"--window", "1536x2048", "--strict-assets"};
    const scenario::Result r = scenario::run("wait 0.2\nscreenshot big.png\nquit\n", options);
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    const Surface shot = loadRgba(r.dir->path() / "big.png");
    const std::filesystem::path pack = PAVRELO_PACK_DIR;
    const Surface twin = loadRgba(pack / "2x" / "splash_quennet_portarit.png");
    const Surface picture = loadRgba(pack / "splash_quennet_portarit.png");
    ASSERT_TRUE(shot && twin && picture);
    ASSERT_EQ(shot->w, 1536);
    ASSERT_EQ(shot->h, 2048);
    // The splash's upper half is its background picture alone: drawn from the twin it matches the twin's
    // pixels, where the enlarged picture would differ along every outline.
    EXPECT_LT(differingShare(*shot, *twin, 1, 0, 1000), 0.001);
    EXPECT_GT(differingShare(*shot, *picture, 2, 0, 1000), 3 * differingShare(*shot, *twin, 1, 0, 1000) + 0.001);
    IMG_Quit();
}

}  // namespace
