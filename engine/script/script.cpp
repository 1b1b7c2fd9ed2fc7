/*
 * Reads input scripts of one command a line and checks them completely before anything plays.
 * Loading gets the text from a file, then runs each command line through a syntax check and a
 * check of which fingers are down, and stops at the first error with file, line and reason. A
 * script that passes keeps just its text, the start offset and the command count. A Reader later
 * walks the same text with the same line splitter and parser, so both passes see the same
 * commands, and the second needs no error path.
 */
#include "engine/script/script.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/number_text.h"
#include "engine/core/user_defaults.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// One row of the table that maps a script word to its kind; it is searched by name when parsing
// and by kind when naming a command.
struct CommandName {
    std::string_view name;
    Kind kind;
};

// The names are string literals, so the data() of each view ends in a zero byte; scriptCommandName
// relies on that. A new kind needs a row here and a case in parseLine.
constexpr CommandName kCommands[] = {
    {"wait", Kind::Wait},
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"tap", Kind::Tap},
    {"drag", Kind::Drag},
    {"back", Kind::Back},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground},
    {"host", Kind::Host},
    {"surface", Kind::Surface},
    {"resize", Kind::Resize},
    {"screenshot", Kind::Screenshot},
    {"dump", Kind::Dump},
    {"quit", Kind::Quit},
};

// A day of game time is far more than any script needs and keeps frame counts well inside 64 bits.
constexpr double kMaxSeconds = 86400.0;
// Largest width or height, in pixels, that surface and resize accept.
constexpr int kMaxSurface = 16384;
// Far outside any window, and well inside what a float holds.
constexpr double kMaxCoordinate = 1e6;

// The words are views into `line`, so they are good only as long as the text behind it. A carriage
// return counts as a blank, which makes files with CRLF line ends read the same as others.
void splitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of the line leave an empty last word, which is dropped here.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

// Moves `at` past the next line of `text` that holds a command, whose words it leaves in `words` and whose
// number in `line`; false when no line is left. Blank lines and comments are passed over.
bool nextCommandLine(std::string_view text, std::size_t& at, int& line, std::vector<std::string_view>& words) {
    while (at < text.size()) {
        // Counted before the line is looked at, so blank and comment lines count too and the
        // number matches what an editor shows.
        ++line;
        const std::size_t newline = text.find('\n', at);
        std::string_view content = text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
        // A last line without a newline ends at the end of the text; `at` then equals the size and
        // the next call returns false.
        at = newline == std::string_view::npos ? text.size() : newline + 1;
        // A '#' cuts the line wherever it stands, even inside a word, so no value can contain one.
        if (const std::size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
        splitWords(content, words);
        if (!words.empty()) return true;
    }
    return false;
}

// Takes off one leading plus before parsing. Infinities and NaN are refused here, so the range
// checks that follow can rely on ordinary comparisons.
bool parseNumber(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto value = parseDouble(word);
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

// The whole word must be used up: "12x" stops at the x and fails, though `out` already holds 12 by
// then. A value too large for int fails through `ec`. Callers must not use `out` after a false.
bool parseWhole(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return !word.empty() && ec == std::errc() && end == word.data() + word.size();
}

std::string inQuotes(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string plural(std::size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

// Parses one non-empty line into `cmd`; returns the reason when it is malformed.
std::string parseLine(const std::vector<std::string_view>& words, ScriptCommand& cmd) {
    const std::string_view verb = words.front();
    const CommandName* found = nullptr;
    for (const CommandName& c : kCommands)
        if (c.name == verb) found = &c;
    if (!found) return "unknown command " + inQuotes(verb);
    cmd.kind = found->kind;
    const std::string name(verb);
    // A copy, because the touch commands take their id= word off the end before counting.
    std::vector<std::string_view> args(words.begin() + 1, words.end());

    // Reads exactly `count` numbers from args into out[]; the reason on failure.
    const auto numbers = [&](std::size_t count, double* out) -> std::string {
        // The count is checked first, so the loop can index args up to `count`.
        if (args.size() != count)
            return name + " needs " + plural(count, "number") + ", got " + std::to_string(args.size());
        for (std::size_t i = 0; i < count; ++i)
            if (!parseNumber(args[i], out[i])) return name + ": " + inQuotes(args[i]) + " is not a number";
        return {};
    };
    const auto duration = [&](double s, std::string_view word) -> std::string {
        if (s < 0.0) return name + ": the time must not be negative, got " + std::string(word);
        if (s > kMaxSeconds) return name + ": the time must be at most " + std::to_string(int(kMaxSeconds)) + " s";
        return {};
    };
    // The first `count` values, already read, as coordinates.
    const auto coordinates = [&](std::size_t count, const double* v) -> std::string {
        for (std::size_t i = 0; i < count; ++i)
            if (std::fabs(v[i]) > kMaxCoordinate)
                return name + ": " + inQuotes(args[i]) + " is too far outside the window for a coordinate";
        return {};
    };
    const auto noArgs = [&]() -> std::string {
        return args.empty() ? std::string() : name + " takes no values, got " + std::to_string(args.size());
    };

    // Five slots for drag, which has the most numbers.
    double v[5] = {};
    switch (cmd.kind) {
        case Kind::Wait: {
            if (std::string e = numbers(1, v); !e.empty()) return e;
            // Stored before its range is checked; a command that comes back with a reason is to be
            // thrown away, whatever was filled in.
            cmd.seconds = v[0];
            return duration(v[0], args[0]);
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            // The id is recognised only as the last word: "down 10 20 id=2" sets finger 2 and
            // leaves two values for the count below. Without it the finger keeps the default of
            // ScriptCommand.
            if (!args.empty() && args.back().starts_with("id=")) {
                const std::string_view id = args.back().substr(3);
                if (!parseWhole(id, cmd.finger) || cmd.finger < 0)
                    return name + ": finger id " + inQuotes(id) + " is not a whole number of 0 or more";
                args.pop_back();
            }
            // Counted here rather than left to numbers(), so that the message can mention the
            // optional id.
            if (args.size() != 2)
                return name + " needs 2 numbers and an optional id=N, got " + std::to_string(args.size()) + " values";
            if (std::string e = numbers(2, v); !e.empty()) return e;
            if (std::string e = coordinates(2, v); !e.empty()) return e;
            cmd.point = {float(v[0]), float(v[1])};
            return {};
        }
        case Kind::Tap: {
            if (std::string e = numbers(2, v); !e.empty()) return e;
            if (std::string e = coordinates(2, v); !e.empty()) return e;
            cmd.point = {float(v[0]), float(v[1])};
            return {};
        }
        case Kind::Drag: {
            if (std::string e = numbers(5, v); !e.empty()) return e;
            // Only the first four values are positions; the fifth is the time, which duration()
            // checks.
            if (std::string e = coordinates(4, v); !e.empty()) return e;
            cmd.point = {float(v[0]), float(v[1])};
            cmd.end = {float(v[2]), float(v[3])};
            cmd.seconds = v[4];
            return duration(v[4], args[4]);
        }
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Dump:
        case Kind::Quit: return noArgs();
        case Kind::Host: {
            const std::string known = "ScaleMyView VALUE, saveShareCallback or store KEY VALUE";
            if (args.empty()) return "host needs a call name: " + known;
            cmd.name = std::string(args.front());
            for (std::size_t i = 1; i < args.size(); ++i) cmd.args.emplace_back(args[i]);
            if (cmd.name == "ScaleMyView") {
                if (cmd.args.size() != 1)
                    return "host ScaleMyView needs 1 value, got " + std::to_string(cmd.args.size());
            } else if (cmd.name == "saveShareCallback") {
                if (!cmd.args.empty())
                    return "host saveShareCallback takes no values, got " + std::to_string(cmd.args.size());
            } else if (cmd.name == "store") {
                if (cmd.args.size() != 2)
                    return "host store needs a key and a value, got " + plural(cmd.args.size(), "value");
                // Parsed only to reject a bad value early; the command keeps the text.
                if (!UserDefaults::parseValue(cmd.args[1]))
                    return "host store: " + inQuotes(cmd.args[1]) + " is not true, false or a number";
            } else {
                return "unknown host call " + inQuotes(cmd.name) + " (known: " + known + ")";
            }
            return {};
        }
        case Kind::Surface:
        case Kind::Resize: {
            if (args.size() != 2) return name + " needs 2 numbers, got " + std::to_string(args.size());
            for (int i = 0; i < 2; ++i) {
                // Parses straight into the width, then the height. 1 and 16384 pass, 0 and 16385
                // do not.
                int& out = i == 0 ? cmd.width : cmd.height;
                if (!parseWhole(args[std::size_t(i)], out) || out < 1 || out > kMaxSurface)
                    return name + ": " + inQuotes(args[std::size_t(i)]) + " is not a size in pixels from 1 to " +
                           std::to_string(kMaxSurface);
            }
            return {};
        }
        case Kind::Screenshot: {
            if (args.size() != 1) return "screenshot needs 1 file name, got " + std::to_string(args.size());
            cmd.name = std::string(args.front());
            return {};
        }
    }
    // Each case above returns, so this is reached only by a kind that has a row in kCommands and
    // no case here.
    return "unhandled command";
}

// Fingers that are down at this point of the script; catches touches a device could never send. Going to
// the background cancels the touches in progress: their fingers may touch again, and a move or lift of
// them that follows (a device sends none, a hand-written script may) reaches a game that has let go of them.
struct Fingers {
    // No finger is in both sets: a new touch leaves `cancelled` before it enters `down`, and going
    // to the background moves them all across.
    std::set<int> down, cancelled;
};

// Updates `fingers` as it checks, so it has to see each command once, in script order. After "down
// 5 5 id=1" and "background", finger 1 is cancelled: one "up" for it passes and forgets it, and a
// second is an error.
std::string checkFingers(const ScriptCommand& cmd, Fingers& fingers) {
    std::set<int>& down = fingers.down;
    const auto isDown = [&](int finger) { return down.count(finger) > 0; };
    const auto wasCancelled = [&](int finger) { return fingers.cancelled.count(finger) > 0; };
    const std::string finger = "finger " + std::to_string(cmd.finger);
    switch (cmd.kind) {
        case Kind::Down:
            if (isDown(cmd.finger)) return "down: " + finger + " is already down";
            // The new touch replaces the cancelled one; if the mark stayed, a move after the next
            // lift would still pass.
            fingers.cancelled.erase(cmd.finger);
            down.insert(cmd.finger);
            return {};
        case Kind::Move:
            if (!isDown(cmd.finger) && !wasCancelled(cmd.finger)) return "move: " + finger + " is not down";
            return {};
        case Kind::Up:
            if (!isDown(cmd.finger) && !wasCancelled(cmd.finger)) return "up: " + finger + " is not down";
            down.erase(cmd.finger);
            fingers.cancelled.erase(cmd.finger);
            return {};
        case Kind::Tap:
        case Kind::Drag:
            // Finger 0 is never added to `down` here: for this check the touch is over before the
            // next command.
            if (isDown(0)) return std::string(scriptCommandName(cmd.kind)) + " uses finger 0, which is already down";
            fingers.cancelled.erase(0);
            return {};
        case Kind::Background:
            // Must run before the clear, which would leave nothing to copy.
            fingers.cancelled.insert(down.begin(), down.end());
            down.clear();
            return {};
        default: return {};
    }
}

}  // namespace

const char* scriptCommandName(ScriptCommand::Kind kind) {
    for (const CommandName& c : kCommands)
        if (c.kind == kind) return c.name.data();
    // For a kind without a row in kCommands.
    return "?";
}

// Reads the next command from where the last call stopped. The count is tested first, so a reader
// with nothing left never touches the text. Finger rules are not checked again, since they depend
// on the commands before and were settled at loading.
bool Script::Reader::next(ScriptCommand& cmd) {
    if (left_ == 0 || !nextCommandLine(*text_, at_, line_, words_)) return false;
    --left_;
    // parseLine appends to the args and leaves fields it does not need alone, so values of the
    // previous command would otherwise carry over.
    cmd = ScriptCommand{};
    cmd.line = line_;
    // Used only by the assert, which vanishes in builds with NDEBUG; the parse itself must stay
    // outside the assert, as it fills in `cmd`.
    [[maybe_unused]] const std::string reason = parseLine(words_, cmd);
    assert(reason.empty() && "the script was checked whole when it was read");
    return true;
}

// Each reader has its own position and starts at the first command. It shares ownership of the
// text, so it stays usable after the Script is gone.
Script::Reader Script::reader() const {
    Reader r;
    r.text_ = text_;
    r.at_ = start_;
    r.left_ = count_;
    return r;
}

std::vector<ScriptCommand> Script::commands() const {
    std::vector<ScriptCommand> all;
    all.reserve(count_);
    Reader r = reader();
    // Moving out of `cmd` is fine because next() resets it before filling it in.
    for (ScriptCommand cmd; r.next(cmd);) all.push_back(std::move(cmd));
    return all;
}

ScriptParseResult parseScript(std::string_view text, std::string_view fileName) {
    return parseScriptText(std::string(text), fileName);
}

// Takes the text by value so that it can be moved into the script without another copy. On an
// error the result carries the file name and the message, but no text or commands.
ScriptParseResult parseScriptText(std::string text, std::string_view fileName) {
    ScriptParseResult result;
    result.script.fileName = std::string(fileName);
    // Every line is read and checked now; only the count is kept, the commands are read again as they play.
    const std::size_t start = std::string_view(text).starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark
    Fingers fingers;
    std::vector<std::string_view> words;
    std::size_t at = start, count = 0;
    int lineNumber = 0;
    while (nextCommandLine(text, at, lineNumber, words)) {
        ScriptCommand cmd;
        cmd.line = lineNumber;
        std::string reason = parseLine(words, cmd);
        if (reason.empty()) reason = checkFingers(cmd, fingers);
        // The first bad line ends the reading, so an error is reported alone, as "file:line:
        // reason".
        if (!reason.empty()) {
            result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + reason;
            return result;
        }
        ++count;
    }
    // Moved only once the loop is done: `words` holds views into `text`, and moving a short string
    // can put its characters elsewhere.
    result.script.text_ = std::make_shared<const std::string>(std::move(text));
    // Kept so that readers skip the byte-order mark too; otherwise it would become part of the
    // first word.
    result.script.start_ = start;
    result.script.count_ = count;
    return result;
}

ScriptParseResult loadScript(const std::filesystem::path& file) {
    const std::string name = file.string();
    const auto failed = [&](const std::string& why) {
        ScriptParseResult result;
        result.script.fileName = name;
        result.error = name + ": cannot read: " + why;
        return result;
    };
    std::error_code ec;
    // Asked first because on some systems a directory opens like a file and fails only when read.
    // An error from the query itself counts as no directory, and the open below then reports the
    // problem.
    if (std::filesystem::is_directory(file, ec)) return failed("it is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("no such file or no permission");
    // Read in pieces up to one byte past the limit, which tells a file that is too large whatever its kind
    // (a pipe, /dev/zero); a file says how large it is, so its text is read into one allocation.
    std::string text;
    // Where no size can be had, as with a pipe, nothing is reserved and the text grows as it is
    // read. The cap keeps a huge file from reserving more than the limit and one byte.
    if (const std::uintmax_t bytes = std::filesystem::file_size(file, ec); !ec)
        text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, kMaxScriptBytes + 1)));
    char piece[1 << 16];
    // The last piece is usually short: read() then fails, but gcount() still tells how many bytes
    // came, so they are kept, and the next round gets 0 and ends the loop. The text can pass the
    // limit by at most one piece.
    while (text.size() <= kMaxScriptBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Reaching the end also sets the fail state, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) return failed("input error");
    if (text.size() > kMaxScriptBytes) return failed("a script is at most " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    return parseScriptText(std::move(text), name);
}

}  // namespace engine
