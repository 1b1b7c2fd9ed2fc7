#pragma once
// A JNI environment of the tests' own, without a JVM, for driving libpavrelo_jni.so from plain threads:
// strings are real, classes and methods are never found (so host calls and sound are skipped with their log
// lines), and every thread gets an environment of its own as a JVM hands out. Also the natives the tests
// call.

#include <jni.h>

#include <string>

extern "C" {
jint JNI_OnLoad(JavaVM* vm, void*);
void Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(JNIEnv*, jclass, jstring);
void Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(JNIEnv*, jclass, jstring);
void Java_com_quennet_pavrelo_PavreloNative_nativeSetSeed(JNIEnv*, jclass, jlong);
void Java_com_quennet_pavrelo_PavreloNative_nativeInit(JNIEnv*, jclass, jint, jint);
void Java_com_quennet_pavrelo_PavreloNative_nativeFrame(JNIEnv*, jclass, jdouble);
void Java_com_quennet_pavrelo_PavreloNative_nativeTouchDown(JNIEnv*, jclass, jint, jfloat, jfloat);
void Java_com_quennet_pavrelo_PavreloNative_nativeTouchMove(JNIEnv*, jclass, jint, jfloat, jfloat);
void Java_com_quennet_pavrelo_PavreloNative_nativeTouchUp(JNIEnv*, jclass, jint, jfloat, jfloat);
void Java_com_quennet_pavrelo_PavreloNative_nativeBackKey(JNIEnv*, jclass);
void Java_com_quennet_pavrelo_PavreloNative_nativePause(JNIEnv*, jclass);
void Java_com_quennet_pavrelo_PavreloNative_nativeResume(JNIEnv*, jclass);
void Java_com_quennet_pavrelo_PavreloNative_nativeStoreValue(JNIEnv*, jclass, jstring, jstring);
void Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(JNIEnv*, jclass);
jstring Java_com_quennet_pavrelo_PavreloNative_nativeRunningScene(JNIEnv*, jclass);
jfloat Java_com_quennet_pavrelo_PavreloNative_nativeSceneScaleY(JNIEnv*, jclass);
void Java_com_quennet_pavrelo_ShareBridge_ScaleMyView(JNIEnv*, jclass, jstring);
void Java_com_quennet_pavrelo_ShareBridge_saveShareCallback(JNIEnv*, jclass);
}

namespace fake_jni {

JavaVM* vm();
// The calling thread's environment.
JNIEnv* env();
// The text of a string the library returned; the string stays the caller's to release.
std::string text(jstring s);
void release(jstring s);

// A Java string handed to a native, released after the call as the JVM's local frame would.
struct Arg {
    explicit Arg(const std::string& text);
    ~Arg();
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    jstring s;
};

}  // namespace fake_jni
