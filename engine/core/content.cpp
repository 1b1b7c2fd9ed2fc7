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
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

std::optional<Size> PngHeaderImageSource::imageSize(const std::string& file) {
    const auto path = files_.find(file);
    if (!path) return std::nullopt;
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    std::ifstream in(*path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin()) ||
        bigEndian32(&head[8]) != 13 || std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR") {
        logWarning("Content", "%s is not a PNG image (no PNG signature and IHDR header)", path->c_str());
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian32(&head[16]);
    const std::uint32_t height = bigEndian32(&head[20]);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        logWarning("Content", "%s has an invalid PNG size %ux%u", path->c_str(), width, height);
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
