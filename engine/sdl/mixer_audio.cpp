/*
 * Plays sound through SDL_mixer, with one music stream and a pool of effect channels. Decoded
 * effects are cached by name and stay loaded until the destructor, so channels can share a chunk.
 * channelOwner_ has one entry per mixer channel with the id of the effect last started there, or
 * 0, which is how stopEffect gets from an id to a channel. tryOpen must succeed before an object
 * exists, and the destructor undoes its steps.
 */
#include "engine/sdl/mixer_audio.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/silent_audio.h"

namespace engine::sdl {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

// Adding 0.5 makes the cast round instead of cut: a clamped 0.7 gives 0.7 * 128 + 0.5 = 90.1, so
// 90.
int mixVolume(float v) { return static_cast<int>(clampVolume(v) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::optional<std::filesystem::path> MixerAudio::findSound(const std::string& file) {
    auto path = engine_.files().find(file);
    if (!path) engine_.reportMissingAsset(file);
    return path;
}

std::unique_ptr<Audio> MixerAudio::open(Engine& engine) {
    std::string error;
    if (auto audio = tryOpen(engine, error)) return audio;
    logWarning("Audio", "no sound device (%s); the game plays on in silence", error.c_str());
    return std::make_unique<SilentAudio>(engine);
}

std::unique_ptr<MixerAudio> MixerAudio::tryOpen(Engine& engine, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown below, which could replace SDL's error text.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    std::unique_ptr<MixerAudio> audio(new MixerAudio(engine));
    // Sized by the count the mixer really allocated, so that a channel number is a valid index.
    audio->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    // Playback stops before the music and chunks it reads from are freed, and these go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_)
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    // The old music ends first, so a missing or undecodable file leaves silence rather than the
    // previous tune.
    stopMusic();
    const auto path = findSound(file);
    if (!path) return;
    // Mix_LoadMUS trusts the file name's extension; from a stream SDL_mixer looks at the content.
    SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
    // The 1 hands the stream over to SDL_mixer, which closes it, also when loading fails.
    music_ = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music_ == nullptr) {
        logWarning("Audio", "cannot decode music %s (%s); playing none (use OGG, MP3 or WAV)", path->c_str(),
                   Mix_GetError());
        engine_.reportBadAsset(file);
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // Music counts plays, so 1 is once; Mix_PlayChannel counts extra repeats, so there 0 is once.
    // In both, -1 repeats without end.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logWarning("Audio", "cannot play music %s: %s", path->c_str(), Mix_GetError());
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const auto path = findSound(file)) {
        if (SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb")) c = Mix_LoadWAV_RW(rw, 1);
        if (c == nullptr) {
            logWarning("Audio", "cannot decode sound %s (%s); it stays silent (use OGG, MP3 or WAV)", path->c_str(),
                       Mix_GetError());
            engine_.reportBadAsset(file);
        }
    }
    // A failure is cached as null too, so a missing or broken file is looked up and reported only
    // once.
    chunks_.emplace(file, c);
    return c;
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop) {
    // The id is used up even when nothing plays; stopping it later then matches no channel.
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    Mix_Chunk* c = chunk(file);
    if (c == nullptr) return id;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // Every channel is busy: open more rather than drop the sound.
        const int more = std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2);
        // The pool doubles from 16 up to 256, and new entries start without an owner.
        channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0) {
        logWarning("Audio", "no free channel for %s: %s", file.c_str(), Mix_GetError());
        return id;
    }
    // The mixer keeps volume per channel, and a newly opened one has not had the current setting
    // yet.
    Mix_Volume(channel, mixVolume(effectsVolume_));
    // Replaces the id of an ended effect, so that its late stop cannot cut this one off.
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudio::stopEffect(unsigned id) {
    // 0 marks channels without an owner, so it must not be searched for.
    if (id == 0) return;
    // A channel whose effect ended may play another one now; only the owner's id stops it.
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            channelOwner_[ch] = 0;
        }
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
}

void MixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Channel -1 means all of them, so sounds already playing change as well.
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace engine::sdl
