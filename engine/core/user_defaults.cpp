#include "engine/core/user_defaults.h"

#include <algorithm>
#include <charconv>  // integers only
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include <stdlib.h>  // Required for: mkstemp()
#include <unistd.h>  // Required for: fsync(), close()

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

}  // namespace

std::optional<UserDefaults::Values> UserDefaults::parse(std::string_view text, std::string& reason) {
    return parseStore(text, reason);
}

std::string UserDefaults::serialise(const Values& values) { return serialiseStore(values); }

void UserDefaults::open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!fs::is_regular_file(file_, ec) || !in) {
        logWarning("UserDefaults", "cannot read %s; starting with empty settings", file_.c_str());
        return;
    }
    std::string reason;
    const std::uintmax_t bytes = fs::file_size(file_, ec);
    if (!ec && bytes > kMaxFileBytes) {
        reason = "it is " + std::to_string(bytes) + " bytes, more than a store of " + std::to_string(kMaxFileBytes) +
                 " bytes can be";
    } else {
        // Read at most one byte past the limit: a file that grows while it is read is refused all the same.
        std::string text(kMaxFileBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        if (text.size() > kMaxFileBytes) {
            reason = "it is more than " + std::to_string(kMaxFileBytes) + " bytes";
        } else if (auto store = parseStore(text, reason)) {
            values_ = std::move(*store);
            return;
        }
    }
    // Keep the bad file beside the store for inspection; the next flush writes a good one.
    fs::path kept = file_;
    kept += ".bad";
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

void UserDefaults::setFloat(std::string_view key, float value) {
    const auto it = values_.find(key);
    if (it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    if (listener_) listener_(key, floatText(value));
}

void UserDefaults::setBool(std::string_view key, bool value) {
    const auto it = values_.find(key);
    if (it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    if (listener_) listener_(key, value ? "true" : "false");
}

std::optional<UserDefaults::Value> UserDefaults::parseValue(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    const auto value = parseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return *value;
}

std::string UserDefaults::setFromText(std::string_view key, std::string_view text) {
    const auto quoted = [](std::string_view t) { return "'" + std::string(t) + "'"; };
    if (key.empty()) return "the key is empty";
    const std::optional<Value> value = parseValue(text);
    if (!value) return quoted(text) + " is not true, false or a number";
    const char* const kinds[] = {"a float", "a bool"};
    if (const auto it = values_.find(key); it != values_.end() && it->second.index() != value->index())
        return quoted(key) + " holds " + kinds[it->second.index()] + "; " + quoted(text) + " would make it " +
               kinds[value->index()];
    if (const bool* b = std::get_if<bool>(&*value)) setBool(key, *b);
    else setFloat(key, std::get<float>(*value));
    return {};
}

bool UserDefaults::flush() {
    if (file_.empty()) {
        logWarning("UserDefaults", "flush before open(): the settings have no file and were not saved");
        return false;
    }
    const std::string text = serialiseStore(values_);
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    // A name of this flush's own: another process flushing into the same directory writes its own file,
    // and whichever rename comes last leaves a whole store.
    std::string pattern = file_.string() + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) close(fd);
        logWarning("UserDefaults", "cannot write a temporary file beside %s; settings not saved", file_.c_str());
        if (fd >= 0) fs::remove(pattern, ec);
        return false;
    }
    const fs::path tmp = pattern;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        logWarning("UserDefaults", "error while writing %s; settings not saved, the old file is kept", tmp.c_str());
        return false;
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(tmp, ec);
        logWarning("UserDefaults", "cannot replace %s: %s; settings not saved", file_.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
