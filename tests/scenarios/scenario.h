#pragma once
// Headless scenario tests: run the built `pavrelo` with an input script and read back its trace.
//
//   const scenario::Result r = scenario::run("wait 2\ntap 384 512\nwait 1\ndump\n");
//   ASSERT_EQ(r.exitStatus, 0) << r.output;
//   EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"SplashActivity", "HelloWorld"}));
//   const scenario::Json* play = r.lastDump() ? scenario::findNode(*r.lastDump(), "image", "Play.png") : nullptr;
//
// Each run gets a fresh directory holding the script, the trace, the data directory (--data-dir) and
// the output of the process; it is the working directory of the run, so relative screenshot names land
// there. It is removed with the last copy of the Result unless PAVRELO_KEEP_SCENARIOS is set.
//
// The executable is $PAVRELO_EXE, else the path CMake compiled in (PAVRELO_EXE_PATH), else `pavrelo`
// on the PATH.
//
// Json is a small reader for the trace's own lines: objects (keys kept in order), arrays, strings with
// the usual escapes, numbers, booleans and null.

#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace scenario {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    static Json boolean(bool b) { return Json(b); }
    static Json number(double n) { return Json(n); }
    static Json string(std::string s) { return Json(std::move(s)); }
    static Json array(Array a) { return Json(std::move(a)); }
    static Json object(Object o) { return Json(std::move(o)); }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // The value, or the fallback when it has another type.
    bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(value_) : fallback; }
    double asNumber(double fallback = 0.0) const { return isNumber() ? std::get<double>(value_) : fallback; }
    const std::string& asString() const {
        static const std::string empty;
        return isString() ? std::get<std::string>(value_) : empty;
    }
    const Array& items() const {
        static const Array empty;
        return isArray() ? std::get<Array>(value_) : empty;
    }
    const Object& members() const {
        static const Object empty;
        return isObject() ? std::get<Object>(value_) : empty;
    }

    // A member of an object, or null when absent (or when this is no object).
    const Json& operator[](std::string_view key) const {
        for (const auto& [k, v] : members())
            if (k == key) return v;
        return nullValue();
    }
    // An element of an array, or null past its end.
    const Json& operator[](std::size_t i) const { return i < items().size() ? items()[i] : nullValue(); }
    bool has(std::string_view key) const {
        for (const auto& m : members())
            if (m.first == key) return true;
        return false;
    }
    std::size_t size() const { return isArray() ? items().size() : members().size(); }

    // Equality with a string or a number, for finding things.
    bool is(std::string_view s) const { return isString() && asString() == s; }
    bool is(double n) const { return isNumber() && asNumber() == n; }

    // Compact JSON text, for failure messages.
    std::string text() const {
        std::string out;
        write(out);
        return out;
    }

    // Parses one JSON value; the whole text must be that value (blanks around it allowed).
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr) {
        Parser p{text};
        Json value;
        if (p.value(value, 0)) {
            p.blanks();
            if (p.at == text.size()) return value;
            p.fail("text after the value");
        }
        if (error) *error = p.error + " at offset " + std::to_string(p.at);
        return std::nullopt;
    }

private:
    explicit Json(bool b) : value_(b) {}
    explicit Json(double n) : value_(n) {}
    explicit Json(std::string s) : value_(std::move(s)) {}
    explicit Json(Array a) : value_(std::move(a)) {}
    explicit Json(Object o) : value_(std::move(o)) {}

    static const Json& nullValue() {
        static const Json null;
        return null;
    }

    void write(std::string& out) const {
        switch (type()) {
            case Type::Null: out += "null"; break;
            case Type::Bool: out += asBool() ? "true" : "false"; break;
            case Type::Number: {
                std::ostringstream s;
                s.precision(17);
                s << asNumber();
                out += s.str();
                break;
            }
            case Type::String: quote(out, asString()); break;
            case Type::Array: {
                out += '[';
                for (std::size_t i = 0; i < items().size(); ++i) {
                    if (i) out += ',';
                    items()[i].write(out);
                }
                out += ']';
                break;
            }
            case Type::Object: {
                out += '{';
                for (std::size_t i = 0; i < members().size(); ++i) {
                    if (i) out += ',';
                    quote(out, members()[i].first);
                    out += ':';
                    members()[i].second.write(out);
                }
                out += '}';
                break;
            }
        }
    }
    static void quote(std::string& out, const std::string& s) {
        out += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
        out += '"';
    }

    struct Parser {
        std::string_view s;
        std::size_t at = 0;
        std::string error;

        bool fail(const char* what) {
            if (error.empty()) error = what;
            return false;
        }
        void blanks() {
            while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
        }
        bool literal(std::string_view word) {
            if (s.substr(at, word.size()) != word) return fail("bad literal");
            at += word.size();
            return true;
        }
        bool value(Json& out, int depth) {
            if (depth > 64) return fail("nested too deeply");
            blanks();
            if (at >= s.size()) return fail("unexpected end");
            const char c = s[at];
            if (c == '{') return object(out, depth);
            if (c == '[') return array(out, depth);
            if (c == '"') {
                std::string str;
                if (!string(str)) return false;
                out = Json(std::move(str));
                return true;
            }
            if (c == 't') return literal("true") && (out = Json(true), true);
            if (c == 'f') return literal("false") && (out = Json(false), true);
            if (c == 'n') return literal("null") && (out = Json(), true);
            return number(out);
        }
        bool number(Json& out) {
            const std::size_t start = at;
            if (at < s.size() && s[at] == '-') ++at;
            const auto digits = [&] {
                const std::size_t from = at;
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
                return at > from;
            };
            if (!digits()) return fail("bad number");
            if (at < s.size() && s[at] == '.' && (++at, !digits())) return fail("bad number");
            if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
                ++at;
                if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
                if (!digits()) return fail("bad number");
            }
            out = Json(std::strtod(std::string(s.substr(start, at - start)).c_str(), nullptr));
            return true;
        }
        static void appendUtf8(std::string& out, unsigned cp) {
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (cp >> 18));
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        bool hex4(unsigned& cp) {
            if (at + 4 > s.size()) return fail("short \\u escape");
            cp = 0;
            for (int i = 0; i < 4; ++i) {
                const char h = s[at++];
                cp <<= 4;
                if (h >= '0' && h <= '9') cp |= unsigned(h - '0');
                else if (h >= 'a' && h <= 'f') cp |= unsigned(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F') cp |= unsigned(h - 'A' + 10);
                else return fail("bad \\u escape");
            }
            return true;
        }
        bool string(std::string& out) {
            ++at;  // opening quote
            while (at < s.size()) {
                const char c = s[at++];
                if (c == '"') return true;
                if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
                if (c != '\\') {
                    out += c;
                    continue;
                }
                if (at >= s.size()) break;
                const char e = s[at++];
                switch (e) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    case 'u': {
                        unsigned cp = 0;
                        if (!hex4(cp)) return false;
                        if (cp >= 0xD800 && cp <= 0xDBFF && s.substr(at, 2) == "\\u") {
                            at += 2;
                            unsigned low = 0;
                            if (!hex4(low)) return false;
                            if (low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        }
                        appendUtf8(out, cp);
                        break;
                    }
                    default: return fail("bad escape");
                }
            }
            return fail("unterminated string");
        }
        bool array(Json& out, int depth) {
            ++at;
            Array items;
            blanks();
            if (at < s.size() && s[at] == ']') {
                ++at;
                out = Json(std::move(items));
                return true;
            }
            while (true) {
                Json item;
                if (!value(item, depth + 1)) return false;
                items.push_back(std::move(item));
                blanks();
                if (at >= s.size()) return fail("unterminated array");
                if (s[at] == ',') {
                    ++at;
                    continue;
                }
                if (s[at] != ']') return fail("expected , or ]");
                ++at;
                out = Json(std::move(items));
                return true;
            }
        }
        bool object(Json& out, int depth) {
            ++at;
            Object members;
            blanks();
            if (at < s.size() && s[at] == '}') {
                ++at;
                out = Json(std::move(members));
                return true;
            }
            while (true) {
                blanks();
                if (at >= s.size() || s[at] != '"') return fail("expected a key");
                std::string key;
                if (!string(key)) return false;
                blanks();
                if (at >= s.size() || s[at] != ':') return fail("expected :");
                ++at;
                Json item;
                if (!value(item, depth + 1)) return false;
                members.emplace_back(std::move(key), std::move(item));
                blanks();
                if (at >= s.size()) return fail("unterminated object");
                if (s[at] == ',') {
                    ++at;
                    continue;
                }
                if (s[at] != '}') return fail("expected , or }");
                ++at;
                out = Json(std::move(members));
                return true;
            }
        }
    };

    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

// Parses JSON Lines text: one value a non-blank line. A bad line is named in `error` (1-based line) and
// skipped, so one torn line does not hide the rest.
inline std::vector<Json> parseLines(std::string_view text, std::string* error = nullptr) {
    std::vector<Json> out;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string why;
        if (auto v = Json::parse(line, &why)) {
            out.push_back(std::move(*v));
        } else if (error && error->empty()) {
            *error = "trace line " + std::to_string(lineNumber) + ": " + why + ": " + std::string(line.substr(0, 200));
        }
    }
    return out;
}

// Nodes of a dump event (or of its "nodes" array) whose `field` is the string `value`.
inline std::vector<const Json*> findNodes(const Json& dump, std::string_view field, std::string_view value) {
    const Json& nodes = dump.isArray() ? dump : dump["nodes"];
    std::vector<const Json*> out;
    for (const Json& n : nodes.items())
        if (n[field].is(value)) out.push_back(&n);
    return out;
}
// The first such node, or null.
inline const Json* findNode(const Json& dump, std::string_view field, std::string_view value) {
    const auto all = findNodes(dump, field, value);
    return all.empty() ? nullptr : all.front();
}
// The box [x, y, w, h] of a dump node, in the running layer's space; zeros when absent.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double midX() const { return x + w / 2; }
    double midY() const { return y + h / 2; }
};
inline Box boxOf(const Json& node) {
    const Json& b = node["box"];
    return {b[std::size_t{0}].asNumber(), b[1].asNumber(), b[2].asNumber(), b[3].asNumber()};
}

// "X Y": the script's window pixels (768 x 1024, origin top left) of a design point (origin bottom left),
// for building a script from a layout table.
inline std::string scriptPoint(double x, double y) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", x, 1024.0 - y);
    return text;
}

struct Options {
    std::uint32_t seed = 1;
    std::vector<std::string> args;  // more options, e.g. {"--scene", "Hospital_View", "--patient", "2"}
    std::chrono::seconds timeout{120};
    std::string scriptName = "scenario.txt";  // as named in script error messages
};

// A scratch directory, removed when the last Result holding it goes.
class WorkDir {
public:
    WorkDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pavrelo-scenario-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~WorkDir() {
        if (path_.empty() || std::getenv("PAVRELO_KEEP_SCENARIOS")) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Result {
    int exitStatus = -1;  // the exit code; -1 when the process did not start or was killed
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::vector<Json> events;  // the trace, one object a line
    std::string traceError;    // the first trace line that did not parse, if any
    std::string output;        // standard output and error of the run
    std::shared_ptr<WorkDir> dir;
    std::filesystem::path dataDir;

    // Events of one kind, in order.
    std::vector<const Json*> all(std::string_view ev) const {
        std::vector<const Json*> out;
        for (const Json& e : events)
            if (e["ev"].is(ev)) out.push_back(&e);
        return out;
    }
    // Events of one kind whose string `field` is `value`.
    std::vector<const Json*> all(std::string_view ev, std::string_view field, std::string_view value) const {
        std::vector<const Json*> out;
        for (const Json* e : all(ev))
            if ((*e)[field].is(value)) out.push_back(e);
        return out;
    }
    const Json* first(std::string_view ev) const {
        const auto v = all(ev);
        return v.empty() ? nullptr : v.front();
    }
    const Json* first(std::string_view ev, std::string_view field, std::string_view value) const {
        const auto v = all(ev, field, value);
        return v.empty() ? nullptr : v.front();
    }
    const Json* last(std::string_view ev) const {
        const auto v = all(ev);
        return v.empty() ? nullptr : v.back();
    }
    std::size_t count(std::string_view ev) const { return all(ev).size(); }
    std::size_t count(std::string_view ev, std::string_view field, std::string_view value) const {
        return all(ev, field, value).size();
    }
    // The value of one string field over the events of one kind, in order.
    std::vector<std::string> strings(std::string_view ev, std::string_view field) const {
        std::vector<std::string> out;
        for (const Json* e : all(ev)) out.push_back((*e)[field].asString());
        return out;
    }
    // Names of the scenes as they started running, in order.
    std::vector<std::string> sceneNames() const { return strings("scene", "name"); }
    // Java method names of the host calls, in order.
    std::vector<std::string> hostOps() const { return strings("host", "op"); }
    // Log lines of one tag, in order.
    std::vector<std::string> logs(std::string_view tag) const {
        std::vector<std::string> out;
        for (const Json* e : all("log", "tag", tag)) out.push_back((*e)["msg"].asString());
        return out;
    }
    const Json* lastDump() const { return last("dump"); }
    // Everything a failure message needs: how the run ended and what it printed.
    std::string describe() const {
        std::string s = "exit " + std::to_string(exitStatus);
        if (signal) s += ", signal " + std::to_string(signal);
        if (timedOut) s += ", timed out";
        if (!traceError.empty()) s += ", " + traceError;
        s += ", " + std::to_string(events.size()) + " trace lines";
        if (dir) s += ", in " + dir->path().string();
        return s + "\n" + output;
    }
};

inline std::filesystem::path executable() {
    if (const char* exe = std::getenv("PAVRELO_EXE"); exe && *exe) return exe;
#ifdef PAVRELO_EXE_PATH
    return PAVRELO_EXE_PATH;
#else
    return "pavrelo";
#endif
}

inline std::string readWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `pavrelo --headless --script <script> --trace <trace> --seed N --data-dir <dir> [args...]` in a
// fresh directory, waits for it (killing it after the timeout) and reads the trace.
inline Result run(std::string_view script, const Options& options = {}) {
    Result r;
    r.dir = std::make_shared<WorkDir>();
    const std::filesystem::path& dir = r.dir->path();
    if (dir.empty()) {
        r.output = "cannot make a scratch directory";
        return r;
    }
    const std::filesystem::path exe = executable();
    const std::filesystem::path scriptFile = dir / options.scriptName;
    const std::filesystem::path traceFile = dir / "trace.jsonl";
    const std::filesystem::path outputFile = dir / "output.txt";
    r.dataDir = dir / "data";
    std::filesystem::create_directories(r.dataDir);
    std::ofstream(scriptFile, std::ios::binary) << script;

    std::vector<std::string> args = {exe.string(),        "--headless", "--script", scriptFile.string(),
                                     "--trace",           traceFile.string(), "--seed", std::to_string(options.seed),
                                     "--data-dir",        r.dataDir.string()};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        r.output = "fork failed";
        return r;
    }
    if (pid == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        const std::string why = "cannot run " + args[0] + "\n";
        [[maybe_unused]] const auto n = write(2, why.data(), why.size());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            r.output = "waitpid failed";
            return r;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.output = readWholeFile(outputFile);
    r.events = parseLines(readWholeFile(traceFile), &r.traceError);
    return r;
}

}  // namespace scenario
