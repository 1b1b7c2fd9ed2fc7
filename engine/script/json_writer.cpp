/*
 * Appends JSON to one growing string, with just enough state to place commas: a stack with a flag
 * per open container, and a flag that is set between a key and its value. Keys, values and opening
 * brackets first go through separate(), which reads and updates both; closing a container pops its
 * flag. Nesting is left to the caller, who pairs each begin with its end and follows each key with
 * one value.
 */
#include "engine/script/json_writer.h"

#include <cmath>

#include "engine/core/number_text.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned min = 0, cp = 0;
    // C0 and C1 could only begin overlong two-byte forms, and F5 and above only values past
    // U+10FFFF, so neither counts as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, min = 0x80, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, min = 0x800, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, min = 0x10000, cp = c & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to s[i + n - 1].
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the three-byte minimum of 0x800, and ED A0 80 to the surrogate
    // 0xD800; both are refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Shortest text that reads back as the same value, of its own type; null for NaN and infinities.
template <class Floating>
void appendFloating(std::string& out, Floating value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    appendNumber(out, value);
}

}  // namespace

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8Length(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a stray byte
                // Only one byte is skipped, so the next is tried as a new start: E2 82 41 becomes
                // two U+FFFD and then 'A'.
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::separate() {
    // The comma, if one was due, went before the key.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // With nothing open no comma is written, so top-level values follow each other directly. In
    // [1,2] the 1 clears the flag and the 2 finds it cleared and gets the comma.
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    // Pushed after separate(), which has to update the flag of the enclosing container, not this
    // one.
    first_.push_back(true);
}

void JsonWriter::endObject() {
    out_ += '}';
    // pop_back on an empty vector is undefined, so an unmatched end leaves the stack alone.
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
}

void JsonWriter::endArray() {
    out_ += ']';
    if (!first_.empty()) first_.pop_back();
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendQuoted(out_, name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonWriter::string(std::string_view text) {
    separate();
    appendQuoted(out_, text);
}

void JsonWriter::number(double value) {
    separate();
    appendFloating(out_, value);
}

void JsonWriter::number(float value) {
    separate();
    appendFloating(out_, value);
}

void JsonWriter::number(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
}

void JsonWriter::number(std::uint64_t value) {
    separate();
    out_ += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

// Neither escaped nor checked: the caller passes exactly one complete value.
void JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
}

void JsonWriter::clear() {
    out_.clear();
    first_.clear();
    afterKey_ = false;
}

}  // namespace engine
