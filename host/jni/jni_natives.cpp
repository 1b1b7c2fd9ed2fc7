// The entry points of libpavrelo_jni.so. The library owns one engine and its frame loop, without a window:
// the Java host drives frames. Natives may arrive on any thread; everything that touches the game is
// posted to the frame loop and runs on the thread that calls nativeFrame, at the start of its next frame.

#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"
#include "game/shell/demoClass.h"
#include "host/jni/jni_host.h"

namespace {

constexpr std::string_view kTag = "JniNatives";

struct Runtime {
    explicit Runtime(JavaVM* vm) : host(vm) { Set_Game_Host(&host); }
    ~Runtime() { Set_Game_Host(nullptr); }
    engine::Engine engine;
    engine::FrameLoop loop{engine};
    host::JniHost host;
};

JavaVM* g_vm = nullptr;
std::once_flag g_runtime_once;
std::unique_ptr<Runtime> g_runtime;

Runtime& The_Runtime() {
    std::call_once(g_runtime_once, [] { g_runtime = std::make_unique<Runtime>(g_vm); });
    return *g_runtime;
}

void Post(std::function<void()> work) { The_Runtime().loop.post(std::move(work)); }

std::string To_String(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

void Post_Touch(engine::InputEvent::Type type, jint id, jfloat x, jfloat y) {
    Post([type, id, x, y] {
        engine::InputEvent event{type, {engine::TouchInput{id, {x, y}}}};
        g_runtime->loop.queueInput(std::move(event));
    });
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    The_Runtime();
    return JNI_VERSION_1_4;
}

// Renderer initialisation with the surface size in pixels: the first launches the game, a later one
// re-creates the graphics state and keeps the scene.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    Post([width, height] { Game_Renderer_Init(width, height); });
}

// One frame of dt seconds (no drawing: the library has no window).
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeFrame(JNIEnv*, jclass, jdouble dt) {
    if (!(dt >= 0.0) || dt > 1.0) {
        engine::logWarning(kTag, "nativeFrame: frame time %f s is outside 0..1; one frame of 1/60 s is run instead", dt);
        dt = 1.0 / 60.0;
    }
    The_Runtime().loop.step(dt, nullptr);
}

JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    Post_Touch(engine::InputEvent::Type::TouchesBegan, id, x, y);
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    Post_Touch(engine::InputEvent::Type::TouchesMoved, id, x, y);
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    Post_Touch(engine::InputEvent::Type::TouchesEnded, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeBackKey(JNIEnv*, jclass) {
    Post([] { g_runtime->loop.queueInput({engine::InputEvent::Type::BackKey, {}}); });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativePause(JNIEnv*, jclass) {
    Post([] { g_runtime->loop.queueInput({engine::InputEvent::Type::EnterBackground, {}}); });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeResume(JNIEnv*, jclass) {
    Post([] { g_runtime->loop.queueInput({engine::InputEvent::Type::EnterForeground, {}}); });
}

// Where the assets and the writable directory are; call before nativeInit.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(JNIEnv* env, jclass, jstring dir) {
    Post([path = To_String(env, dir)] { engine::files().addSearchPath(path); });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(JNIEnv* env, jclass, jstring dir) {
    Post([path = To_String(env, dir)] { engine::files().setWritableDir(path); });
}

// What the running scene is and how it is scaled, for hosts that check the game (main thread only).
JNIEXPORT jstring JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeRunningScene(JNIEnv* env, jclass) {
    The_Runtime();
    engine::Scene* scene = engine::director().runningScene();
    return env->NewStringUTF(scene ? scene->className() : "");
}
JNIEXPORT jfloat JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeSceneScaleY(JNIEnv*, jclass) {
    The_Runtime();
    engine::Scene* scene = engine::director().runningScene();
    return scene ? scene->scaleY() : 0.0f;
}

// Natives of the share bridge class.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_ShareBridge_ScaleMyView(JNIEnv* env, jclass, jstring value) {
    Post([text = To_String(env, value)] { demoClass::ScaleMyView(text); });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_ShareBridge_saveShareCallback(JNIEnv*, jclass) {
    Post([] { demoClass::saveShareCallback(); });
}

}  // extern "C"
