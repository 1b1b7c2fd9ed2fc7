#pragma once
// Bytes of PNG files written by hand, for tests that feed the picture readers well-formed and hostile
// files: big- and little-endian words, chunks with their checksum, the signature and a valid header.

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// CRC-32 as PNG chunks carry it (of the type and data).
inline std::uint32_t pngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A chunk with its right checksum; `claimed` (when not negative) is the length written instead of the data's.
inline std::string pngChunk(const std::string& type, const std::string& data, long long claimed = -1) {
    const auto length = claimed < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(claimed);
    return be32(length) + type + data + be32(pngCrc(type + data));
}

// The header chunk of an 8-bit RGBA picture of `w` x `h`.
inline std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    return pngChunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5));
}

// The signature and a valid header: the start of a picture of `w` x `h`, with nothing after it.
inline std::string pngStart(std::uint32_t w, std::uint32_t h) { return kPngSignature + pngHeader(w, h); }

}  // namespace testing_support
