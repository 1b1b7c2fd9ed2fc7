#include "engine/headless/checked_recording_audio.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::headless {

namespace {

// The first bytes of the sound formats the players decode: WAV, OGG, FLAC, MP3 with or without its tag.
bool looksLikeSound(const std::filesystem::path& path) {
    std::array<unsigned char, 12> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto n = in.gcount();
    const auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return static_cast<std::size_t>(n) >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
    };
    const bool mpegFrame = n >= 2 && head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return (starts("RIFF") && starts("WAVE", 8)) || starts("OggS") || starts("fLaC") || starts("ID3") || mpegFrame;
}

}  // namespace

// Headless runs decode no sound: a missing file and one that is no sound at all are still found.
void CheckedRecordingAudio::check(const std::string& file) {
    const auto path = engine_.files().find(file);
    if (!path) {
        engine_.reportMissingAsset(file);
    } else if (checked_.insert(file).second && !looksLikeSound(*path)) {
        logWarning("Audio", "%s is not a WAV, OGG, FLAC or MP3 sound; it would stay silent", path->c_str());
        engine_.reportBadAsset(file);
    }
}

void CheckedRecordingAudio::playMusic(const std::string& file, bool loop) {
    check(file);
    RecordingAudio::playMusic(file, loop);
}

unsigned CheckedRecordingAudio::playEffect(const std::string& file, bool loop) {
    check(file);
    return RecordingAudio::playEffect(file, loop);
}

}  // namespace engine::headless
