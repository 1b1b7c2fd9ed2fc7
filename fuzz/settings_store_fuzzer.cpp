// The settings store's file: any bytes are refused with a reason or read into values that are written back
// to a file reading as the same values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/user_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto values = engine::UserDefaults::parse(text, reason);
    if (!values) {
        if (reason.empty()) __builtin_trap();
        return 0;
    }
    const std::string again = engine::UserDefaults::serialise(*values);
    const auto reread = engine::UserDefaults::parse(again, reason);
    if (!reread || reread->size() != values->size()) __builtin_trap();
    // Floats compare by their text: a NaN read back is a NaN.
    if (engine::UserDefaults::serialise(*reread) != again) __builtin_trap();
    return 0;
}
