#pragma once
// The engine's audio through the browser's Web Audio, played by the page (page.js): music and effects are
// the pack's files, decoded by the browser. Browsers start sound only after a tap; until then the page
// keeps the requests and what still plays is heard from the first tap's end on. Volumes and ids as the
// desktop's: effect ids are never 0, volumes above 1 are full volume.

#include <string>

#include "engine/core/audio.h"

namespace engine {
class Engine;
}

namespace engine::web {

class WebAudio final : public Audio {
public:
    // Sound files are found through the engine's files; a missing one is reported to it.
    explicit WebAudio(Engine& engine) : engine_(engine) {}
    ~WebAudio() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // The game went to the background or came back: every sound pauses and resumes with it.
    void pause();
    void resume();

private:
    // The file's path in the pack, or empty (reported as missing).
    std::string find(const std::string& file);

    Engine& engine_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace engine::web
