#include "engine/headless/checked_recording_audio.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::headless {

// Headless runs play no sound, but decode each file once, whole: a missing file, one that is no sound at
// all and one broken after a good start are all found.
void CheckedRecordingAudio::check(const std::string& file) {
    const auto path = engine_.files().find(file);
    if (!path) {
        engine_.reportMissingAsset(file);
    } else if (checked_.insert(file).second) {
        const std::string fault = decoder_.fault(*path);
        if (fault.empty()) return;
        logWarning("Audio", "cannot play %s: %s; it would stay silent", path->c_str(), fault.c_str());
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
