#pragma once
// Audio interface: looping background music and sound effects with ids. Volumes are 0..1; anything
// above 1 is full volume (the game passes 10.0). Backends: SDL_mixer, and the recording twin below.

#include <string>
#include <vector>

namespace engine {

// A requested volume as backends keep it: 0..1, anything above 1 is full volume, and a NaN is silence.
float clampVolume(float volume);

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;  // clamped to 0..1
    // Returns the effect's id (never 0), used to stop it.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;  // clamped to 0..1
};

// Plays nothing and records every call; used headless and in tests.
class RecordingAudio : public Audio {
public:
    enum class Op { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
    struct Event {
        Op op;
        std::string file;     // PlayMusic, PlayEffect
        bool loop = false;    // PlayMusic, PlayEffect
        unsigned id = 0;      // PlayEffect, StopEffect
        float volume = 0.0f;  // MusicVolume, EffectsVolume: the value as requested
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    const std::string& currentMusic() const { return music_; }

private:
    std::vector<Event> events_;
    std::string music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace engine
