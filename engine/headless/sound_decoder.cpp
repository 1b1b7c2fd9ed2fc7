#include "engine/headless/sound_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine::headless {

namespace {

// The first bytes of the sound formats the players decode: WAV, OGG, FLAC, MP3 with or without its tag.
bool looksLikeSound(const std::vector<std::uint8_t>& head) {
    const auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return head.size() >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    const bool mpegFrame = head.size() >= 2 && head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return (starts("RIFF") && starts("WAVE", 8)) || starts("OggS") || starts("fLaC") || starts("ID3") || mpegFrame;
}

}  // namespace

SoundDecoder::~SoundDecoder() {
    if (!ownsAudio_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDecoder::start() {
    if (state_ != State::Unstarted) return state_ == State::Open;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        state_ = State::Open;  // a mixer is open already; its decoders serve
        return true;
    }
    // The dummy driver plays nothing and needs no device; the choice is made for this start only.
    const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::string before = chosen ? chosen : "";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, chosen ? before.c_str() : nullptr);
    if (audio) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            ownsAudio_ = true;
            state_ = State::Open;
            return true;
        }
        logWarning("Audio", "cannot start the sound decoders (%s); sounds are checked by their first bytes only",
                   Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        logWarning("Audio", "cannot start SDL's silent audio driver (%s); sounds are checked by their first bytes only",
                   SDL_GetError());
    }
    state_ = State::Unavailable;
    return false;
}

std::string SoundDecoder::fault(const std::filesystem::path& file) {
    // A pipe or a device under a sound's name would block the read or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "it is not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSoundFileBytes) return "it is larger than " + std::to_string(kMaxSoundFileBytes) + " bytes";
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in && !bytes.empty()) return "it cannot be read";
    if (!looksLikeSound(bytes)) return "it is not a WAV, OGG, FLAC or MP3 sound";
    if (!start()) return {};

    // A WAV cut short is broken too, not played in part.
    const char* truncation = SDL_GetHint(SDL_HINT_WAVE_TRUNCATION);
    const std::string before = truncation ? truncation : "";
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, truncation ? before.c_str() : nullptr);
    if (chunk == nullptr) return std::string("it does not decode (") + Mix_GetError() + ")";
    const bool silent = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    return silent ? "it decodes to no samples" : "";
}

}  // namespace engine::headless
