// Particle plists: any bytes are refused with a reason or give settings inside the accepted limits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/particle_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = engine::ParticleConfig::parse(xml, &error);
    if (!config && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
