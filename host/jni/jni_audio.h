#pragma once
// The engine's audio played by the host: every call goes to a static method of the Java sound class
// "com/quennet/pavrelo/PavreloAudio" (a media player for music, a sound pool for effects on a device).
// The class and each method are looked up once, by name and signature, on the thread that makes this
// object (the library load, whose class loader sees the app's classes). A missing class leaves the game
// silent with one log line; a missing method is logged once and its calls are skipped. Calls after that
// run on the frame thread; no Java exception escapes them.
//
// Effects get their ids here, as the recording audio numbers them, and the Java side is told each id, so
// stop calls name the effect they stop. Sound files go by the game's name and by their path in the files
// ("" when the file is missing, which is reported to the engine as a missing asset).

#include <jni.h>

#include <initializer_list>
#include <string>

#include "engine/core/audio.h"

namespace engine {
class Engine;
}

namespace host {

class JniAudio final : public engine::Audio {
public:
    static constexpr const char* kClassName = "com/quennet/pavrelo/PavreloAudio";

    JniAudio(JavaVM* vm, JNIEnv* env, engine::Engine& engine);
    ~JniAudio() override;
    JniAudio(const JniAudio&) = delete;
    JniAudio& operator=(const JniAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // The app went to the background or came back: the music stops where it is and goes on from there.
    void pauseMusic();
    void resumeMusic();

    // The sound class was found.
    bool available() const { return class_ != nullptr; }

private:
    enum Method { PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects,
                  EffectsVolume, kMethodCount };
    JNIEnv* env() const;
    // Calls a void static method; the arguments are JNI values in the method's order.
    void call(Method method, std::initializer_list<jvalue> args = {});
    std::string pathOf(const std::string& file);

    JavaVM* vm_;
    engine::Engine& engine_;
    jclass class_ = nullptr;  // global reference
    jmethodID methods_[kMethodCount] = {};
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}  // namespace host
