// The PNG header reader: any bytes give no size or a size of 1..kMaxImageSide a side.

#include <cstddef>
#include <cstdint>

#include "engine/core/content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto found = engine::pngHeaderSize(data, size);
    if (found && !(found->width >= 1.0f && found->height >= 1.0f &&
                   found->width <= static_cast<float>(engine::kMaxImageSide) &&
                   found->height <= static_cast<float>(engine::kMaxImageSide)))
        __builtin_trap();
    return 0;
}
