#pragma once
// An Audio that writes every call to a trace and forwards it to the audio behind it, so the game sounds
// the same with a trace attached. Volumes are traced as requested (the game asks for 10 to mean full).

#include <memory>

#include "engine/core/audio.h"

namespace engine {

class Trace;

class TracingAudio final : public Audio {
public:
    TracingAudio(std::unique_ptr<Audio> inner, Trace& trace);

    Audio& inner() { return *inner_; }
    // Hands the audio behind back (for detaching); this object is useless afterwards.
    std::unique_ptr<Audio> releaseInner() { return std::move(inner_); }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

private:
    std::unique_ptr<Audio> inner_;
    Trace& trace_;
};

}  // namespace engine
