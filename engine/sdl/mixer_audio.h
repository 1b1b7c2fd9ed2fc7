#pragma once
// Audio through SDL_mixer: looping background music, effects with ids on channels of their own, stop one
// or all, volumes (above 1 is full). Sounds are found through the engine's files; a missing one is
// reported as a missing asset, an undecodable one logged once; both then stay silent.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/audio.h"

namespace engine {
class Engine;
}

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class MixerAudio final : public Audio {
public:
    // Opens the sound device; without one, logs one warning and gives a silent audio instead. Sounds are
    // found in `engine`'s files and their faults reported to it; it must outlive the audio.
    static std::unique_ptr<Audio> open(Engine& engine);
    // Opens the sound device, or gives null and says why in `error`; logs nothing and touches nothing of
    // the engine, so that it may run on a thread of its own (BackgroundAudio).
    static std::unique_ptr<MixerAudio> tryOpen(Engine& engine, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

private:
    explicit MixerAudio(Engine& engine) : engine_(engine) {}
    Mix_Chunk* chunk(const std::string& file);
    std::optional<std::filesystem::path> findSound(const std::string& file);

    Engine& engine_;

    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or undecodable, already reported
    std::vector<unsigned> channelOwner_;        // effect id playing on each channel (0: none)
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace engine::sdl
