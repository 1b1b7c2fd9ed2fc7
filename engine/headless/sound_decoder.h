#pragma once
// Decoding a sound file whole, with the SDL_mixer decoders the player plays it with, on SDL's silent
// "dummy" audio driver: headless runs open no device, yet a sound whose body is broken after a good start
// must be found as surely as one that is no sound at all.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::headless {

// The largest sound file decoded: far above any sound of the pack.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;

class SoundDecoder {
public:
    SoundDecoder() = default;
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Empty when the whole file decodes into samples; otherwise why it does not. Where SDL_mixer cannot be
    // started, only the file's first bytes are looked at (logged once).
    std::string fault(const std::filesystem::path& file);

private:
    bool start();
    enum class State { Unstarted, Open, Unavailable };
    State state_ = State::Unstarted;
    bool ownsAudio_ = false;  // this decoder started SDL's audio and the mixer, and stops them
};

}  // namespace engine::headless
