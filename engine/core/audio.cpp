/*
 * Appends each request to an event list in call order and updates the state that the getters
 * report. Volumes are clamped in that state but logged as given: a request of 10.0 reads back as
 * 1.0 while its event holds 10.0.
 */
#include "engine/core/audio.h"

#include <cmath>

namespace engine {

float clampVolume(float v) {
    // NaN needs its own test: it compares false with everything and would otherwise be returned as
    // is.
    if (std::isnan(v) || v < 0.0f) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    events_.push_back({Op::PlayMusic, file, loop});
}

void RecordingAudio::stopMusic() {
    music_.clear();
    events_.push_back({Op::StopMusic});
}

void RecordingAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    events_.push_back({Op::MusicVolume, {}, false, 0, volume});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    events_.push_back({Op::PlayEffect, file, loop, id});
    return id;
}

void RecordingAudio::stopEffect(unsigned id) { events_.push_back({Op::StopEffect, {}, false, id}); }

void RecordingAudio::stopAllEffects() { events_.push_back({Op::StopAllEffects}); }

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    events_.push_back({Op::EffectsVolume, {}, false, 0, volume});
}

}  // namespace engine
