/*
 * Records each call that changes the sound in the trace and passes it on to the wrapped audio,
 * while the two volume getters only ask the wrapped audio.
 */
#include "engine/script/tracing_audio.h"

#include "engine/script/trace.h"

namespace engine {

TracingAudio::TracingAudio(std::unique_ptr<Audio> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {
    // A null inner becomes a RecordingAudio, so the forwards below use inner_ unchecked until
    // releaseInner moves it out.
    if (!inner_) inner_ = std::make_unique<RecordingAudio>();
}

void TracingAudio::playMusic(const std::string& file, bool loop) {
    trace_.music(file, loop);
    inner_->playMusic(file, loop);
}

void TracingAudio::stopMusic() {
    trace_.stopMusic();
    inner_->stopMusic();
}

void TracingAudio::setMusicVolume(float volume) {
    trace_.musicVolume(volume);
    inner_->setMusicVolume(volume);
}

float TracingAudio::musicVolume() const { return inner_->musicVolume(); }

unsigned TracingAudio::playEffect(const std::string& file, bool loop) {
    // The wrapped audio goes first here, unlike in the other calls, because the trace line needs
    // the id it returns.
    const unsigned id = inner_->playEffect(file, loop);
    trace_.effect(file, loop, id);
    return id;
}

void TracingAudio::stopEffect(unsigned id) {
    trace_.stopEffect(id);
    inner_->stopEffect(id);
}

void TracingAudio::stopAllEffects() {
    trace_.stopAllEffects();
    inner_->stopAllEffects();
}

void TracingAudio::setEffectsVolume(float volume) {
    trace_.effectsVolume(volume);
    inner_->setEffectsVolume(volume);
}

float TracingAudio::effectsVolume() const { return inner_->effectsVolume(); }

}  // namespace engine
