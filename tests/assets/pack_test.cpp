// The generated asset pack: every name the game uses resolves and decodes, pictures keep the sizes their
// recipes promise, and the sizes and pixels that the game's hit tests and tints depend on hold.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/particle_config.h"

namespace fs = std::filesystem;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Rgba {
    int r, g, b, a;
};

double luma(Rgba c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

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

std::vector<std::string> split(const std::string& line, char sep) {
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

    engine::Files files_;
};

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

std::string ext(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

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

TEST_F(AssetPack, NeighbouringButtonsNeverShareATouch) {
    // Shelf pages of the hospital (x, y of each button) with the two page buttons at y 225.
    const std::vector<std::vector<std::pair<const char*, std::pair<double, double>>>> pages = {
        {{"X-Ray_Btn.png", {130, 65}}, {"Stethoscope_Btn.png", {400, 90}}, {"BloodPressor_Btn.png", {630, 75}}},
        {{"Shock_Btn.png", {130, 90}}, {"Energy_Bottle_Btn.png", {400, 90}}, {"Thermometer_Btn.png", {630, 90}}},
        {{"Plucker_Btn.png", {130, 75}}, {"Take_Blood_Btn.png", {400, 90}}, {"Cotton_Btn.png", {630, 75}}},
        {{"Bandages_Btn.png", {130, 75}}, {"Eye_Drop_Btn.png", {400, 90}}, {"Injection_Btn.png", {630, 75}}},
        {{"Plaster_Btn.png", {100, 90}}, {"Tisue_Btn.png", {300, 90}}, {"Pills_Btn.png", {500, 90}},
         {"Sirup_Bottle_Btn.png", {700, 90}}},
    };
    for (const auto& page : pages) {
        std::vector<std::pair<std::string, Box>> boxes{{"Menu_Previous.png", box("Menu_Previous.png", 40, 225)},
                                                       {"Menu_Next.png", box("Menu_Next.png", 728, 225)}};
        for (const auto& [name, at] : page) boxes.push_back({name, box(name, at.first, at.second)});
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
    // Dentist shelf tools, and the two water tools' touch areas (the saver's turned 90 degrees).
    std::vector<std::pair<std::string, Box>> dentist;
    const std::pair<const char*, double> shelf[] = {{"Tooth Brush1.png", 50}, {"Germs Remover.png", 150},
                                                    {"Green Mark Brush.png", 240}, {"Tooth_Cutter1.png", 355},
                                                    {"Yellow_Mark_Remover.png", 470}, {"Black Mark Drill.png", 585},
                                                    {"Tooth Joiner.png", 700}};
    for (const auto& [name, x] : shelf) dentist.push_back({name, box(name, x, 130)});
    dentist.push_back({"shower area", box("Color_Bottle_Color.png", 32, 387)});
    Picture area = picture("Color_Bottle_Color.png");
    ASSERT_TRUE(area.ok());
    dentist.push_back({"saver area", Box{705 - area.h() / 2.0, 332 - area.w() / 2.0, 705 + area.h() / 2.0, 332 + area.w() / 2.0}});
    EXPECT_TRUE(overlapping(dentist).empty()) << join(overlapping(dentist));
    // Patient selection buttons; the level-complete stars; the rotation controls.
    std::vector<std::pair<std::string, Box>> patients{{"Santa1", box("Santa1.png", 200, 650)},
                                                      {"Boy2", box("Boy2_Char1.png", 550, 650)},
                                                      {"Girl", box("Girl1.png", 200, 300)},
                                                      {"Boy1", box("Boy1_Char1.png", 550, 300)}};
    EXPECT_TRUE(overlapping(patients).empty()) << join(overlapping(patients));
    std::vector<std::pair<std::string, Box>> stars{{"star 1", box("LVL_Star.png", 270, 390)},
                                                   {"star 2", box("LVL_Star.png", 385, 390)},
                                                   {"star 3", box("LVL_Star.png", 500, 390)},
                                                   {"rotate left", box("Left_Rotate.png", 730, 400)},
                                                   {"rotate right", box("Right_Rotate.png", 730, 300)}};
    EXPECT_TRUE(overlapping(stars).empty()) << join(overlapping(stars));
}

TEST_F(AssetPack, ColourPickerThumbnailsStayApartAndClearOfTheCloseButton) {
    struct Grid {
        const char* pattern;
        int count;
        std::vector<double> rows;
    };
    const Grid grids[] = {{"EnergyBottle%d_Color.png", 12, {800, 500, 200}},
                          {"InjectionColor%d_Thumb.png", 12, {800, 500, 200}},
                          {"Bandaid_Color_Thumb%d.png", 20, {860, 680, 500, 320, 140}},
                          {"Plaster_Color_Thumb%d.png", 20, {860, 680, 500, 320, 140}}};
    const double cols[] = {100, 290, 480, 670};
    for (const Grid& g : grids) {
        std::vector<std::pair<std::string, Box>> boxes{{"close.png", box("close.png", 720, 35)}};
        for (int n = 1; n <= g.count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, g.pattern, n);
            boxes.push_back({name, box(name, cols[(n - 1) % 4], g.rows[(n - 1) / 4])});
        }
        EXPECT_TRUE(overlapping(boxes).empty()) << join(overlapping(boxes));
    }
}

bool hasColour(const Picture& p, Rgba want, int tolerance) {
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            Rgba c = p.at(x, y);
            if (c.a == 255 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                std::abs(c.b - want.b) <= tolerance)
                return true;
        }
    return false;
}

TEST_F(AssetPack, ThumbnailsShowTheColourTheirChoiceApplies) {
    const Rgba drink[] = {{187, 33, 46}, {250, 167, 26}, {238, 56, 55}, {169, 207, 56}, {133, 80, 167}, {254, 194, 76},
                          {157, 43, 45}, {160, 53, 92},  {253, 230, 100}, {220, 60, 25}, {209, 198, 4}, {251, 186, 61}};
    const Rgba plaster[] = {{245, 168, 51}, {62, 224, 38},  {222, 41, 37},  {245, 235, 51}, {222, 37, 146},
                            {170, 221, 36}, {254, 126, 41}, {40, 187, 228}, {38, 223, 207}, {181, 39, 217},
                            {213, 205, 29}, {146, 146, 146}, {233, 149, 43}, {43, 132, 253}, {75, 220, 159},
                            {227, 147, 40}, {242, 42, 122}, {227, 46, 42},  {230, 229, 58}, {225, 54, 136}};
    std::vector<std::string> wrong;
    for (int n = 1; n <= 12; ++n) {
        for (const char* pattern : {"EnergyBottle%d_Color.png", "InjectionColor%d_Thumb.png"}) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            if (!hasColour(picture(name), drink[n - 1], 3)) wrong.push_back(name);
        }
    }
    for (int n = 1; n <= 20; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Plaster_Color_Thumb%d.png", n);
        if (!hasColour(picture(name), plaster[n - 1], 3)) wrong.push_back(name);
    }
    EXPECT_TRUE(wrong.empty()) << "thumbnails without their table colour:" << join(wrong);
}

TEST_F(AssetPack, FrameSequencesChangeFromFrameToFrame) {
    struct Sequence {
        const char* pattern;
        int first, last;
    };
    const Sequence sequences[] = {
        {"Tv_Screen%d_Anim.png", 1, 29},       {"water_ani%d.png", 1, 26},          {"TakeBlood%d_Animation.png", 1, 18},
        {"Energy_Bottle%d_Animation.png", 1, 9}, {"Tounge%d.png", 1, 9},            {"greengerms (%d).png", 2, 20},
        {"bluegerms (%d).png", 2, 20},         {"pinkgerms (%d).png", 2, 20},       {"Home_Light%d.png", 1, 3},
        {"Boy1_Eye%d_Close.png", 0, 3},        {"Santa_Eye%d_Close.png", 0, 3},     {"LVL_Char%d_Animation1.png", 1, 4},
        {"Stomuch_Heart%d.png", 1, 2},         {"Shock_Electric_Light%d.png", 0, 1}, {"Character%d_cry_eye1_ipad.png", 1, 4},
    };
    std::vector<std::string> still;
    for (const Sequence& s : sequences) {
        for (int k = s.first; k < s.last; ++k) {
            char a[64], b[64];
            std::snprintf(a, sizeof a, s.pattern, k);
            std::snprintf(b, sizeof b, s.pattern, k + 1);
            Picture pa = picture(a), pb = picture(b);
            if (!pa.ok() || !pb.ok() || pa.samePixels(pb)) still.push_back(std::string(a) + " = " + b);
        }
    }
    for (int n = 1; n <= 4; ++n) {
        char a[64], b[64];
        std::snprintf(a, sizeof a, "LVL_Char%d_Animation1.png", n);
        std::snprintf(b, sizeof b, "LVL_Char%d_Animation2.png", n);
        if (picture(a).samePixels(picture(b))) still.push_back(std::string(a) + " = " + b);
    }
    EXPECT_TRUE(still.empty()) << "frames that do not move:" << join(still);
}

TEST_F(AssetPack, StomachOverlayCoversTheScreenWithItsSpotOverTheFinder) {
    Picture hider = picture("Stomuch_Black_Hider.png");
    ASSERT_TRUE(hider.ok());
    // Drawn at scale 1.5 centred on the finger, anywhere on the 768 x 1024 screen.
    EXPECT_GE(hider.w() * 1.5 / 2, 768.0);
    EXPECT_GE(hider.h() * 1.5 / 2, 1024.0);
    EXPECT_EQ(hider.at(hider.w() / 2, hider.h() / 2).a, 0) << "the see-through spot is at the centre";
    // Outside the spot it is dark and nearly opaque, so that the cavities stay dim, yet lets the stomach's
    // shape show through faintly.
    for (auto [x, y] : {std::pair{0, 0}, {hider.w() - 1, 0}, {0, hider.h() - 1}, {hider.w() - 1, hider.h() - 1}}) {
        EXPECT_GE(hider.at(x, y).a, 200);
        EXPECT_LE(hider.at(x, y).a, 245);
        EXPECT_LT(luma(hider.at(x, y)), 40);
    }
    // The spot, scaled, spans about the finder's width, so what the finder finds is what the player sees.
    int x = hider.w() / 2;
    while (x < hider.w() && hider.at(x, hider.h() / 2).a < 128) ++x;
    double spotRadius = (x - hider.w() / 2) * 1.5;
    Picture finder = picture("Stomuch_Cavities_Finder.png");
    ASSERT_TRUE(finder.ok());
    EXPECT_NEAR(spotRadius, finder.w() / 2.0, 12.0);
}

TEST_F(AssetPack, CavitiesFillTheirPicturesAndShowInTheSpot) {
    // The finder finds a cavity when their boxes meet; a cavity drawn small inside its box would be found
    // while hardly seen. Each cavity's drawing spans most of its box, and is big next to the spot.
    Picture finder = picture("Stomuch_Cavities_Finder.png");
    ASSERT_TRUE(finder.ok());
    std::vector<std::string> small;
    for (int k = 1; k <= 8; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "Stomuch_Cavities_%d.png", k);
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        int x0 = p.w(), x1 = -1, y0 = p.h(), y1 = -1;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x)
                if (p.at(x, y).a > 128) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 - x0 + 1 < p.w() * 0.88 || y1 - y0 + 1 < p.h() * 0.88 || p.w() < finder.w() * 0.45)
            small.push_back(std::string(name) + " " + std::to_string(x1 - x0 + 1) + " x " + std::to_string(y1 - y0 + 1));
    }
    EXPECT_TRUE(small.empty()) << "cavities drawn small:" << join(small);
}

TEST_F(AssetPack, BlendedXRayPicturesAreOpaqueEverywhere) {
    // Drawn with (one minus destination colour, zero): a transparent pixel would blacken the room.
    for (const char* name : {"XRay_Blend_Blue.png", "111111111.png"}) {
        Picture p = picture(name);
        ASSERT_TRUE(p.ok()) << name;
        int minAlpha = 255;
        for (int y = 0; y < p.h(); ++y)
            for (int x = 0; x < p.w(); ++x) minAlpha = std::min(minAlpha, p.at(x, y).a);
        EXPECT_EQ(minAlpha, 255) << name;
    }
}

TEST_F(AssetPack, ToolsReachTheirWorkingPoints) {
    // The plucker hangs from the finger by its top edge; its tips must be drawn down at the hit point
    // 270 below. The blood syringe's needle point is (-130, +175) from its bottom-right anchor.
    std::vector<std::string> short_;
    for (const char* plucker : {"Plucker_Craker_Remover1.png", "Plucker_Craker_Remover2.png"}) {
        Picture p = picture(plucker);
        ASSERT_TRUE(p.ok()) << plucker;
        bool covered = false;
        for (int y = std::max(0, 270 - 8); y <= std::min(p.h() - 1, 270 + 8) && !covered; ++y)
            for (int x = 0; x < p.w() && !covered; ++x) covered = p.at(x, y).a > 128;
        if (!covered) short_.push_back(plucker);
    }
    Picture syringe = picture("TakeBlood1_Animation.png");
    ASSERT_TRUE(syringe.ok());
    int nx = syringe.w() - 130, ny = syringe.h() - 175;
    bool needle = false;
    for (int y = ny - 10; y <= ny + 10; ++y)
        for (int x = nx - 10; x <= nx + 10; ++x)
            if (x >= 0 && y >= 0 && x < syringe.w() && y < syringe.h() && syringe.at(x, y).a > 128) needle = true;
    if (!needle) short_.push_back("TakeBlood1_Animation.png needle point");
    EXPECT_TRUE(short_.empty()) << join(short_);
}

TEST_F(AssetPack, TintedPicturesAreLightSoTheTintShows) {
    // The game colours these by multiplying: a dark picture would hide the chosen colour.
    std::vector<std::string> names = {"Energy_Bottle_Pipe_Fix.png", "Energy_Bottle_Pipe_Move.png", "Injection_Color.png"};
    for (int k = 1; k <= 9; ++k) names.push_back("Energy_Bottle" + std::to_string(k) + "_Animation.png");
    for (int n = 1; n <= 4; ++n) names.push_back(std::to_string(n) + "_Hand_Plaster.png");
    for (int n = 1; n <= 9; ++n) names.push_back("Grayscale_Teeth" + std::to_string(n) + ".png");
    for (const char* t : {"Particle_Snow.png", "Particle_Flake.png", "Particle_Spark.png", "Particle_Twinkle.png",
                          "Particle_Confetti.png"})
        names.push_back(t);
    std::vector<std::string> dark;
    for (const auto& name : names) {
        Picture p = picture(name);
        // Most of the picture (its outline aside) must be light.
        double sum = 0, weight = 0;
        for (int y = 0; y < (p.ok() ? p.h() : 0); ++y)
            for (int x = 0; x < p.w(); ++x) {
                Rgba c = p.at(x, y);
                if (c.a < 128) continue;
                sum += (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) >= 200;
                weight += 1;
            }
        if (weight == 0 || sum / weight < 0.5) dark.push_back(name);
    }
    EXPECT_TRUE(dark.empty()) << join(dark);
}

}  // namespace

namespace {

// Width of text in one of the game's fonts, as a label at that size shows it.
int textWidth(const engine::Files& files, const char* font, int size, const char* text) {
    auto path = files.findFont(font);
    if (!path) return -1;
    TTF_Font* f = TTF_OpenFont(path->c_str(), size);
    if (!f) return -1;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text, &w, &h);
    TTF_CloseFont(f);
    return w;
}

}  // namespace

TEST_F(AssetPack, BloodPressureMeterShowsTheReadingAndEveryVerdictOnItsScreens) {
    // The meter at (600, 355); the reading (black, "LiquidCrystal-Bold" 60) at (600, 425); the verdict
    // ("Calculator" 50) at (600, 325): black before the first pump, then yellow, green or red.
    Picture meter = picture("Blood_Pressure_Meter.png");
    ASSERT_TRUE(meter.ok());
    int cx = meter.w() / 2, readingRow = meter.h() / 2 - 70, verdictRow = meter.h() / 2 + 30;
    Rgba reading = meter.at(cx, readingRow), verdict = meter.at(cx, verdictRow);
    EXPECT_GT(luma(reading), 170) << "black digits need a light screen";
    // Yellow (255, 255, 0) and green (0, 255, 0) need a dark screen; black text still needs some light.
    EXPECT_LT(luma(verdict), 130) << "yellow and green verdicts need a dark screen";
    EXPECT_GT(luma(verdict), 90) << "the black verdict before the first pump must read on it too";
    // The screens are wide enough for their longest texts.
    // A screen is the run of pixels around the centre that keep its lightness class.
    auto screenWidth = [&](int row, bool light) {
        auto same = [&](int x) {
            Rgba p = meter.at(x, row);
            return p.a > 200 && (light ? luma(p) > 150 : luma(p) > 90 && luma(p) < 130);
        };
        int l = cx, r = cx;
        while (l > 0 && same(l - 1)) --l;
        while (r < meter.w() - 1 && same(r + 1)) ++r;
        return r - l + 1;
    };
    int normal = textWidth(files_, "Calculator", 50, "NORMAL");
    int digits = textWidth(files_, "LiquidCrystal-Bold", 60, "119.0");
    ASSERT_GT(normal, 0);
    ASSERT_GT(digits, 0);
    // "NORMAL" keeps a margin of at least 16 a side rather than filling the screen edge to edge.
    EXPECT_GE(screenWidth(verdictRow, false), normal + 32) << "\"NORMAL\" is " << normal << " wide";
    EXPECT_LE(600 + meter.w() / 2, 768) << "the meter at x 600 stays on screen";
    EXPECT_GE(screenWidth(readingRow, true), digits + 4) << "\"119.0\" is " << digits << " wide";
}

TEST_F(AssetPack, BloodPressureTubeRunsFromEveryCuffIntoTheMeter) {
    // The same tube hangs by its top centre from the cuff of each patient and from the pump at (625, 215);
    // from the cuff its end must disappear under the meter (600, 355), the pump (600, 235) or the hint card
    // (530, 100 .. 110, bobbing), so that it reads as connected and never dangles in the room.
    Picture tube = picture("Blood_Pressure_Meter_Tube.png");
    ASSERT_TRUE(tube.ok());
    bool fromTop = false;
    for (int x = tube.w() / 2 - 3; x <= tube.w() / 2 + 3; ++x) fromTop = fromTop || tube.at(x, 1).a > 128;
    EXPECT_TRUE(fromTop) << "the tube starts at its anchor, the top centre";
    Box meter = box("Blood_Pressure_Meter.png", 600, 355), pump = box("Blood_Pressure_Meter_Play.png", 600, 235);
    Box hintLow = box("Bp_Notify.png", 530, 100), hintHigh = box("Bp_Notify.png", 530, 110);
    Box hint{hintLow.x0, hintHigh.y0, hintLow.x1, hintLow.y1};  // covered in both bob positions
    auto inside = [](const Box& b, double x, double y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; };
    const std::pair<const char*, std::pair<double, double>> cuffs[] = {
        {"Boy1", {385, 538}}, {"Boy2", {389, 375}}, {"Girl", {369, 407}}, {"Santa", {331, 356}}};
    std::vector<std::string> dangling;
    for (const auto& [who, cuff] : cuffs) {
        // Every opaque pixel of the tube's last 20 rows, in design space.
        int last = -1;
        for (int y = tube.h() - 1; y >= 0 && last < 0; --y)
            for (int x = 0; x < tube.w(); ++x)
                if (tube.at(x, y).a > 128) last = y;
        ASSERT_GE(last, 0);
        for (int y = std::max(0, last - 20); y <= last; ++y)
            for (int x = 0; x < tube.w(); ++x) {
                if (tube.at(x, y).a <= 128) continue;
                double dx = cuff.first + x - tube.w() / 2.0, dy = cuff.second - y;
                if (!inside(meter, dx, dy) && !inside(pump, dx, dy) && !inside(hint, dx, dy)) {
                    dangling.push_back(std::string(who) + " at (" + std::to_string(int(dx)) + ", " + std::to_string(int(dy)) + ")");
                    y = last + 1;
                    break;
                }
            }
    }
    EXPECT_TRUE(dangling.empty()) << "tube ends left in the open:" << join(dangling);
}

TEST_F(AssetPack, BloodPressureHintCardLeavesEveryPatientUncovered) {
    // "Bp_Notify.png" bobs between (530, 100) and (530, 110), drawn over the patient (the full-screen
    // character picture at (384, 512)): it must not hide a hand or a foot.
    Picture hint = picture("Bp_Notify.png");
    ASSERT_TRUE(hint.ok());
    std::vector<std::string> covered;
    for (const char* who : {"Boy1", "Boy2", "Girl", "Santa"}) {
        Picture child = picture(std::string(who) + "_BloodPressor_Character.png");
        ASSERT_TRUE(child.ok()) << who;
        int hits = 0;
        for (double hintY : {100.0, 110.0})
            for (int py = 0; py < hint.h(); ++py)
                for (int px = 0; px < hint.w(); ++px) {
                    if (hint.at(px, py).a <= 64) continue;
                    // Design point of the hint's pixel, then the character picture's pixel there.
                    int cx = static_cast<int>(530 - hint.w() / 2.0 + px);
                    int cy = static_cast<int>(1024 - (hintY + hint.h() / 2.0 - py));
                    if (cx >= 0 && cy >= 0 && cx < child.w() && cy < child.h() && child.at(cx, cy).a > 64) ++hits;
                }
        if (hits > 0) covered.push_back(std::string(who) + ": " + std::to_string(hits) + " pixels");
    }
    EXPECT_TRUE(covered.empty()) << "the hint card covers:" << join(covered);
}

TEST_F(AssetPack, PatientSelectionForegroundLeavesThePatientButtonsUncovered) {
    // "Level_Bg_Santa.png" at (384, 150) is drawn above the four patient buttons: it may only touch the lower
    // buttons' bottom edge, never hide the children's feet or cut the cards off.
    Picture front = picture("Level_Bg_Santa.png");
    ASSERT_TRUE(front.ok());
    double left = 384 - front.w() / 2.0, bottom = 150 - front.h() / 2.0;
    std::vector<std::string> covered;
    for (const auto& [name, x, y] : {std::tuple{"Girl1.png", 200.0, 300.0}, std::tuple{"Boy1_Char1.png", 550.0, 300.0}}) {
        Box b = box(name, x, y);
        int hits = 0;
        for (int py = 0; py < front.h(); ++py)
            for (int px = 0; px < front.w(); ++px) {
                double dx = left + px, dy = bottom + front.h() - py;
                if (dx > b.x0 && dx < b.x1 && dy > b.y0 + 6 && dy < b.y1 && front.at(px, py).a > 64) ++hits;
            }
        if (hits > 0) covered.push_back(std::string(name) + ": " + std::to_string(hits) + " pixels");
    }
    EXPECT_TRUE(covered.empty()) << "the foreground covers:" << join(covered);
}
