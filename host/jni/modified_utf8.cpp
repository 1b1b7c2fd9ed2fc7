#include "host/jni/modified_utf8.h"

#include <cstddef>

namespace host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

struct Decoded {
    char32_t code = kReplacement;
    std::size_t length = 1;
};

// The character of the sequence starting at `at`: a malformed or overlong one is U+FFFD for its first
// byte. Surrogates and Java's two-byte NUL are let through: the callers decide what they stand for.
Decoded decode(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    // Lead bytes of the longer sequences: the bits that mark them, the bits of the character they carry,
    // the sequence's length and the smallest character it may hold (below it, the form is overlong).
    struct Form {
        unsigned char mark, bits;
        std::size_t length;
        char32_t smallest;
    };
    constexpr Form kForms[] = {{0xC0, 0x1F, 2, 0x80}, {0xE0, 0x0F, 3, 0x800}, {0xF0, 0x07, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if ((lead & ~f.bits & 0xFF) == f.mark) form = &f;
    if (!form) return {};
    const std::size_t length = form->length;
    char32_t code = lead & form->bits;
    const char32_t smallest = form->smallest;
    if (s.size() - at < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    const bool javaNul = length == 2 && code == 0;
    if ((code < smallest && !javaNul) || code > 0x10FFFF) return {};
    return {code, length};
}

// Appends `code` in the three-byte form for surrogates and the shortest form for everything else.
void append(std::string& out, char32_t code) {
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string standardUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    for (std::size_t at = 0; at < modified.size();) {
        Decoded d = decode(modified, at);
        if (isHighSurrogate(d.code) && d.length == 3 && at + 3 < modified.size()) {
            const Decoded low = decode(modified, at + 3);
            if (isLowSurrogate(low.code) && low.length == 3) {
                append(out, 0x10000 + ((d.code - 0xD800) << 10) + (low.code - 0xDC00));
                at += 6;
                continue;
            }
        }
        append(out, isSurrogate(d.code) ? kReplacement : d.code);
        at += d.length;
    }
    return out;
}

std::string modifiedUtf8(std::string_view standard) {
    std::string out;
    out.reserve(standard.size());
    for (std::size_t at = 0; at < standard.size();) {
        const Decoded d = decode(standard, at);
        at += d.length;
        if (d.code == 0) {
            out += "\xC0\x80";
        } else if (d.code >= 0x10000) {
            append(out, 0xD800 + ((d.code - 0x10000) >> 10));
            append(out, 0xDC00 + ((d.code - 0x10000) & 0x3FF));
        } else {
            append(out, isSurrogate(d.code) ? kReplacement : d.code);
        }
    }
    return out;
}

}  // namespace host
