#pragma once
// Audio whose sound device opens on a thread of its own, so that the window shows its first frame without
// waiting for the device probe (without a sound card, SDL's audio start waits a tenth of a second and
// more for its hot-plug thread). Until the device is settled, calls are kept: the music asked for last,
// the volumes and the looping effects start when it opens; a one-shot effect asked for meanwhile is not
// played, as it would sound late. Without a device: one warning, then silence, as with MixerAudio::open.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/audio.h"
#include "engine/sdl/silent_audio.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class MixerAudio;

class BackgroundAudio final : public Audio {
public:
    // Starts opening the device. Sounds are found in `engine`'s files and their faults reported to it; it
    // must outlive the audio.
    explicit BackgroundAudio(Engine& engine);
    ~BackgroundAudio() override;  // waits for the opening to end
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

    // Main thread, once a frame: when the opening has ended, takes the device (or logs the one warning and
    // stays silent) and starts what was asked for meanwhile. True from then on.
    bool poll();
    bool isSettled() const { return device_ != nullptr; }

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
    // Ids of effects asked for before the device was settled; the device's own ids never reach this bit.
    static constexpr unsigned kPendingId = 0x80000000u;
    struct PendingLoop {
        unsigned id;
        std::string file;
    };

    Engine& engine_;
    std::thread opener_;
    std::mutex mutex_;  // guards what the opener hands over
    bool opened_ = false;
    std::unique_ptr<MixerAudio> openedDevice_;
    std::string openError_;

    std::unique_ptr<Audio> device_;  // once settled: the device, or silence
    SilentAudio waiting_;            // volumes and missing-file reports until then
    std::optional<std::pair<std::string, bool>> music_;  // asked for and not stopped, until then
    std::vector<PendingLoop> loops_;                     // looping effects asked for until then
    std::map<unsigned, unsigned> startedLoops_;          // their ids -> the device's, once started
    unsigned nextPendingId_ = kPendingId | 1u;
};

}  // namespace engine::sdl
