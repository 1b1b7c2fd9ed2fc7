// Audio through SDL_mixer on SDL's dummy sound driver (it mixes in real time and plays nothing): ids,
// channels, stopping, volumes, and silence rather than failure for sounds that are missing or bad.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/alsa_messages.h"
#include "engine/sdl/background_audio.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/silent_audio.h"
#include "sdl_test_support.h"

namespace {

// A short 16-bit mono tone as a WAV file.
void writeWav(const std::filesystem::path& file, double seconds) {
    const int rate = 22050, samples = static_cast<int>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeWav(dir / "beep.wav", 2.0);
        std::filesystem::copy_file(dir / "beep.wav", dir / "tune.ogg");  // named wrongly: the content decides
        std::ofstream(dir / "bad.wav") << "this is not a sound";
        std::ofstream(dir / "bad.ogg") << "nor is this";
        engine.files().addSearchPath(dir.path());
        engine.setMissingAssetListener([this](std::string_view f) { missing.emplace_back(f); });
        sink = engine::addLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view) {
            if (level >= engine::LogLevel::Warning && tag == "Audio") ++audioWarnings;
        });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        unsetenv("SDL_AUDIODRIVER");
    }

    sdltest::TempDir dir;
    engine::Engine engine;
    std::vector<std::string> missing;
    int audioWarnings = 0;
    int sink = 0;
};

TEST_F(MixerAudioTest, EffectsGetTheirOwnIdsAndChannelsAndStopOneOrAll) {
    auto audio = engine::sdl::MixerAudio::open(engine);
    ASSERT_NE(dynamic_cast<engine::sdl::MixerAudio*>(audio.get()), nullptr) << "the dummy driver opens";
    const unsigned a = audio->playEffect("beep.wav", true);
    const unsigned b = audio->playEffect("beep.wav", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(a);  // already stopped: the other effect plays on
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // An old id does not stop the effect that took its channel since.
    const unsigned c = audio->playEffect("beep.wav", false);
    audio->stopAllEffects();
    audio->playEffect("beep.wav", false);
    audio->stopEffect(c);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // More effects than the first channels: more channels are opened.
    for (int i = 0; i < 40; ++i) audio->playEffect("beep.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 41);
    EXPECT_EQ(audioWarnings, 0);
}

TEST_F(MixerAudioTest, MusicLoopsAndIsDecodedByItsContentWhateverItsName) {
    auto audio = engine::sdl::MixerAudio::open(engine);
    audio->playMusic("tune.ogg", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The game names .mp3 files; the pack may hold the same stem as .wav.
    audio->playMusic("beep.mp3", false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(audioWarnings, 0);
}

TEST_F(MixerAudioTest, MissingOrUndecodableSoundsAreReportedOnceAndStaySilent) {
    auto audio = engine::sdl::MixerAudio::open(engine);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(audio->playEffect("nowhere.wav"), 0u);
        EXPECT_NE(audio->playEffect("bad.wav"), 0u);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(missing, std::vector<std::string>{"nowhere.wav"});
    EXPECT_EQ(audioWarnings, 1);

    audio->playMusic("gone.mp3", true);
    audio->playMusic("bad.ogg", true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(missing, (std::vector<std::string>{"nowhere.wav", "gone.mp3"}));
    EXPECT_EQ(audioWarnings, 2);
}

TEST_F(MixerAudioTest, VolumesAboveOneAreFullVolume) {
    auto audio = engine::sdl::MixerAudio::open(engine);
    audio->playEffect("beep.wav", true);
    audio->setEffectsVolume(10.0f);
    EXPECT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    audio->setMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->setEffectsVolume(-3.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // An effect started at volume 0 starts silent too.
    audio->playEffect("beep.wav");
    EXPECT_EQ(Mix_Volume(1, -1), 0);
}

TEST_F(MixerAudioTest, WithoutASoundDeviceTheGamePlaysOnInSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = engine::sdl::MixerAudio::open(engine);
    ASSERT_NE(dynamic_cast<engine::sdl::SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(audioWarnings, 1);
    EXPECT_NE(audio->playEffect("beep.wav"), 0u);
    audio->playMusic("beep.wav", true);
    audio->setMusicVolume(10.0f);
    EXPECT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_EQ(audioWarnings, 1);
    // Sounds are still looked up, so a pack that lacks one fails a strict run here too.
    audio->playEffect("nowhere.wav");
    EXPECT_EQ(missing, std::vector<std::string>{"nowhere.wav"});
}

// Polls until the device is open or known missing, as the player does once a frame.
bool settle(engine::sdl::BackgroundAudio& audio) {
    for (int i = 0; i < 500 && !audio.poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return audio.isSettled();
}

TEST_F(MixerAudioTest, OpenedInTheBackgroundItStartsTheMusicAndLoopsAskedForMeanwhile) {
    { engine::sdl::BackgroundAudio unclaimed(engine); }  // closes cleanly when never polled
    engine::sdl::BackgroundAudio audio(engine);
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);  // a one-shot would sound late: not played
    const unsigned loop = audio.playEffect("beep.wav", true);
    const unsigned cancelled = audio.playEffect("beep.wav", true);
    audio.stopEffect(cancelled);
    audio.playMusic("nowhere.mp3", true);
    audio.playMusic("tune.ogg", true);  // the last one asked for plays
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(10.0f);
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(missing, std::vector<std::string>{"nowhere.mp3"}) << "missing sounds are reported at once";

    ASSERT_TRUE(settle(audio));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the loop alone";
    audio.stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the id given before the device opened stops it";
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audioWarnings, 0);
}

TEST_F(MixerAudioTest, OpenedInTheBackgroundWithoutADeviceItWarnsOnceAndPlaysOnInSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::sdl::BackgroundAudio audio(engine);
    audio.playMusic("beep.wav", true);
    EXPECT_NE(audio.playEffect("beep.wav", true), 0u);
    EXPECT_EQ(audioWarnings, 0) << "nothing is known before the first poll";
    ASSERT_TRUE(settle(audio));
    EXPECT_EQ(audioWarnings, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.playMusic("beep.wav", true);
    EXPECT_NE(audio.playEffect("beep.wav"), 0u);
    EXPECT_EQ(audioWarnings, 1);
}

// ALSA prints its complaints about a missing card straight to standard error, where they would bury the
// one line that says the game plays on in silence; routed, they become debug lines of the log.
TEST_F(MixerAudioTest, ALSAsComplaintsAboutAMissingCardGoToTheLogNotToStandardError) {
    if (!engine::sdl::routeAlsaMessagesToLog()) GTEST_SKIP() << "no ALSA library on this machine";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97,0", 1);  // a card number that no machine has
    int alsaLines = 0;
    const int alsaSink = engine::addLogSink([&](engine::LogLevel level, std::string_view tag, std::string_view) {
        if (tag == "ALSA" && level == engine::LogLevel::Debug) ++alsaLines;
    });
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const std::string captured = (dir / "stderr.txt").string();
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    close(file);
    auto audio = engine::sdl::MixerAudio::open(engine);
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    engine::removeLogSink(alsaSink);
    unsetenv("AUDIODEV");

    EXPECT_NE(dynamic_cast<engine::sdl::SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(audioWarnings, 1) << "the one line of our own";
    std::ifstream in(captured);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_GT(alsaLines, 0);
}

}  // namespace
