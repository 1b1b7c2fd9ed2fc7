/*
 * Opens the sound device on a worker thread while the game's thread keeps what is asked for. The
 * worker leaves its result under the mutex and sets opened_; poll sees that, joins the worker,
 * puts the device or a silent audio into device_ and replays the kept volumes, music and loops.
 * After that the other methods forward to device_. device_ and the kept requests have no lock, so
 * all calls belong on one thread.
 */
#include "engine/sdl/background_audio.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/sdl/mixer_audio.h"

namespace engine::sdl {

BackgroundAudio::BackgroundAudio(Engine& engine) : engine_(engine), waiting_(engine) {
    opener_ = std::thread([this] {
        std::string error;
        std::unique_ptr<MixerAudio> device = MixerAudio::tryOpen(engine_, error);
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL does not free for threads not its own
        std::lock_guard lock(mutex_);
        openedDevice_ = std::move(device);
        openError_ = std::move(error);
        opened_ = true;
    });
}

BackgroundAudio::~BackgroundAudio() {
    // The worker uses this object's members, and destroying a std::thread that is still joinable
    // ends the program.
    if (opener_.joinable()) opener_.join();
    // The device (and an unclaimed one) closes here, on the thread that made this object.
    device_.reset();
    openedDevice_.reset();
}

bool BackgroundAudio::poll() {
    if (device_) return true;
    {
        std::lock_guard lock(mutex_);
        if (!opened_) return false;
    }
    // opened_ is the last thing the worker sets, so this join hardly waits; after it openedDevice_
    // and openError_ need no lock.
    opener_.join();
    if (openedDevice_) {
        device_ = std::move(openedDevice_);
    } else {
        logWarning("Audio", "no sound device (%s); the game plays on in silence", openError_.c_str());
        device_ = std::make_unique<SilentAudio>(engine_);
    }
    // What was asked for meanwhile, in the state it was left in.
    device_->setMusicVolume(waiting_.musicVolume());
    // Volumes go in before the music and the loops, so that these do not start at the wrong
    // loudness.
    device_->setEffectsVolume(waiting_.effectsVolume());
    if (music_) device_->playMusic(music_->first, music_->second);
    music_.reset();
    // The caller still holds the pending id, so the device's id is stored under it for stopEffect.
    for (const PendingLoop& loop : loops_) startedLoops_[loop.id] = device_->playEffect(loop.file, true);
    loops_.clear();
    return true;
}

void BackgroundAudio::playMusic(const std::string& file, bool loop) {
    if (device_) return device_->playMusic(file, loop);
    waiting_.playMusic(file, loop);
    music_.emplace(file, loop);
}

void BackgroundAudio::stopMusic() {
    if (device_) return device_->stopMusic();
    music_.reset();
}

void BackgroundAudio::setMusicVolume(float volume) {
    if (device_) return device_->setMusicVolume(volume);
    waiting_.setMusicVolume(volume);
}

float BackgroundAudio::musicVolume() const { return device_ ? device_->musicVolume() : waiting_.musicVolume(); }

unsigned BackgroundAudio::playEffect(const std::string& file, bool loop) {
    if (device_) return device_->playEffect(file, loop);
    // Called for its missing-file report; the id it returns is dropped.
    waiting_.playEffect(file, loop);
    const unsigned id = nextPendingId_++;
    // After 0xFFFFFFFF the counter wraps to 0 and restarts at 0x80000001, which keeps the pending
    // bit set.
    if (nextPendingId_ == 0) nextPendingId_ = kPendingId | 1u;
    if (loop) loops_.push_back({id, file});
    return id;
}

void BackgroundAudio::stopEffect(unsigned id) {
    // A pending id is either still waiting, already started under a device id, or a one-shot that
    // was never kept; the last matches nothing.
    if (id & kPendingId) {
        std::erase_if(loops_, [id](const PendingLoop& l) { return l.id == id; });
        const auto started = startedLoops_.find(id);
        if (started != startedLoops_.end()) {
            if (device_) device_->stopEffect(started->second);
            startedLoops_.erase(started);
        }
        return;
    }
    if (device_) device_->stopEffect(id);
}

void BackgroundAudio::stopAllEffects() {
    loops_.clear();
    startedLoops_.clear();
    if (device_) device_->stopAllEffects();
}

void BackgroundAudio::setEffectsVolume(float volume) {
    if (device_) return device_->setEffectsVolume(volume);
    waiting_.setEffectsVolume(volume);
}

float BackgroundAudio::effectsVolume() const {
    return device_ ? device_->effectsVolume() : waiting_.effectsVolume();
}

}  // namespace engine::sdl
