// Input scripts: any bytes are read without a crash, and a script that reads is played frame by frame.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/script/script.h"
#include "engine/script/script_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptParseResult parsed = engine::parseScript(text, "fuzz.txt");
    if (!parsed.ok()) {
        if (!parsed.script.empty()) __builtin_trap();  // a refused script carries no commands
        return 0;
    }
    // Waits may be a day long: a bounded number of frames covers every command's handling.
    engine::ScriptPlayer player(std::move(parsed.script));
    std::size_t events = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        const engine::ScriptFrame f = player.nextFrame([&](engine::InputEvent) { ++events; });
        if (f.stop()) break;
    }
    return 0;
}
