#pragma once
// The command line of the `pavrelo` player.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pavrelo {

struct Options {
    bool headless = false;
    std::string script;                  // --script FILE
    std::string trace;                   // --trace FILE
    std::string record;                  // --record FILE
    std::optional<std::uint64_t> seed;   // --seed N
    std::optional<double> seconds;       // --seconds S (game time)
    int width = 768, height = 1024;      // --window WxH
    std::vector<std::string> assets;     // --assets DIR, in order
    std::string dataDir;                 // --data-dir DIR
    std::string scene;                   // --scene NAME
    std::optional<int> patient;          // --patient N
    bool strictAssets = false;
    bool showBoxes = false;
    bool drawAll = false;                // --draw-all: every picture drawn whole, nothing left out
    bool stretch = false;                // --stretch: the design area fills the window (no letterbox bars)
    bool verbose = false;                // --verbose: debug lines too (audio library messages)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments are good; else one line saying what is wrong
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value as the next argument or after
// '=' (--seed=7). Checks each value and the combinations (headless needs --script or --seconds).
ParseResult parseOptions(std::span<const std::string_view> args);
// Convenience for main().
ParseResult parseOptions(int argc, char** argv);

// One row of the options table. The parser takes from it which options exist and which take a value;
// the --help text and the manual page are written from it, so the three never disagree.
struct OptionRow {
    std::string_view name;   // "--script"
    std::string_view value;  // what follows it ("FILE"); empty for a switch
    std::string_view help;   // one paragraph, unwrapped
};

// Every option, in the order --help lists them.
std::span<const OptionRow> optionRows();

// The texts around the table, shared by --help and the manual page: one paragraph each, unwrapped.
struct ProgramTexts {
    std::string_view summary;      // one line: what the program is
    std::string_view about;        // how it is played
    std::string_view environment;  // the variables it reads
    std::string_view exitStatus;   // what its exit status means
};
const ProgramTexts& programTexts();

// The --help text.
std::string usageText();

}  // namespace pavrelo
