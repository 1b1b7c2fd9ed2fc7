/*
 * Forwards the engine's audio calls to static methods of one Java class through JNI. The
 * constructor resolves the class and fills the method table, and later calls go through call(),
 * which skips whatever was not found. Calls that take a sound file first turn its name and path
 * into Java strings that last for that call. Volumes and effect ids are kept on this side, so they
 * can be answered even when nothing can be played.
 */
#include "host/jni/jni_audio.h"

#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "host/jni/modified_utf8.h"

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

jboolean javaBool(bool b) { return b ? JNI_TRUE : JNI_FALSE; }

// A Java string made for one call and deleted after it; null (with the exception cleared) when it
// cannot be made.
class LocalString {
public:
    // NewStringUTF expects modified UTF-8, which differs from plain UTF-8 for the null character
    // and for characters above U+FFFF.
    LocalString(JNIEnv* env, const std::string& text)
        : env_(env), string_(env->NewStringUTF(modifiedUtf8(text).c_str())) {
        if (string_ == nullptr) env_->ExceptionClear();
    }
    // A local reference otherwise lasts until control returns to Java, so many sounds started from
    // one native call would pile them up.
    ~LocalString() {
        if (string_ != nullptr) env_->DeleteLocalRef(string_);
    }
    // A copy would delete the same reference twice.
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_;
};

}  // namespace

JniAudio::JniAudio(JavaVM* vm, JNIEnv* env, engine::Engine& engine) : vm_(vm), engine_(engine) {
    if (env == nullptr) {
        engine::logWarning(kTag, "no Java environment at load: the game plays no sound");
        return;
    }
    jclass local = env->FindClass(kClassName);
    if (local == nullptr) {
        // A failed lookup leaves an exception pending, and most JNI functions must not be called
        // until it is cleared.
        env->ExceptionClear();
        engine::logWarning(kTag, "sound class %s not found: the game plays no sound", kClassName);
        return;
    }
    // The local reference ends with the current native call. The global one lasts until the
    // destructor and keeps the class loaded, which the method ids depend on.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    for (int m = 0; m < kMethodCount; ++m) {
        methods_[m] = env->GetStaticMethodID(class_, kMethods[m].name, kMethods[m].signature);
        // The slot stays null, which call() tests, so one missing method does not disable the
        // others.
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
    // Asked for on every use because a JNIEnv is valid only on its own thread. GetEnv does not
    // attach, so an unattached thread gets null.
    if (vm_ == nullptr || vm_->GetEnv(&e, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(e);
}

std::string JniAudio::pathOf(const std::string& file) {
    if (const auto path = engine_.files().find(file)) return path->string();
    engine_.reportMissingAsset(file);
    return {};
}

void JniAudio::call(Method method, std::initializer_list<jvalue> args) {
    if (class_ == nullptr || methods_[method] == nullptr) return;
    JNIEnv* e = env();
    if (e == nullptr) {
        engine::logWarning(kTag, "no Java environment on this thread; %s skipped", kMethods[method].name);
        return;
    }
    // JNI does not check these values against the signature, so their number, order and union
    // members must match the method's entry in kMethods.
    e->CallStaticVoidMethodA(class_, methods_[method], args.size() == 0 ? nullptr : args.begin());
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        engine::logWarning(kTag, "%s threw a Java exception; cleared", kMethods[method].name);
    }
}

void JniAudio::playMusic(const std::string& file, bool loop) {
    JNIEnv* e = env();
    // Tested before pathOf, so a silent game neither searches for the file nor reports it missing.
    if (class_ == nullptr || e == nullptr) return;
    // Both strings live to the end of the method, past the Java call that uses them.
    const LocalString name(e, file), path(e, pathOf(file));
    if (name.get() != nullptr && path.get() != nullptr)
        call(PlayMusic, {jvalue{.l = name.get()}, jvalue{.l = path.get()}, jvalue{.z = javaBool(loop)}});
}

void JniAudio::stopMusic() { call(StopMusic); }
void JniAudio::pauseMusic() { call(PauseMusic); }
void JniAudio::resumeMusic() { call(ResumeMusic); }

void JniAudio::setMusicVolume(float volume) {
    musicVolume_ = engine::clampVolume(volume);
    call(MusicVolume, {jvalue{.f = volume}});
}

unsigned JniAudio::playEffect(const std::string& file, bool loop) {
    // Taken before the checks, so numbering advances in the same way whether or not the effect can
    // be played.
    const unsigned id = nextId_++;
    // After the largest unsigned value the increment wraps to 0, and the next id is 1 again.
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    JNIEnv* e = env();
    if (class_ == nullptr || e == nullptr) return id;
    const LocalString name(e, file), path(e, pathOf(file));
    if (name.get() != nullptr && path.get() != nullptr)
        call(PlayEffect, {jvalue{.i = static_cast<jint>(id)}, jvalue{.l = name.get()}, jvalue{.l = path.get()},
                          jvalue{.z = javaBool(loop)}});
    return id;
}

// The same cast as in playEffect, so an id too large for a positive jint still reaches Java as the
// same number both times.
void JniAudio::stopEffect(unsigned id) { call(StopEffect, {jvalue{.i = static_cast<jint>(id)}}); }

void JniAudio::stopAllEffects() { call(StopAllEffects); }

void JniAudio::setEffectsVolume(float volume) {
    effectsVolume_ = engine::clampVolume(volume);
    call(EffectsVolume, {jvalue{.f = volume}});
}

}  // namespace host
