#include "engine/headless/checked_recording_audio.h"

#include "engine/core/engine.h"

namespace engine::headless {

namespace {

void check(const std::string& file) {
    if (Engine::exists() && !Engine::current().files().find(file)) Engine::current().reportMissingAsset(file);
}

}  // namespace

void CheckedRecordingAudio::playMusic(const std::string& file, bool loop) {
    check(file);
    RecordingAudio::playMusic(file, loop);
}

unsigned CheckedRecordingAudio::playEffect(const std::string& file, bool loop) {
    check(file);
    return RecordingAudio::playEffect(file, loop);
}

}  // namespace engine::headless
