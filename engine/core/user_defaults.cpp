#include "engine/core/user_defaults.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>  // integers only
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>     // Required for: open()
#include <stdlib.h>    // Required for: mkstemp()
#include <sys/file.h>  // Required for: flock()
#include <sys/stat.h>  // Required for: fstat(), lstat()
#include <unistd.h>    // Required for: fsync(), close(), read(), unlink()

#include "engine/core/log.h"
#include "engine/core/number_text.h"

// File format, one record a line:
//   pavrelo-defaults 1
//   <key>\t<float|bool>\t<value>        (key with \t \n \r \\ escaped)
//   end\t<record count>\t<FNV-1a 32 of every byte before this line, 8 hex digits>
// A file without a valid end line (truncated) or whose count or checksum disagrees (corrupt) is rejected.

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "pavrelo-defaults 1\n";

std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string escapeKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// Shortest text that reads back as the same float, with ".0" on whole numbers ("1.0", "0.75", "1e+20").
std::string floatText(float value) {
    std::string text = numberText(value);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // 'n' covers inf and nan
    return text;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', begin);
        fields.push_back(line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
        if (tab == std::string_view::npos) return fields;
        begin = tab + 1;
    }
}

using Store = UserDefaults::Values;

// Parses a whole file; on failure returns nullopt and says why in `reason`.
std::optional<Store> parseStore(std::string_view text, std::string& reason) {
    if (text.substr(0, kHeader.size()) != kHeader) {
        reason = "it does not start with the \"pavrelo-defaults 1\" header";
        return std::nullopt;
    }
    Store store;
    std::size_t pos = kHeader.size();
    std::size_t records = 0;
    while (pos < text.size()) {
        const std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) break;  // an unterminated last line: truncated
        const std::string_view line = text.substr(pos, eol - pos);
        const std::vector<std::string_view> f = splitTabs(line);
        // A key may be called "end" too: its record names a type where the end line has its count.
        const bool isEndLine = f.size() == 3 && f[0] == "end" && f[1] != "float" && f[1] != "bool";
        if (isEndLine) {
            unsigned long count = 0, sum = 0;
            const auto c = std::from_chars(f[1].data(), f[1].data() + f[1].size(), count);
            const auto s = std::from_chars(f[2].data(), f[2].data() + f[2].size(), sum, 16);
            if (c.ec != std::errc() || c.ptr != f[1].data() + f[1].size() || s.ec != std::errc() ||
                s.ptr != f[2].data() + f[2].size()) {
                reason = "its end line is malformed";
                return std::nullopt;
            }
            if (count != records) {
                reason = "it says " + std::to_string(count) + " entries but holds " + std::to_string(records);
                return std::nullopt;
            }
            if (sum != fnv1a(text.substr(0, pos))) {
                reason = "its checksum does not match its contents";
                return std::nullopt;
            }
            if (eol + 1 != text.size()) {
                reason = "there is data after its end line";
                return std::nullopt;
            }
            return store;
        }
        if (f.size() != 3) {
            reason = "line " + std::to_string(records + 2) + " is not \"key<TAB>type<TAB>value\"";
            return std::nullopt;
        }
        const auto key = unescapeKey(f[0]);
        std::optional<UserDefaults::Value> value;
        if (f[1] == "float") {
            if (auto v = parseFloat(f[2])) value = *v;
        } else if (f[1] == "bool") {
            if (f[2] == "true") value = true;
            if (f[2] == "false") value = false;
        }
        if (!key || !value) {
            reason = "line " + std::to_string(records + 2) + " has a bad key, type or value";
            return std::nullopt;
        }
        store[*key] = *value;
        ++records;
        pos = eol + 1;
    }
    reason = "it has no end line (the file is truncated)";
    return std::nullopt;
}

std::string serialiseStore(const Store& store) {
    std::string text(kHeader);
    for (const auto& [key, value] : store) {
        text += escapeKey(key);
        if (const float* f = std::get_if<float>(&value)) {
            text += "\tfloat\t";
            text += floatText(*f);
        } else {
            text += "\tbool\t";
            text += std::get<bool>(value) ? "true" : "false";
        }
        text += '\n';
    }
    char end[48];
    std::snprintf(end, sizeof end, "end\t%zu\t%08x\n", store.size(), static_cast<unsigned>(fnv1a(text)));
    text += end;
    return text;
}

// The sizes of what serialiseStore writes, so that a set can be refused before the store outgrows its bound.
std::size_t escapedKeyBytes(std::string_view key) {
    std::size_t n = key.size();
    for (char c : key) n += c == '\t' || c == '\n' || c == '\r' || c == '\\';
    return n;
}

std::size_t recordBytes(std::string_view key, const UserDefaults::Value& value) {
    const std::size_t valueBytes = std::holds_alternative<float>(value)
                                       ? std::string_view("\tfloat\t").size() + floatText(std::get<float>(value)).size()
                                       : std::string_view("\tbool\t").size() + (std::get<bool>(value) ? 4 : 5);
    return escapedKeyBytes(key) + valueBytes + 1;
}

std::size_t endLineBytes(std::size_t records) {
    return std::string_view("end\t").size() + std::to_string(records).size() + std::string_view("\t00000000\n").size();
}

// A key or a text in a message: whole when short, else its start and its length, so that a hostile
// megabyte is not logged.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

// What a file of `mode` is, for a message: "it is a FIFO, not a regular file".
std::string notAFile(mode_t mode) {
    const char* kind = S_ISFIFO(mode)                     ? "a FIFO"
                       : S_ISDIR(mode)                    ? "a directory"
                       : S_ISSOCK(mode)                   ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                                                          : "something else";
    return std::string("it is ") + kind + ", not a regular file";
}

// mkstemp() names a temporary `<store>.XXXXXX`, the six X letters or digits.
bool isTemporaryOf(std::string_view name, std::string_view store) {
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
    if (name.size() != store.size() + kSuffix || !name.starts_with(store) || name[store.size()] != '.') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(store.size()) + 1, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporaries that writers of `store` left when they died mid-flush. A writer holds a lock on
// its temporary from its creation to its rename, and the lock dies with the writer, so a temporary that can
// be locked is nobody's; one that cannot is still being written and stays.
void removeStaleTemporaries(const fs::path& store) {
    const fs::path dir = store.has_parent_path() ? store.parent_path() : fs::path(".");
    const std::string name = store.filename().string();
    std::vector<fs::path> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (isTemporaryOf(it->path().filename().string(), name)) candidates.push_back(it->path());
    std::size_t removed = 0;
    for (const fs::path& path : candidates) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        // Still the file that was opened (not one renamed into its place meanwhile) when it is unlinked.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    if (removed > 0)
        logInfo("UserDefaults", "removed %zu temporary file%s that an interrupted save left beside %s", removed,
                removed == 1 ? "" : "s", store.c_str());
}

// Reads a whole store file from `fd`, refusing anything but a regular file of at most kMaxFileBytes;
// the text, or nullopt with the reason.
std::optional<std::string> readStoreFile(int fd, std::string& reason) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        reason = std::string("it cannot be examined (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = notAFile(st.st_mode);
        return std::nullopt;
    }
    constexpr std::uintmax_t kMax = UserDefaults::kMaxFileBytes;
    if (static_cast<std::uintmax_t>(st.st_size) > kMax) {
        reason = "it is " + std::to_string(st.st_size) + " bytes, more than a store of " + std::to_string(kMax) +
                 " bytes can be";
        return std::nullopt;
    }
    // Read at most one byte past the limit: a file that grows while it is read is refused all the same.
    std::string text(kMax + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("it cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > kMax) {
        reason = "it is more than " + std::to_string(kMax) + " bytes";
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

}  // namespace

std::optional<UserDefaults::Values> UserDefaults::parse(std::string_view text, std::string& reason) {
    return parseStore(text, reason);
}

std::string UserDefaults::serialise(const Values& values) { return serialiseStore(values); }

UserDefaults::~UserDefaults() { flushIfRequested(); }

void UserDefaults::open(fs::path file) {
    if (!file_.empty()) flushIfRequested();  // what the store it leaves still owes its file
    file_ = std::move(file);
    values_.clear();
    recordBytes_ = 0;
    flushRequested_ = false;
    removeStaleTemporaries(file_);
    // Opened without waiting, whatever is there (a FIFO would block a plain open), and examined once open.
    std::string reason;
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        std::optional<std::string> text = readStoreFile(fd, reason);
        ::close(fd);
        if (text) {
            if (auto store = parseStore(*text, reason)) {
                values_ = std::move(*store);
                for (const auto& [key, value] : values_) recordBytes_ += recordBytes(key, value);
                return;
            }
        }
    } else {
        const int error = errno;
        if (error == ENOENT) return;  // no store yet
        struct stat st {};
        if (::stat(file_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
            logWarning("UserDefaults", "cannot read %s (%s); starting with empty settings", file_.c_str(),
                       std::strerror(error));
            return;
        }
        reason = notAFile(st.st_mode);  // a socket, which cannot be opened at all
    }
    // Keep the bad file beside the store for inspection; the next flush writes a good one.
    fs::path kept = file_;
    kept += ".bad";
    std::error_code ec;
    fs::rename(file_, kept, ec);
    const std::string keptNote = ec ? std::string() : " (the bad file is kept as " + kept.filename().string() + ")";
    logWarning("UserDefaults", "ignoring %s: %s; starting with empty settings%s", file_.c_str(), reason.c_str(),
               keptNote.c_str());
}

float UserDefaults::getFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

bool UserDefaults::getBool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : fallback;
}

std::size_t UserDefaults::fileBytes() const {
    return kHeader.size() + recordBytes_ + endLineBytes(values_.size());
}

std::string UserDefaults::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    const std::size_t oldRecord = it == values_.end() ? 0 : recordBytes(key, it->second);
    const std::size_t newRecord = recordBytes(key, value);
    const std::size_t records = values_.size() + (it == values_.end() ? 1 : 0);
    const std::size_t bytes = kHeader.size() + recordBytes_ - oldRecord + newRecord + endLineBytes(records);
    if (bytes > kMaxFileBytes)
        return "storing " + quoted(key) + " would make the settings file " + std::to_string(bytes) +
               " bytes, more than the " + std::to_string(kMaxFileBytes) + " bytes a store may hold";
    if (it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    recordBytes_ = recordBytes_ - oldRecord + newRecord;
    if (listener_) {
        if (const float* f = std::get_if<float>(&value)) listener_(key, floatText(*f));
        else listener_(key, std::get<bool>(value) ? "true" : "false");
    }
    return {};
}

void UserDefaults::setFloat(std::string_view key, float value) {
    if (const std::string refused = set(key, value); !refused.empty())
        logWarning("UserDefaults", "%s; the setting is not stored", refused.c_str());
}

void UserDefaults::setBool(std::string_view key, bool value) {
    if (const std::string refused = set(key, value); !refused.empty())
        logWarning("UserDefaults", "%s; the setting is not stored", refused.c_str());
}

std::optional<UserDefaults::Value> UserDefaults::parseValue(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    const auto value = parseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return *value;
}

std::string UserDefaults::setFromText(std::string_view key, std::string_view text) {
    if (key.empty()) return "the key is empty";
    const std::optional<Value> value = parseValue(text);
    if (!value) return quoted(text) + " is not true, false or a number";
    const char* const kinds[] = {"a float", "a bool"};
    if (const auto it = values_.find(key); it != values_.end() && it->second.index() != value->index())
        return quoted(key) + " holds " + kinds[it->second.index()] + "; " + quoted(text) + " would make it " +
               kinds[value->index()];
    return set(key, *value);
}

bool UserDefaults::flushIfRequested() { return !flushRequested_ || flush(); }

bool UserDefaults::flush() {
    flushRequested_ = false;
    if (file_.empty()) {
        logWarning("UserDefaults", "flush before open(): the settings have no file and were not saved");
        return false;
    }
    const std::string text = serialiseStore(values_);
    assert(text.size() == fileBytes());
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    // A name of this flush's own: another process flushing into the same directory writes its own file,
    // and whichever rename comes last leaves a whole store. The lock, held until the rename, tells a store
    // opening meanwhile that the file is not a dead writer's; one that was removed before it was locked
    // is made again.
    std::string pattern;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        pattern = file_.string() + ".XXXXXX";
        fd = mkstemp(pattern.data());
        struct stat st {};
        if (fd >= 0 && (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0 || st.st_nlink == 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) {
            ::close(fd);
            fs::remove(pattern, ec);
        }
        logWarning("UserDefaults", "cannot write a temporary file beside %s; settings not saved", file_.c_str());
        return false;
    }
    const fs::path tmp = pattern;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        std::fclose(out);
        logWarning("UserDefaults", "error while writing %s; settings not saved, the old file is kept", tmp.c_str());
        return false;
    }
    // Renamed while still locked; closing lets the lock go.
    fs::rename(tmp, file_, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(tmp, ec);
        std::fclose(out);
        logWarning("UserDefaults", "cannot replace %s: %s; settings not saved", file_.c_str(), why.c_str());
        return false;
    }
    std::fclose(out);
    return true;
}

}  // namespace engine
