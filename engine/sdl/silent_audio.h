#pragma once
// Audio that plays nothing but keeps ids and volumes: what a machine without a sound device gets.

#include "engine/core/audio.h"

namespace engine::sdl {

class SilentAudio final : public Audio {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float volume) override { music_ = clampVolume(volume); }
    float musicVolume() const override { return music_; }
    unsigned playEffect(const std::string&, bool) override { return next_ == 0 ? ++next_ : next_++; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effects_ = clampVolume(volume); }
    float effectsVolume() const override { return effects_; }

    static float clampVolume(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

private:
    float music_ = 1.0f, effects_ = 1.0f;
    unsigned next_ = 1;
};

}  // namespace engine::sdl
