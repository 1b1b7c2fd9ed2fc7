#include "host/jni/jni_audio.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace host {

namespace {

constexpr std::string_view kTag = "JniAudio";

struct MethodName {
    const char* name;
    const char* signature;
};

// In the order of JniAudio::Method.
constexpr MethodName kMethods[] = {
    {"playMusic", "(Ljava/lang/String;Ljava/lang/String;Z)V"},
    {"stopMusic", "()V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(ILjava/lang/String;Ljava/lang/String;Z)V"},
    {"stopEffect", "(I)V"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
};

// 0..1; anything above 1 is full volume, and a NaN is silence.
float clampVolume(float v) {
    if (std::isnan(v) || v < 0.0f) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

jvalue value(jobject o) {
    jvalue v;
    v.l = o;
    return v;
}
jvalue value(jboolean b) {
    jvalue v;
    v.z = b;
    return v;
}
jvalue value(jint i) {
    jvalue v;
    v.i = i;
    return v;
}
jvalue value(jfloat f) {
    jvalue v;
    v.f = f;
    return v;
}

}  // namespace

JniAudio::JniAudio(JavaVM* vm, JNIEnv* env, engine::Engine& engine) : vm_(vm), engine_(engine) {
    if (env == nullptr) {
        engine::logWarning(kTag, "no Java environment at load: the game plays no sound");
        return;
    }
    jclass local = env->FindClass(kClassName);
    if (local == nullptr) {
        env->ExceptionClear();
        engine::logWarning(kTag, "sound class %s not found: the game plays no sound", kClassName);
        return;
    }
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    for (int m = 0; m < kMethodCount; ++m) {
        methods_[m] = env->GetStaticMethodID(class_, kMethods[m].name, kMethods[m].signature);
        if (methods_[m] == nullptr) {
            env->ExceptionClear();
            engine::logWarning(kTag, "Failed to find static method of %s %s; those calls are skipped", kMethods[m].name,
                               kMethods[m].signature);
        }
    }
}

JniAudio::~JniAudio() {
    if (class_ == nullptr) return;
    if (JNIEnv* e = env()) e->DeleteGlobalRef(class_);
}

JNIEnv* JniAudio::env() const {
    void* e = nullptr;
    if (vm_ == nullptr || vm_->GetEnv(&e, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(e);
}

jstring JniAudio::string(JNIEnv* e, const std::string& text) {
    jstring s = e->NewStringUTF(text.c_str());
    if (s == nullptr) e->ExceptionClear();
    return s;
}

std::string JniAudio::pathOf(const std::string& file) {
    if (const auto path = engine_.files().find(file)) return path->string();
    engine_.reportMissingAsset(file);
    return {};
}

void JniAudio::call(Method method, const jvalue* args) {
    if (class_ == nullptr || methods_[method] == nullptr) return;
    JNIEnv* e = env();
    if (e == nullptr) {
        engine::logWarning(kTag, "no Java environment on this thread; %s skipped", kMethods[method].name);
        return;
    }
    e->CallStaticVoidMethodA(class_, methods_[method], args);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        engine::logWarning(kTag, "%s threw a Java exception; cleared", kMethods[method].name);
    }
}

void JniAudio::playMusic(const std::string& file, bool loop) {
    JNIEnv* e = env();
    if (class_ == nullptr || e == nullptr) return;
    jstring name = string(e, file);
    jstring path = string(e, pathOf(file));
    if (name != nullptr && path != nullptr) {
        const jvalue args[] = {value(static_cast<jobject>(name)), value(static_cast<jobject>(path)),
                               value(static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE))};
        call(PlayMusic, args);
    }
    if (name != nullptr) e->DeleteLocalRef(name);
    if (path != nullptr) e->DeleteLocalRef(path);
}

void JniAudio::stopMusic() { call(StopMusic); }
void JniAudio::pauseMusic() { call(PauseMusic); }
void JniAudio::resumeMusic() { call(ResumeMusic); }

void JniAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    const jvalue args[] = {value(static_cast<jfloat>(volume))};
    call(MusicVolume, args);
}

unsigned JniAudio::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    JNIEnv* e = env();
    if (class_ == nullptr || e == nullptr) return id;
    jstring name = string(e, file);
    jstring path = string(e, pathOf(file));
    if (name != nullptr && path != nullptr) {
        const jvalue args[] = {value(static_cast<jint>(id)), value(static_cast<jobject>(name)),
                               value(static_cast<jobject>(path)),
                               value(static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE))};
        call(PlayEffect, args);
    }
    if (name != nullptr) e->DeleteLocalRef(name);
    if (path != nullptr) e->DeleteLocalRef(path);
    return id;
}

void JniAudio::stopEffect(unsigned id) {
    const jvalue args[] = {value(static_cast<jint>(id))};
    call(StopEffect, args);
}

void JniAudio::stopAllEffects() { call(StopAllEffects); }

void JniAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    const jvalue args[] = {value(static_cast<jfloat>(volume))};
    call(EffectsVolume, args);
}

}  // namespace host
