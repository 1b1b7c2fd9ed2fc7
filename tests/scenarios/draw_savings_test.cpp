// Every room drawn with the renderer's savings and with every picture drawn whole (--draw-all): the same
// play, with screenshots taken all along it, must give the same pictures pixel for pixel on the headless
// player's software renderer, and the same trace. The plays: the hospital treated whole through touches
// (every colour picker opened), the hospital at its busiest (every ailment on the patient and the drip's
// picker open over the room), the dentist's shower spraying over a mouth full of water, and seeded random
// play over every room and menu, at one and at two pixels a design unit (the 2x twins).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <random>
#include <sstream>

#include "game/rooms/hospital/Hospital_Layout.h"
#include "hospital_player.h"
#include "scenario.h"

namespace {

struct Play {
    std::string name;
    std::vector<std::string> args;
    std::uint32_t seed;
    std::string script;  // with `screenshot shot_N.png` lines, N from 1
    int shots;
};

void PrintTo(const Play& play, std::ostream* out) { *out << play.name; }

// `script` with a screenshot after every `every` lines (and at its end).
Play withScreenshots(std::string name, std::vector<std::string> args, std::uint32_t seed, const std::string& script,
                     int every) {
    Play p{std::move(name), std::move(args), seed, "", 0};
    std::istringstream in(script);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "quit") break;
        p.script += line + "\n";
        if (++lines % every == 0) p.script += "screenshot shot_" + std::to_string(++p.shots) + ".png\n";
    }
    p.script += "screenshot shot_" + std::to_string(++p.shots) + ".png\nquit\n";
    return p;
}

// Seeded taps, drags, holds and waits over the whole window (pixel coordinates times `k`).
std::string randomScript(std::uint32_t seed, int k) {
    std::mt19937 rng(seed);
    const auto x = [&] { return std::to_string(static_cast<int>(rng() % 768) * k); };
    const auto y = [&] { return std::to_string(static_cast<int>(rng() % 1024) * k); };
    std::ostringstream s;
    s << "wait 1\n";
    for (int i = 0; i < 90; ++i) {
        const unsigned r = rng() % 100;
        if (r < 40) {
            s << "tap " << x() << " " << y() << "\n";
        } else if (r < 70) {
            s << "drag " << x() << " " << y() << " " << x() << " " << y() << " 0." << 2 + rng() % 8 << "\n";
        } else if (r < 82) {
            const std::string px = x(), py = y();
            s << "down " << px << " " << py << "\nwait 0.8\nmove " << x() << " " << y() << "\nwait 0.4\nup " << px << " "
              << py << "\n";
        } else {
            s << "wait 0." << 1 + rng() % 9 << "\n";
        }
    }
    return s.str();
}

// The hospital at its busiest, patient 1: the drip brought from its shelf page onto its circle, its picker
// opening over the room while every ailment is still on the patient; the finger held, then lifted.
std::string busiestHospital() {
    namespace L = Hospital_Layout;
    const auto at = [](const char* command, float x, float y) {
        return std::string(command) + " " + std::to_string(static_cast<int>(x)) + " " +
               std::to_string(static_cast<int>(1024 - y)) + "\n";
    };
    std::string s = "wait 3\n";
    for (int p = 1; p < L::Tools[L::EnergyBottle].page; ++p) s += at("tap", L::Next_Page_Button.x, L::Next_Page_Button.y) + "wait 0.4\n";
    s += "wait 3\n";
    const L::Point from = L::Tools[L::EnergyBottle].shelf;
    const L::Point circle = L::Hint_Targets[0][L::Energy_Circle];
    s += at("down", from.x, from.y) + "wait 0.0167\n";
    for (int k = 1; k <= 20; ++k) {
        const float t = static_cast<float>(k) / 20.0f;
        s += at("move", from.x + (circle.x + 30 - from.x) * t, from.y + (circle.y - 20 - from.y) * t) + "wait 0.0167\n";
    }
    for (int k = 0; k < 8; ++k) s += "wait 0.15\n" + at("move", circle.x + 30 + 8.0f * k, circle.y - 20 + 16.0f * k);
    s += at("up", circle.x + 94, circle.y + 108) + "wait 0.3\nwait 1\n";
    return s;
}

// The dentist's shower picked up at its handle and held over the mouth until the water stands at the top,
// then moved across the teeth.
std::string busiestDentist() {
    std::string s = "wait 5\ndown 32 637\nwait 0.0167\nmove 300 584\n";
    for (int k = 0; k < 12; ++k) s += "wait 0.5\n";
    for (int k = 0; k < 20; ++k) s += "move " + std::to_string(160 + k * 10) + " 604\nwait 0.05\n";
    return s + "up 360 604\nwait 1\n";
}

std::vector<Play> plays() {
    std::vector<Play> out;
    const auto scene = [](const char* name, int patient) {
        return std::vector<std::string>{"--scene", name, "--patient", std::to_string(patient)};
    };
    out.push_back(withScreenshots("hospital at its busiest", scene("Hospital_View", 1), 3, busiestHospital(), 6));
    out.push_back(withScreenshots("dentist showering", scene("Dentist_View", 2), 4, busiestDentist(), 8));
    struct Random {
        const char* scene;
        int patient;
        std::uint32_t seed;
    };
    constexpr Random randoms[] = {
        {"HelloWorld", 1, 21},     {"Character_Selection", 2, 22}, {"Story_View", 3, 23},   {"Hospital_View", 2, 24},
        {"Hospital_View", 4, 25},  {"Dentist_View", 1, 26},        {"Dentist_View", 3, 27}, {"Stomuch_View", 4, 28},
        {"Stomuch_View", 1, 29},   {"Blood_Pressure", 3, 30},
    };
    for (const Random& r : randoms)
        out.push_back(withScreenshots(std::string("random play in ") + r.scene + " " + std::to_string(r.patient),
                                      scene(r.scene, r.patient), r.seed, randomScript(r.seed, 1), 12));
    for (const char* room : {"Hospital_View", "Dentist_View", "Stomuch_View"}) {
        std::vector<std::string> args = scene(room, 2);
        args.insert(args.end(), {"--window", "1536x2048"});
        out.push_back(withScreenshots(std::string("random play at twice the pixels in ") + room, args, 31,
                                      randomScript(31, 2), 15));
    }
    return out;
}

struct Rgba {
    SDL_Surface* s = nullptr;
    explicit Rgba(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Rgba() { SDL_FreeSurface(s); }
    Rgba(const Rgba&) = delete;
    Rgba& operator=(const Rgba&) = delete;
};

// Where two pictures first differ, or "" when they are the same.
std::string firstDifference(const Rgba& a, const Rgba& b) {
    if (!a.s || !b.s) return "a picture is missing";
    if (a.s->w != b.s->w || a.s->h != b.s->h) return "the sizes differ";
    long differ = 0;
    std::string first;
    for (int y = 0; y < a.s->h; ++y) {
        const auto* p = static_cast<const std::uint8_t*>(a.s->pixels) + y * a.s->pitch;
        const auto* q = static_cast<const std::uint8_t*>(b.s->pixels) + y * b.s->pitch;
        for (int x = 0; x < a.s->w * 4; ++x)
            if (p[x] != q[x]) {
                if (differ++ == 0) first = "pixel (" + std::to_string(x / 4) + ", " + std::to_string(y) + ")";
                x += 3 - x % 4;
            }
    }
    return differ == 0 ? "" : std::to_string(differ) + " pixels differ, the first at " + first;
}

std::string traceOf(const scenario::Result& r) { return scenario::readWholeFile(r.dir->path() / "trace.jsonl"); }

// Plays `play` with the savings and without, and compares what the two runs saw.
void expectTheSamePictures(const Play& play) {
    SCOPED_TRACE(play.name);
    scenario::Options saved, whole;
    saved.seed = whole.seed = play.seed;
    saved.args = whole.args = play.args;
    saved.timeout = whole.timeout = std::chrono::seconds(600);
    whole.args.push_back("--draw-all");
    const scenario::Result a = scenario::run(play.script, saved);
    const scenario::Result b = scenario::run(play.script, whole);
    ASSERT_EQ(a.exitStatus, 0) << a.describe();
    ASSERT_EQ(b.exitStatus, 0) << b.describe();
    EXPECT_EQ(traceOf(a), traceOf(b)) << "the savings change what the game does";
    ASSERT_EQ(a.count("screenshot"), static_cast<std::size_t>(play.shots));
    for (int n = 1; n <= play.shots; ++n) {
        const std::string shot = "shot_" + std::to_string(n) + ".png";
        const Rgba pa(a.dir->path() / shot), pb(b.dir->path() / shot);
        EXPECT_EQ(firstDifference(pa, pb), "") << shot;
    }
}

class Draw_Savings : public ::testing::TestWithParam<Play> {};

TEST_P(Draw_Savings, EveryScreenshotIsTheSameWithTheSavingsAndWithout) { expectTheSamePictures(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Plays, Draw_Savings, ::testing::ValuesIn(plays()), [](const auto& info) {
    std::string name;
    for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// The hospital treated whole, patient 1, as the hospital scenario plays it: every tool, every colour
// picker, the blood-pressure check and the popup at the end.
TEST(Draw_Savings_Hospital, EveryScreenshotOfAWholeTreatmentIsTheSameWithTheSavingsAndWithout) {
    using namespace hospital;
    Hospital_Script s(1, 7);
    s.wait(3);
    Hospital_Survey survey = Survey_Room(s);
    ASSERT_TRUE(survey.ok);
    Treat_Everything(s, survey);
    ASSERT_FALSE(HasFailure());
    s.wait(45);  // the popup, and patient selection after it
    expectTheSamePictures(withScreenshots("the hospital treated whole", {"--scene", "Hospital_View", "--patient", "1"},
                                          7, s.text, 40));
}

}  // namespace
