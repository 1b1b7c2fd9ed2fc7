/*
 * Turns the command line into an Options value or a one-line error, and writes the help text from
 * the same table. parseOptions looks each argument up in the table, sets switches itself and
 * passes options with a value to apply(), which checks and stores them. The first error ends the
 * parse, and combinations are checked only after the whole line was read, so the order of options
 * does not matter to them. An error leaves the options partly filled, so callers must test ok()
 * first.
 */
#include "apps/pavrelo/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/number_text.h"

namespace pavrelo {

namespace {

// The --window error message in apply() spells this limit out; change both together.
constexpr int kMaxWindowSide = 16384;

// Succeeds only when the whole text is one number that fits T. from_chars accepts no leading blank
// or plus sign, and no minus for an unsigned T; "12px" fails because ptr stops before the end.
template <class T>
bool parseInteger(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A plain decimal number ("90", "+1.5", "2e3"): no blanks, no hexadecimal, nothing after it.
bool parseSeconds(std::string_view text, double& out) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto value = engine::parseDouble(text);
    // Infinity and NaN are refused here, so later comparisons and frame counts work on a real
    // number.
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

// Splits at the first 'x', so "768x1024" gives 768 and 1024, while in "1x2x3" the height text
// "2x3" fails. The width may already be written when the height is refused.
bool parseWindow(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseInteger(text.substr(0, x), w) && parseInteger(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxWindowSide && h <= kMaxWindowSide;
}

// An empty second field marks a switch. A new row also needs its branch, in parseOptions for a
// switch or in apply() for an option with a value; without it the option is accepted and has no
// effect.
constexpr OptionRow kOptionRows[] = {
    {"--headless", "", "no window, no audio device; frames advance on a virtual clock of exactly 1/60 s each, as "
                       "fast as the machine allows (needs --script or --seconds)"},
    {"--script", "FILE", "input script to play, windowed or headless"},
    {"--trace", "FILE", "JSON Lines trace of what the game does"},
    {"--record", "FILE", "write what you do in the window (touches, the back key, leaving and coming back, "
                         "resizes) to FILE as an input script with the seed; --headless --seed N --script FILE "
                         "plays the same game again"},
    {"--seed", "N", "seed of the random source"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--window", "WxH", "window size in pixels (default 768x1024); the game keeps its 3:4 shape inside, with bars "
                        "beside or above it where the window has another shape"},
    {"--assets", "DIR", "asset overlay directory, searched before the installed pack (repeatable)"},
    {"--data-dir", "DIR", "writable directory (settings store, screenshots); default $XDG_DATA_HOME/pavrelo, "
                          "else ~/.local/share/pavrelo"},
    {"--scene", "NAME", "start straight in a scene (Hospital_View, Dentist_View, Stomuch_View, Blood_Pressure, ...)"},
    {"--patient", "N", "the patient of --scene: 1 Boy1, 2 Boy2, 3 Girl, 4 Santa (default 1)"},
    {"--strict-assets", "", "a missing asset file is an error (exit 1) instead of a placeholder"},
    {"--show-boxes", "", "draw every node's bounding box"},
    {"--draw-all", "", "draw every picture whole: no transparent border trimmed, nothing left out under an opaque "
                       "picture (the same pixels, more work; to compare)"},
    {"--stretch", "", "fill the window whatever its shape, as a device's surface does (no bars)"},
    {"--verbose", "", "every log line, the sound and display libraries' own messages too"},
    {"--help", "", "print these options and exit"},
    {"--version", "", "print the player's version and exit"},
};

// The initialisers follow the field order of ProgramTexts: summary, about, environment,
// exitStatus.
constexpr ProgramTexts kTexts = {
    "a winter doctor game for young children",
    "Plays Pavrelo in a window: the mouse is one finger, Escape or Backspace is the back key, minimising the "
    "window sends the game to the background, F12 saves a screenshot in the data directory.",
    "PAVRELO_ASSETS names the asset pack directory to use instead of the installed or built one.",
    "0 done, 1 runtime failure, 2 bad arguments or a bad script.",
};

// Matches the whole name only, so abbreviations are unknown options. The pointer leads into the
// static table and stays valid.
const OptionRow* findRow(std::string_view name) {
    for (const OptionRow& row : kOptionRows)
        if (row.name == name) return &row;
    return nullptr;
}

// Appends `text` wrapped to `width` columns, every line after the first indented by `indent`.
void appendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
                   std::size_t width) {
    while (!text.empty()) {
        // `column` is where the output already stands on the current line. The test keeps the
        // unsigned subtraction from wrapping round, and leaves at least one column.
        std::size_t room = width > column ? width - column : 1;
        std::size_t cut = text.size();
        if (cut > room) {
            // A blank at index `room` itself still counts, since the line then holds exactly
            // `room` characters: with room 6, "abcdef gh" is cut after "abcdef".
            cut = text.rfind(' ', room);
            // A word longer than the line is not split; it runs over the width up to the next
            // blank, or to the end of the text.
            if (cut == std::string_view::npos || cut == 0) cut = text.find(' ');
            if (cut == std::string_view::npos) cut = text.size();
        }
        out.append(text.substr(0, cut)).append("\n");
        // The blanks at the break are dropped, which also moves the loop on when the cut was at 0.
        text.remove_prefix(cut);
        while (text.starts_with(' ')) text.remove_prefix(1);
        if (!text.empty()) out.append(indent, ' ');
        column = indent;
    }
}

std::string quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '\'';
    q += s;
    q += '\'';
    return q;
}

// Checks one option with its value; returns the error or "".
std::string apply(Options& o, std::string_view name, std::string_view value) {
    // Names arrive here from the table, already matched. A repeated option replaces its earlier
    // value, except --assets, which adds to the list.
    if (name == "--script") {
        if (value.empty()) return "--script needs a file name";
        o.script = value;
    } else if (name == "--trace") {
        if (value.empty()) return "--trace needs a file name";
        o.trace = value;
    } else if (name == "--record") {
        if (value.empty()) return "--record needs a file name";
        o.record = value;
    } else if (name == "--seed") {
        std::uint64_t seed = 0;
        // A minus sign or a number above 2^64-1 fails in parseInteger rather than wrapping to
        // another seed.
        if (!parseInteger(value, seed)) return "--seed needs a whole number from 0 to 2^64-1, not " + quoted(value);
        o.seed = seed;
    } else if (name == "--seconds") {
        double s = 0;
        if (!parseSeconds(value, s) || s <= 0.0)
            return "--seconds needs a positive number of seconds, not " + quoted(value);
        o.seconds = s;
    } else if (name == "--window") {
        if (!parseWindow(value, o.width, o.height))
            return "--window needs WIDTHxHEIGHT in pixels (1 to 16384 each, e.g. 768x1024), not " + quoted(value);
    } else if (name == "--assets") {
        std::error_code ec;
        // The error_code form does not throw; a path that cannot be examined is reported like one
        // that does not exist.
        if (value.empty() || !std::filesystem::is_directory(value, ec))
            return "--assets needs a directory that exists, not " + quoted(value);
        o.assets.emplace_back(value);
    } else if (name == "--data-dir") {
        if (value.empty()) return "--data-dir needs a directory";
        o.dataDir = value;
    } else if (name == "--scene") {
        if (value.empty()) return "--scene needs a scene name (e.g. Hospital_View)";
        o.scene = value;
    } else if (name == "--patient") {
        int p = 0;
        if (!parseInteger(value, p) || p < 1 || p > 4)
            return "--patient needs 1, 2, 3 or 4 (Boy1, Boy2, Girl, Santa), not " + quoted(value);
        o.patient = p;
    }
    return {};
}

}  // namespace

ParseResult parseOptions(std::span<const std::string_view> args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg, value;
        bool inlineValue = false;
        if (arg.starts_with("--")) {
            // Only the first '=' separates, so --script=a=b.txt names the file a=b.txt.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                inlineValue = true;
            }
        }
        if (name == "-h") name = "--help";
        const OptionRow* row = findRow(name);
        if (row && row->value.empty()) {
            // The flag, not an empty value, decides this: "--headless=" is refused too.
            if (inlineValue) {
                r.error = std::string(name) + " takes no value";
                return r;
            }
            if (name == "--help") o.help = true;
            if (name == "--version") o.version = true;
            if (name == "--headless") o.headless = true;
            if (name == "--strict-assets") o.strictAssets = true;
            if (name == "--show-boxes") o.showBoxes = true;
            if (name == "--draw-all") o.drawAll = true;
            if (name == "--stretch") o.stretch = true;
            if (name == "--verbose") o.verbose = true;
        } else if (row) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = std::string(name) + " needs a value";
                    return r;
                }
                // The next argument is taken whatever it looks like, so in "--script --trace" the
                // script's file is "--trace". The increment keeps the loop from reading it again
                // as an option.
                value = args[++i];
            }
            r.error = apply(o, name, value);
            if (!r.ok()) return r;
        } else if (arg.starts_with("-")) {
            r.error = "unknown option " + quoted(arg);
            return r;
        } else {
            r.error = "unexpected argument " + quoted(arg) + " (options start with --)";
            return r;
        }
    }
    // Help and version need no valid combination, so "--help --patient 2" still passes. A bad
    // value before this point has already been reported.
    if (o.help || o.version) return r;
    // One chain, so only the first conflict is reported.
    if (o.patient && o.scene.empty()) {
        r.error = "--patient needs --scene (the patient of the scene to start in)";
    } else if (!o.record.empty() && o.headless) {
        r.error = "--record records a window: it does not go with --headless";
    } else if (!o.record.empty() && !o.script.empty()) {
        r.error = "--record records what a person does in the window: it does not go with --script";
    } else if (o.headless && o.script.empty() && !o.seconds) {
        r.error = "--headless needs --script FILE or --seconds S, or it would never end";
    }
    return r;
}

ParseResult parseOptions(int argc, char** argv) {
    std::vector<std::string_view> args;
    // Starts after the program name. The views point into argv, and Options keeps strings of its
    // own, so nothing in the result depends on them.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::span<const OptionRow> optionRows() { return kOptionRows; }

const ProgramTexts& programTexts() { return kTexts; }

std::string usageText() {
    constexpr std::size_t kWidth = 108, kHelpColumn = 24;
    std::string out = "Usage: pavrelo [options]\n\n";
    appendWrapped(out, kTexts.about, 0, 0, kWidth);
    out += "\nOptions:\n";
    for (const OptionRow& row : kOptionRows) {
        std::string head = "  " + std::string(row.name);
        if (!row.value.empty()) head.append(" ").append(row.value);
        // At least two blanks must separate name and help. "  --seed N" has 10 characters and gets
        // 14 blanks; a head of more than 22 stands on its own line, with the help starting below
        // it.
        if (head.size() + 2 > kHelpColumn) {
            out.append(head).append("\n").append(kHelpColumn, ' ');
        } else {
            out.append(head).append(kHelpColumn - head.size(), ' ');
        }
        appendWrapped(out, row.help, kHelpColumn, kHelpColumn, kWidth);
    }
    out += "\nEnvironment: ";
    // 13 is the length of "Environment: " and of "Exit status: ", so the first line wraps at the
    // right place; later lines start at the margin.
    appendWrapped(out, kTexts.environment, 13, 0, kWidth);
    out += "Exit status: ";
    appendWrapped(out, kTexts.exitStatus, 13, 0, kWidth);
    return out;
}

}  // namespace pavrelo
