#pragma once
// Java hands strings to native code and takes them back in its modified UTF-8 (GetStringUTFChars,
// NewStringUTF): NUL as the two bytes C0 80, and a character outside the Basic Multilingual Plane as the
// three-byte forms of its two UTF-16 surrogates. The game's strings are standard UTF-8, as a script's and
// a file's are, so every string crossing the bridge is converted, and a key means the same from Java as
// from a script. A malformed byte, or a surrogate without its other half, becomes U+FFFD.

#include <string>
#include <string_view>

namespace host {

std::string standardUtf8(std::string_view modified);
std::string modifiedUtf8(std::string_view standard);

}  // namespace host
