#pragma once
// The recording audio of headless runs, which also looks each sound up in the engine's files and decodes
// it once, whole, so that a sound missing from the pack, a file that is no sound at all and one whose body
// is broken are reported (and fail a --strict-assets run) as they would with a device.

#include <set>
#include <string>

#include "engine/core/audio.h"
#include "engine/headless/sound_decoder.h"

namespace engine {
class Engine;
}

namespace engine::headless {

class CheckedRecordingAudio final : public RecordingAudio {
public:
    // Sounds are looked up in `engine`'s files, which must outlive this.
    explicit CheckedRecordingAudio(Engine& engine) : engine_(engine) {}
    void playMusic(const std::string& file, bool loop) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;

private:
    void check(const std::string& file);
    Engine& engine_;
    std::set<std::string> checked_;  // files decoded
    SoundDecoder decoder_;
};

}  // namespace engine::headless
