#pragma once
// The recording audio of headless runs, which also looks each sound up in the engine's files, so that a
// sound missing from the pack, or a file that is no sound at all, is reported (and fails a --strict-assets
// run) as it would with a device.

#include <set>
#include <string>

#include "engine/core/audio.h"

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
    std::set<std::string> checked_;  // files whose first bytes were looked at
};

}  // namespace engine::headless
