// Random play: seeded random scripts over every scene of the catalog, played by the built player headless,
// each in a window of one of several sizes, with touches in and far outside it, several fingers, back keys,
// trips to the background, odd host values, the banner's stored place and surface changes. A run passes
// when the player exits cleanly (or ends by the pop of its last scene), prints no sanitizer report, and no
// dump holds more nodes than --max-nodes. A failed run's script is kept beside its trace and its output for replaying.
//
//   pavrelo_monkey [--runs N] [--events N] [--seed S] [--jobs J] [--max-nodes N] [--player PATH] [--dir DIR] [--keep]
//
// Run r plays scene r mod the number of scenes (so every scene gets its share) with patient 1 + (r / scenes)
// mod 4, from the seed S + r; the same options replay the same runs. Every other round over the scenes keeps
// its touches off the leave button and the back key, so that rooms are played long and not only left.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/Game_Main.h"
#include "game/shell/Leave_Button.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int runs = 16;
    long events = 300;  // input events per run, at least
    std::uint64_t seed = 1;
    int jobs = 2;
    std::size_t maxNodes = 1500;
    std::string player = PAVRELO_EXE;
    fs::path dir;
    bool keep = false;  // keep every run's directory, not only those of failed runs
};

struct Size {
    int width, height;
};

// Window sizes: the design size, half and double, landscape, tiny and odd.
constexpr std::array<Size, 7> kWindows = {{{768, 1024}, {384, 512}, {1536, 2048}, {1024, 768}, {320, 480}, {97, 131}, {600, 1400}}};
// Surface sizes a host may report after re-creating its surface, odd ones included.
constexpr std::array<Size, 6> kSurfaces = {{{768, 1024}, {384, 512}, {1, 1}, {2048, 1536}, {500, 501}, {16384, 16}}};
// Values hosts have sent for the banner scale: good, out of range, malformed.
const std::array<std::string, 12> kScaleValues = {"90", "1", "100", "0", "-5", "101", "abc", "99999999999", "+50", "7x",
                                                  "2147483648", "-2147483649"};

// One random script and the number of input events it queues.
struct Script {
    std::string text;
    long events = 0;
};

class Generator {
public:
    // A staying generator keeps its touches off the leave button and presses no back key, so that a room is
    // played for long.
    Generator(std::uint64_t seed, Size window, bool stay) : rng_(seed), window_(window), stay_(stay) {}

    Script make(long wanted) {
        Script s;
        std::ostringstream out;
        long sinceDump = 0;
        while (s.events < wanted) {
            const long before = s.events;
            step(out, s.events);
            sinceDump += s.events - before;
            if (sinceDump >= 60) {
                out << "dump\n";
                sinceDump = 0;
            }
        }
        for (int id : down_) out << "up " << x() << ' ' << y() << " id=" << id << '\n', ++s.events;
        down_.clear();
        out << "wait 0.5\ndump\nquit\n";
        s.text = out.str();
        return s;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    // A point in the window, now and then far outside it.
    long x() { return odd() ? oddCoordinate() : pick(window_.width); }
    long y() { return odd() ? oddCoordinate() : pick(window_.height); }
    bool odd() { return pick(12) == 0; }
    long oddCoordinate() {
        constexpr std::array<long, 6> values = {-1, -5000, 10000, 999999, -999999, 0};
        return values[static_cast<std::size_t>(pick(static_cast<int>(values.size())))];
    }
    std::string point() {
        for (;;) {
            const long px = x(), py = y();
            if (!stay_ || !onLeaveButton(px, py)) return std::to_string(px) + ' ' + std::to_string(py);
        }
    }
    bool onLeaveButton(long px, long py) const {
        constexpr float kReach = 130.0f;  // design points around the button's centre
        const float dx = static_cast<float>(px) * 768.0f / static_cast<float>(window_.width);
        const float dy = 1024.0f - static_cast<float>(py) * 1024.0f / static_cast<float>(window_.height);
        return std::abs(dx - Leave_Button::Menu_Position.x) < kReach && std::abs(dy - Leave_Button::Menu_Position.y) < kReach;
    }

    void step(std::ostringstream& out, long& events) {
        const int roll = pick(100);
        if (roll < 30) {
            out << "tap " << point() << '\n';
            events += 2;
        } else if (roll < 42) {
            const double seconds = 0.05 * pick(12);
            out << "drag " << point() << ' ' << point() << ' ' << seconds << '\n';
            events += 2 + static_cast<long>(seconds * 60.0);
        } else if (roll < 55) {
            finger(out, events);
        } else if (roll < 59) {
            // Rarely: the back key mostly leaves the scene under test for the menus.
            if (!stay_ && pick(3) == 0) {
                out << "back\n";
                events += 1;
            }
        } else if (roll < 62) {
            // To the background and back, with touches in between that must go nowhere.
            out << "background\n";
            for (int i = pick(4); i > 0; --i) out << "tap " << point() << '\n', events += 2;
            out << "wait " << 0.1 * pick(10) << "\nforeground\n";
            events += 2;
        } else if (roll < 65) {
            out << "host ScaleMyView " << kScaleValues[static_cast<std::size_t>(pick(static_cast<int>(kScaleValues.size())))] << '\n';
        } else if (roll < 66) {
            if (pick(2) == 0) out << "host saveShareCallback\n";
            else out << "host store Ad_Gravity_Bottom " << (pick(2) == 0 ? "true" : "false") << '\n';
        } else if (roll < 68) {
            const Size s = kSurfaces[static_cast<std::size_t>(pick(static_cast<int>(kSurfaces.size())))];
            out << "surface " << s.width << ' ' << s.height << '\n';
        } else if (roll < 70) {
            out << "wait " << 1.0 + 3.0 * unit() << '\n';  // long enough for scenes to change and effects to end
        } else {
            // Mostly several events in one frame or a few frames apart.
            const int frames = pick(3) == 0 ? 0 : pick(20);
            out << "wait " << frames / 60.0 << '\n';
        }
    }

    // A finger of its own: down, moves, and up (or left down for a while).
    void finger(std::ostringstream& out, long& events) {
        const int id = 1 + pick(3);  // tap and drag use finger 0
        if (!down_.count(id)) {
            out << "down " << point() << " id=" << id << '\n';
            down_.insert(id);
            ++events;
            return;
        }
        if (pick(3) != 0) {
            out << "move " << point() << " id=" << id << '\n';
        } else {
            out << "up " << point() << " id=" << id << '\n';
            down_.erase(id);
        }
        ++events;
    }

    std::mt19937_64 rng_;
    Size window_;
    bool stay_;
    std::set<int> down_;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Outcome {
    bool ok = true;
    std::string why;
    long events = 0;
    std::uint64_t frames = 0;
    std::size_t maxNodes = 0;
    std::size_t dumps = 0;
};

// Nodes in each dump line of the trace (one "id" per node), and the last frame number.
void readTrace(const std::string& trace, Outcome& o) {
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (const auto f = line.find("\"frame\":"); f != std::string::npos)
            o.frames = std::max<std::uint64_t>(o.frames, std::strtoull(line.c_str() + f + 8, nullptr, 10));
        if (line.find("\"ev\":\"dump\"") == std::string::npos) continue;
        ++o.dumps;
        std::size_t nodes = 0;
        for (std::size_t at = line.find("\"id\":"); at != std::string::npos; at = line.find("\"id\":", at + 1)) ++nodes;
        o.maxNodes = std::max(o.maxNodes, nodes);
    }
}

Outcome playOne(const Options& opt, const std::vector<std::string_view>& scenes, int run) {
    const std::uint64_t seed = opt.seed + static_cast<std::uint64_t>(run);
    const std::string scene(scenes[static_cast<std::size_t>(run) % scenes.size()]);
    const int patient = 1 + (run / static_cast<int>(scenes.size())) % 4;
    std::mt19937_64 pickWindow(seed * 7919u);
    const Size window = kWindows[pickWindow() % kWindows.size()];
    // Every other round of the scenes stays off the leave button.
    Generator gen(seed, window, (run / static_cast<int>(scenes.size())) % 2 == 1);
    const Script script = gen.make(opt.events);

    const fs::path dir = opt.dir / ("run-" + std::to_string(run));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script.text;
    const std::string lsan = std::string(PAVRELO_LSAN_SUPPRESSIONS);
    const std::string cmd = "cd " + quote(dir.string()) + " && env -u DISPLAY LSAN_OPTIONS=suppressions=" + quote(lsan) +
                            " " + quote(opt.player) + " --headless --script script.txt --trace trace.jsonl --seed " +
                            std::to_string(seed) + " --window " + std::to_string(window.width) + "x" +
                            std::to_string(window.height) + " --scene " + scene + " --patient " +
                            std::to_string(patient) + " --data-dir data >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.events = script.events;
    const std::string err = slurp(dir / "err.txt");
    readTrace(slurp(dir / "trace.jsonl"), o);
    const int status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const bool endedByPop = status == 1 && err.find("the last scene was popped") != std::string::npos;
    const std::string where = "run " + std::to_string(run) + " (" + scene + ", patient " + std::to_string(patient) +
                              ", " + std::to_string(window.width) + "x" + std::to_string(window.height) + ", seed " +
                              std::to_string(seed) + ", " + dir.string() + ")";
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "ThreadSanitizer"}) {
        if (err.find(report) != std::string::npos) {
            o.ok = false;
            o.why = where + ": a sanitizer report (" + report + ")";
        }
    }
    if (o.ok && status != 0 && !endedByPop) {
        o.ok = false;
        o.why = where + ": exit status " + std::to_string(status);
    }
    if (o.ok && !endedByPop && o.dumps == 0) {
        o.ok = false;
        o.why = where + ": the trace holds no dump (the run did not play its script)";
    }
    if (o.ok && o.maxNodes > opt.maxNodes) {
        o.ok = false;
        o.why = where + ": a dump holds " + std::to_string(o.maxNodes) + " nodes, more than " +
                std::to_string(opt.maxNodes);
    }
    if (o.ok && !opt.keep) fs::remove_all(dir);
    return o;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep") {
            o.keep = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--runs") o.runs = std::stoi(v);
        else if (a == "--events") o.events = std::stol(v);
        else if (a == "--seed") o.seed = std::stoull(v);
        else if (a == "--jobs") o.jobs = std::max(1, std::stoi(v));
        else if (a == "--max-nodes") o.maxNodes = std::stoul(v);
        else if (a == "--player") o.player = v;
        else if (a == "--dir") o.dir = v;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    try {
        if (!parseArgs(argc, argv, opt)) throw std::invalid_argument("usage");
    } catch (const std::exception&) {
        std::fprintf(stderr, "usage: pavrelo_monkey [--runs N] [--events N] [--seed S] [--jobs J] [--max-nodes N] "
                             "[--player PATH] [--dir DIR] [--keep]\n");
        return 2;
    }
    if (opt.dir.empty()) opt.dir = fs::temp_directory_path() / ("pavrelo-monkey-" + std::to_string(::getpid()));
    const std::vector<std::string_view> scenes = Game_Scene_Names();

    std::atomic<int> next{0};
    std::mutex mutex;
    long events = 0;
    std::uint64_t frames = 0;
    std::size_t maxNodes = 0;
    std::vector<std::string> failures;
    std::vector<std::thread> workers;
    for (int j = 0; j < opt.jobs; ++j) {
        workers.emplace_back([&] {
            for (int run; (run = next++) < opt.runs;) {
                const Outcome o = playOne(opt, scenes, run);
                std::lock_guard lock(mutex);
                events += o.events;
                frames += o.frames;
                maxNodes = std::max(maxNodes, o.maxNodes);
                if (!o.ok) {
                    failures.push_back(o.why);
                    std::fprintf(stderr, "monkey: FAILED %s\n", o.why.c_str());
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    std::printf("monkey: %d runs over %zu scenes, %ld input events, %llu frames, at most %zu nodes in a dump, %zu failed\n",
                opt.runs, scenes.size(), events, static_cast<unsigned long long>(frames), maxNodes, failures.size());
    if (failures.empty() && !opt.keep) fs::remove_all(opt.dir);
    return failures.empty() ? 0 : 1;
}
