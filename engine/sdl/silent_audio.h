#pragma once
// Audio that plays nothing but keeps ids and volumes: what a machine without a sound device gets. Sounds
// are still looked up, so one missing from the pack is reported as it would be with a device.

#include "engine/core/audio.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SilentAudio final : public Audio {
public:
    // Sounds are looked up in `engine`'s files, which must outlive this.
    explicit SilentAudio(Engine& engine) : engine_(engine) {}
    void playMusic(const std::string& file, bool) override { check(file); }
    void stopMusic() override {}
    void setMusicVolume(float volume) override { music_ = clampVolume(volume); }
    float musicVolume() const override { return music_; }
    unsigned playEffect(const std::string& file, bool) override {
        check(file);
        return next_ == 0 ? ++next_ : next_++;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effects_ = clampVolume(volume); }
    float effectsVolume() const override { return effects_; }

private:
    void check(const std::string& file);
    Engine& engine_;
    float music_ = 1.0f, effects_ = 1.0f;
    unsigned next_ = 1;
};

}  // namespace engine::sdl
