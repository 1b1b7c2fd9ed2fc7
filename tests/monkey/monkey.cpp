// Random play: seeded random scripts over every scene of the catalog, played by the built player headless,
// each in a window of one of several sizes, with touches in and far outside it, several fingers, back keys,
// trips to the background, odd host values, the banner's stored place and surface changes. Every other run
// plays over a hostile overlay (--assets): a few of the pack's pictures, sounds, fonts and particle files,
// drawn from the run's seed, replaced by broken ones of their kind. A run passes when the player exits
// cleanly (or ends by the pop of its last scene) within its time, prints no sanitizer report, and ends with
// a dump, no dump (the last included) holding more nodes than --max-nodes. A failed run's script and
// overlay are kept beside its trace and its output for replaying.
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
#include "tests/support/png_bytes.h"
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
    // One that shoots takes a screenshot at each dump, so that every picture on the screen is decoded.
    Generator(std::uint64_t seed, Size window, bool stay, bool shoot = false)
        : rng_(seed), window_(window), stay_(stay), shoot_(shoot) {}

    Script make(long wanted) {
        Script s;
        std::ostringstream out;
        long sinceDump = 0;
        while (s.events < wanted) {
            const long before = s.events;
            step(out, s.events);
            sinceDump += s.events - before;
            if (sinceDump >= 60) {
                out << (shoot_ ? "dump\nscreenshot shot.png\n" : "dump\n");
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
    bool shoot_;
    std::set<int> down_;
};

// ---------------------------------------------------------------------------------------------------
// Hostile overlays

using testing_support::be32;
using testing_support::pngChunk;
using testing_support::pngStart;

std::string noise(std::mt19937_64& rng, std::size_t n) {
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

std::string cut(const std::string& original, std::mt19937_64& rng) {
    return original.substr(0, original.empty() ? 0 : rng() % original.size());
}

// A few bytes of the original changed.
std::string flipped(std::string original, std::mt19937_64& rng) {
    for (int k = 0; k < 8 && !original.empty(); ++k) original[rng() % original.size()] = static_cast<char>(rng());
    return original;
}

std::string plistOf(const std::string& dict) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n";
}

using Breaker = std::string (*)(const std::string& original, std::mt19937_64& rng);

// Broken files of each kind, by the extension they stand in for.
struct Hostile_Kind {
    const char* extension;
    std::vector<Breaker> breakers;
};

const std::vector<Hostile_Kind>& hostileKinds() {
    static const std::vector<Hostile_Kind> kinds = {
        {".png",
         {[](const std::string&, std::mt19937_64& rng) {  // a chunk claiming far more than the file holds
              return pngStart(64, 64) + be32(1000 + static_cast<std::uint32_t>(rng() % 0x7fffff00u)) +
                     (rng() % 2 ? "bKGD" : "tEXt") + noise(rng, 6);
          },
          [](const std::string& original, std::mt19937_64& rng) { return cut(original, rng); },
          [](const std::string& original, std::mt19937_64& rng) { return flipped(original, rng); },
          [](const std::string&, std::mt19937_64&) {  // a BMP of 30000 x 30000
              return "BM" + std::string(16, '\0') + std::string("\x30\x75\0\0\x30\x75\0\0", 8) + std::string(92, '\0');
          },
          [](const std::string&, std::mt19937_64&) { return std::string("gimp xcf file\0", 14) + std::string(14, '\x01'); },
          [](const std::string&, std::mt19937_64&) { return pngStart(30000, 30000) + pngChunk("IEND", "", 0); },
          [](const std::string&, std::mt19937_64& rng) { return noise(rng, rng() % 300); }}},
        {".wav",
         {[](const std::string&, std::mt19937_64& rng) { return "RIFF" + be32(4000) + "WAVE" + noise(rng, 4000); },
          [](const std::string&, std::mt19937_64& rng) { return "OggS" + noise(rng, 4000); },
          [](const std::string&, std::mt19937_64& rng) { return std::string("ID3\x04\0\0\0\0\0\x0a", 10) + noise(rng, 4000); },
          [](const std::string& original, std::mt19937_64& rng) { return cut(original, rng); },
          [](const std::string& original, std::mt19937_64& rng) { return flipped(original, rng); }}},
        {".ttf",
         {[](const std::string& original, std::mt19937_64& rng) { return cut(original, rng); },
          [](const std::string& original, std::mt19937_64&) { return original.substr(0, original.size() / 3); },
          [](const std::string& original, std::mt19937_64& rng) { return flipped(original, rng); },
          [](const std::string&, std::mt19937_64& rng) { return noise(rng, 300); }}},
        {".plist",
         {[](const std::string& original, std::mt19937_64& rng) { return cut(original, rng); },
          [](const std::string&, std::mt19937_64&) {  // an endless emitter at the limits
              return plistOf("<key>maxParticles</key><integer>100000</integer><key>duration</key><real>-1</real>"
                             "<key>emissionRate</key><real>1e9</real><key>particleLifespan</key><real>1000</real>"
                             "<key>startParticleSize</key><real>5000</real>");
          },
          [](const std::string&, std::mt19937_64&) {
              return plistOf("<key>maxParticles</key><real>nan</real><key>duration</key><real>-1e300</real>"
                             "<key>emitterType</key><integer>7</integer><key>speed</key><real>inf</real>");
          },
          [](const std::string& original, std::mt19937_64& rng) { return flipped(original, rng); }}},
    };
    return kinds;
}

// The pack's files (relative paths) by kind, .otf counted with .ttf.
std::vector<std::vector<fs::path>> packFilesByKind() {
    std::vector<std::vector<fs::path>> files(hostileKinds().size());
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(PAVRELO_PACK_DIR, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext == ".otf") ext = ".ttf";
        for (std::size_t k = 0; k < hostileKinds().size(); ++k)
            if (ext == hostileKinds()[k].extension) files[k].push_back(entry.path().lexically_relative(PAVRELO_PACK_DIR));
    }
    for (auto& list : files) std::sort(list.begin(), list.end());
    return files;
}

// Writes into `overlay` broken stand-ins for files of each kind (sixteen pictures, since a scene draws few
// of the pack's, two of the rest), drawn from `seed`; returns what it wrote.
std::vector<std::string> writeHostileOverlay(const fs::path& overlay, std::uint64_t seed,
                                             const std::vector<std::vector<fs::path>>& pack) {
    std::mt19937_64 rng(seed * 104729u + 17u);
    std::vector<std::string> written;
    for (std::size_t k = 0; k < hostileKinds().size(); ++k) {
        const auto& candidates = pack[k];
        const auto& breakers = hostileKinds()[k].breakers;
        const int count = std::string_view(hostileKinds()[k].extension) == ".png" ? 16 : 2;
        for (int n = 0; n < count && !candidates.empty(); ++n) {
            const fs::path name = candidates[rng() % candidates.size()];
            std::ifstream in(fs::path(PAVRELO_PACK_DIR) / name, std::ios::binary);
            const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            fs::create_directories((overlay / name).parent_path());
            std::ofstream(overlay / name, std::ios::binary) << breakers[rng() % breakers.size()](original, rng);
            written.push_back(name.string());
        }
    }
    return written;
}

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
    std::size_t lastNodes = 0;  // in the last dump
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
        o.lastNodes = nodes;
    }
}

// A run that outlives this is killed and fails: a hang is a fault like a crash.
constexpr int kRunLimitSeconds = 900;

Outcome playOne(const Options& opt, const std::vector<std::string_view>& scenes,
                const std::vector<std::vector<fs::path>>& pack, int run) {
    const std::uint64_t seed = opt.seed + static_cast<std::uint64_t>(run);
    const std::string scene(scenes[static_cast<std::size_t>(run) % scenes.size()]);
    const int patient = 1 + (run / static_cast<int>(scenes.size())) % 4;
    std::mt19937_64 pickWindow(seed * 7919u);
    const Size window = kWindows[pickWindow() % kWindows.size()];
    // Every other round of the scenes stays off the leave button; every other run plays over a hostile
    // overlay, and takes screenshots so that its pictures are decoded.
    const bool hostile = run % 2 == 1;
    Generator gen(seed, window, (run / static_cast<int>(scenes.size())) % 2 == 1, hostile);
    const Script script = gen.make(opt.events);

    const fs::path dir = opt.dir / ("run-" + std::to_string(run));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script.text;
    if (hostile) {
        const std::vector<std::string> broken = writeHostileOverlay(dir / "overlay", seed, pack);
        std::ofstream list(dir / "overlay.txt");
        for (const std::string& name : broken) list << name << '\n';
    }
    const std::string lsan = std::string(PAVRELO_LSAN_SUPPRESSIONS);
    const std::string cmd = "cd " + quote(dir.string()) + " && timeout -k 10 " + std::to_string(kRunLimitSeconds) +
                            " env -u DISPLAY LSAN_OPTIONS=suppressions=" + quote(lsan) + " " + quote(opt.player) +
                            (hostile ? " --assets overlay" : "") + " --headless --script script.txt --trace trace.jsonl --seed " +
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
                              std::to_string(seed) + (hostile ? ", hostile overlay" : "") + ", " + dir.string() + ")";
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "ThreadSanitizer"}) {
        if (err.find(report) != std::string::npos) {
            o.ok = false;
            o.why = where + ": a sanitizer report (" + report + ")";
        }
    }
    if (o.ok && status == 124) {
        o.ok = false;
        o.why = where + ": still running after " + std::to_string(kRunLimitSeconds) + " s";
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
    // The script ends with a dump: the tree the run leaves is bounded too.
    if (o.ok && !endedByPop && o.lastNodes == 0) {
        o.ok = false;
        o.why = where + ": the run did not end with a dump of its tree";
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
    const std::vector<std::vector<fs::path>> pack = packFilesByKind();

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
                const Outcome o = playOne(opt, scenes, pack, run);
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
