/*
 * Reads a picture's size from the first 24 bytes of its PNG file, without decoding pixels.
 * imageSize() finds the file, reads the header and lets pngHeaderSize() judge it; on refusal it
 * logs whether the header or the size was at fault.
 */
#include "engine/core/content.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened before shifting, since a plain byte would promote to signed int. Bytes
    // 0, 0, 4, 0 give 1024.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

std::optional<Size> pngHeaderSize(const unsigned char* head, std::size_t length) {
    // The length test comes first because the later ones read head without checking bounds.
    if (length < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), head) || bigEndian32(&head[8]) != 13 ||
        std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian32(&head[16]);
    const std::uint32_t height = bigEndian32(&head[20]);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> PngHeaderImageSource::imageSize(const std::string& file) {
    const auto path = files_.find(file);
    if (!path) return std::nullopt;
    std::array<unsigned char, 24> head{};
    std::ifstream in(*path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file that fails to open gives a count of 0 and so is refused as too short.
    const std::size_t got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    if (auto size = pngHeaderSize(head.data(), got)) return size;
    // The header tests are repeated only to choose the message; the sizes are printed only once
    // all 24 bytes are known to be there.
    if (got < head.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin()) ||
        bigEndian32(&head[8]) != 13 || std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR") {
        logWarning("Content", "%s is not a PNG image (no PNG signature and IHDR header)", path->c_str());
    } else {
        logWarning("Content", "%s has an invalid PNG size %ux%u (each side must be 1..%u pixels)", path->c_str(),
                   bigEndian32(&head[16]), bigEndian32(&head[20]), kMaxImageSide);
    }
    return std::nullopt;
}

}  // namespace engine
