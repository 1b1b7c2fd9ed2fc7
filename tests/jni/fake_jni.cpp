/*
 * Stands in for a JVM with hand-filled JNI function tables, so that native code can pass strings
 * around without Java. A jstring here is a heap-allocated struct, made by the string functions and
 * freed by deleting its reference. Class and method lookups give null, and no exception is ever
 * pending.
 */
#include "tests/jni/fake_jni.h"

#include <cstring>

namespace {

// Strings of the fake environment: a jstring points at one of these.
struct FakeString {
    std::string text;
};

jstring newString(JNIEnv*, const char* text) { return reinterpret_cast<jstring>(new FakeString{text ? text : ""}); }
// The pointer aims into the string itself, so it is valid until the reference is deleted, and
// releasing it has nothing to do.
const char* stringChars(JNIEnv*, jstring s, jboolean* copy) {
    if (copy) *copy = JNI_FALSE;
    return reinterpret_cast<FakeString*>(s)->text.c_str();
}
void releaseChars(JNIEnv*, jstring, const char*) {}
// Treats whatever it gets as a FakeString, so only references from newString, or null, may come
// here.
void deleteLocalRef(JNIEnv*, jobject ref) { delete reinterpret_cast<FakeString*>(ref); }
jclass findClass(JNIEnv*, const char*) { return nullptr; }
jboolean exceptionCheck(JNIEnv*) { return JNI_FALSE; }
void exceptionClear(JNIEnv*) {}
// Gives back the same pointer without counting, so deleting either reference ends both.
jobject newGlobalRef(JNIEnv*, jobject ref) { return ref; }
jmethodID staticMethod(JNIEnv*, jclass, const char*, const char*) { return nullptr; }

JNINativeInterface_ makeFunctions() {
    JNINativeInterface_ f;
    // Entries not set below stay null, so a call through one has no function to reach.
    std::memset(&f, 0, sizeof f);
    f.NewStringUTF = newString;
    f.GetStringUTFChars = stringChars;
    f.ReleaseStringUTFChars = releaseChars;
    f.DeleteLocalRef = deleteLocalRef;
    f.FindClass = findClass;
    f.ExceptionCheck = exceptionCheck;
    f.ExceptionClear = exceptionClear;
    f.NewGlobalRef = newGlobalRef;
    f.GetStaticMethodID = staticMethod;
    return f;
}
const JNINativeInterface_ g_functions = makeFunctions();
// One environment per thread, as a JVM hands out.
thread_local JNIEnv_ t_env{&g_functions};

jint getEnv(JavaVM*, void** env, jint) {
    *env = &t_env;
    return JNI_OK;
}
jint attach(JavaVM*, void** env, void*) {
    *env = &t_env;
    return JNI_OK;
}
jint detach(JavaVM*) { return JNI_OK; }

JNIInvokeInterface_ makeInvoke() {
    JNIInvokeInterface_ f;
    std::memset(&f, 0, sizeof f);
    f.GetEnv = getEnv;
    f.AttachCurrentThread = attach;
    f.AttachCurrentThreadAsDaemon = attach;
    f.DetachCurrentThread = detach;
    return f;
}
const JNIInvokeInterface_ g_invoke = makeInvoke();
JavaVM_ g_vm{&g_invoke};

}  // namespace

namespace fake_jni {

JavaVM* vm() { return &g_vm; }
JNIEnv* env() { return &t_env; }
// Returns a copy and leaves the jstring alive; release() is a separate step.
std::string text(jstring s) { return stringChars(env(), s, nullptr); }
void release(jstring s) { deleteLocalRef(env(), s); }

// Passes through a C string, so text with an embedded null character is cut there.
Arg::Arg(const std::string& text) : s(newString(env(), text.c_str())) {}
Arg::~Arg() { deleteLocalRef(env(), s); }

}  // namespace fake_jni
