// The entry points of libpavrelo_jni.so. The library owns one running game (the engine and the game's
// runtime assembly with its frame loop): the Java host drives frames from its renderer thread, which has a
// current GLES 2 context, and each frame is drawn into it at the surface size. Natives may arrive on any
// thread; input (touches, the back key, pause and resume) is handed to the frame loop, other work that
// touches the game is posted to it, and both run on the thread that calls nativeFrame at the start of its
// next frame. After nativeShutdown the loop refuses both. Sound goes through the host's Java sound class.

#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/user_defaults.h"
#include "engine/gles/gles_capture.h"
#include "engine/gles/gles_renderer.h"
#include "engine/media/decoding_image_source.h"
#include "engine/media/media_runtime.h"
#include "engine/media/ttf_text_measurer.h"
#include "game/shell/Game_Runtime.h"
#include "game/shell/Host_Bridge.h"
#include "game/shell/demoClass.h"
#include "host/jni/jni_audio.h"
#include "host/jni/jni_host.h"
#include "host/jni/modified_utf8.h"

namespace {

constexpr std::string_view kTag = "JniNatives";

JNIEnv* envOf(JavaVM* vm) {
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// The game as the library runs it: the engine, the GLES renderer drawing into the host's current context,
// the host's sound and host calls, put together by the game's runtime assembly.
struct Runtime {
    explicit Runtime(JavaVM* vm) : host(vm), renderer(engine), capture(renderer) {
        if (!media.ok()) engine::logWarning(kTag, "%s; images and text cannot be drawn", media.error().c_str());
        Game_Settings settings;
        // Image and text sizes from the decoders and fonts that draw them, as on the desktop.
        settings.image_source = std::make_unique<engine::media::DecodingImageSource>(engine);
        settings.text_measurer = std::make_unique<engine::media::TtfTextMeasurer>(engine);
        settings.screenshotter = &capture;
        auto sound = std::make_unique<host::JniAudio>(vm, envOf(vm), engine);
        host::JniAudio* music = sound.get();
        settings.audio = std::move(sound);
        settings.host = &host;
        // The surface size, seed and directories come from the natives below.
        game.emplace(engine, std::move(settings));
        // The host's music player stops where it is while the app is away and goes on from there.
        game->Loop().setBackgroundListener([music](bool background) {
            if (background)
                music->pauseMusic();
            else
                music->resumeMusic();
        });
    }
    engine::FrameLoop& loop() { return game->Loop(); }

    engine::media::MediaRuntime media;
    engine::Engine engine;
    host::JniHost host;
    engine::gles::GlesRenderer renderer;
    engine::gles::GlesCapture capture;
    // The surface of the last renderer initialisation; a new one means every GL object went with the old.
    std::atomic<int> surfaceWidth{0}, surfaceHeight{0};
    std::atomic<bool> surfaceNew{false};
    std::optional<Game_Runtime> game;  // last: ended before what it runs on goes
};

JavaVM* g_vm = nullptr;
std::once_flag g_runtimeOnce;
// Never destroyed at exit: the JVM may exit while its renderer thread is inside a frame. nativeShutdown ends
// the game for a host that wants its end explicit.
Runtime* g_runtime = nullptr;

Runtime& theRuntime() {
    std::call_once(g_runtimeOnce, [] { g_runtime = new Runtime(g_vm); });
    return *g_runtime;
}

// Frames run one at a time, on the thread of the last renderer initialisation (which has the GL context);
// frames from another thread are refused. Queries from any thread read what the last frame left.
struct FrameGuard {
    std::mutex frame;
    std::atomic<std::thread::id> owner{};
    std::atomic<bool> warnedThread{false};
    bool shutDown = false;  // guarded by frame
    std::mutex seenMutex;
    std::string sceneName;  // guarded by seenMutex
    float sceneScaleY = 0.0f;
};
FrameGuard g_frames;

// What hosts may ask about from any thread, taken at the end of each frame.
void publishScene() {
    engine::Scene* scene = theRuntime().engine.director().runningScene();
    std::lock_guard lock(g_frames.seenMutex);
    g_frames.sceneName = scene ? scene->className() : "";
    g_frames.sceneScaleY = scene ? scene->scaleY() : 0.0f;
}

// Natives after nativeShutdown would queue work that never runs: the loop refuses it, and the first refusal
// is logged.
void refused(const char* native) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        engine::logWarning(kTag, "%s after nativeShutdown: refused, as is every call that would reach the game from "
                                 "now on (the game has ended)",
                           native);
}

void post(const char* native, std::function<void()> work) {
    if (!theRuntime().loop().post(std::move(work))) refused(native);
}

void queueInput(const char* native, engine::InputEvent event) {
    if (!theRuntime().loop().queueInput(std::move(event))) refused(native);
}

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = host::standardUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

void queueTouch(const char* native, engine::InputEvent::Type type, jint id, jfloat x, jfloat y) {
    // Refused before the event is made: a host that keeps sending moves after the end costs nothing.
    if (theRuntime().loop().closed()) return refused(native);
    queueInput(native, {type, {engine::TouchInput{id, {x, y}}}});
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    theRuntime();
    return JNI_VERSION_1_4;
}

// Renderer initialisation with the surface size in pixels, on the renderer thread with its new context
// current: the first launches the game, a later one re-creates the graphics state and keeps the scene.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    Runtime& runtime = theRuntime();
    if (width > 0 && height > 0) {
        runtime.surfaceWidth = width;
        runtime.surfaceHeight = height;
    }
    runtime.surfaceNew = true;
    g_frames.owner = std::this_thread::get_id();
    // A later initialisation sets the new surface's size too: the scene is drawn and touched at it.
    post("nativeInit", [&runtime, width, height] { runtime.game->Surface(width, height); });
}

// One frame of dt seconds, drawn into the current context at the surface size (nothing is drawn before
// the first renderer initialisation).
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeFrame(JNIEnv*, jclass, jdouble dt) {
    if (!(dt >= 0.0) || dt > 1.0) {
        engine::logWarning(kTag, "nativeFrame: frame time %f s is outside 0..1; one frame of 1/60 s is run instead", dt);
        dt = 1.0 / 60.0;
    }
    Runtime& runtime = theRuntime();
    const std::thread::id owner = g_frames.owner;
    if (owner != std::thread::id() && owner != std::this_thread::get_id()) {
        if (!g_frames.warnedThread.exchange(true))
            engine::logWarning(kTag, "nativeFrame from a thread that did not initialise the renderer: refused (frames "
                                     "run on the renderer thread, whose GL context they draw into)");
        return;
    }
    std::lock_guard frameLock(g_frames.frame);
    if (g_frames.shutDown) return;
    // The objects of the old context are gone with it: forgotten before anything is drawn in the new one.
    if (runtime.surfaceNew.exchange(false)) runtime.renderer.contextLost();
    const int width = runtime.surfaceWidth, height = runtime.surfaceHeight;
    const bool draw = width > 0 && height > 0 && runtime.renderer.beginFrame(width, height);
    if (draw) runtime.renderer.clear({0, 0, 0, 255});
    runtime.loop().step(dt, draw ? &runtime.renderer : nullptr);
    if (draw) runtime.renderer.endFrame();
    publishScene();
}

// The host is done with the game (its activity finishes): the game ends and is torn down, under the frame
// lock so that no frame is running; natives after it are refused (one log line) and reach nothing.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(JNIEnv*, jclass) {
    Runtime& runtime = theRuntime();
    std::lock_guard frameLock(g_frames.frame);
    if (g_frames.shutDown) return;
    g_frames.shutDown = true;
    runtime.game->End();
    publishScene();
}

JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchDown", engine::InputEvent::Type::TouchesBegan, id, x, y);
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchMove", engine::InputEvent::Type::TouchesMoved, id, x, y);
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    queueTouch("nativeTouchUp", engine::InputEvent::Type::TouchesEnded, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeBackKey(JNIEnv*, jclass) {
    queueInput("nativeBackKey", {engine::InputEvent::Type::BackKey, {}});
}
// The app leaves and comes back: the game goes to the background and back, and the music pauses with it.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativePause(JNIEnv*, jclass) {
    queueInput("nativePause", {engine::InputEvent::Type::EnterBackground, {}});
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeResume(JNIEnv*, jclass) {
    queueInput("nativeResume", {engine::InputEvent::Type::EnterForeground, {}});
}

// The seed of the game's random source (a host that replays a run); call before nativeInit.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeSetSeed(JNIEnv*, jclass, jlong seed) {
    post("nativeSetSeed", [&engine = theRuntime().engine, seed] {
        engine.random().setSeed(static_cast<std::uint64_t>(seed));
    });
}

// The host writes a stored setting ("Ad_Gravity_Bottom" when its banner sits at the bottom): "true",
// "false" or a decimal number, saved at the end of the frame that carries it out (one write however many
// arrive). A refused one is logged and changes nothing.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeStoreValue(JNIEnv* env, jclass, jstring key,
                                                                              jstring value) {
    post("nativeStoreValue", [key = toString(env, key), value = toString(env, value)] {
        engine::UserDefaults& store = g_runtime->engine.defaults();
        const std::string refused = store.setFromText(key, value);
        if (refused.empty()) {
            store.requestFlush();
            return;
        }
        engine::logWarning(kTag, "nativeStoreValue: %s; the store is unchanged", refused.c_str());
    });
}

// Where the assets and the writable directory are; call before nativeInit.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(JNIEnv* env, jclass, jstring dir) {
    post("nativeAddAssetPath", [&engine = theRuntime().engine, path = toString(env, dir)] {
        engine.files().addSearchPath(path);
    });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(JNIEnv* env, jclass, jstring dir) {
    post("nativeSetDataDir", [&engine = theRuntime().engine, path = toString(env, dir)] {
        engine.files().setWritableDir(path);
    });
}

// What the running scene is and how it is scaled at the end of the last frame, for hosts that check the
// game; any thread may ask.
JNIEXPORT jstring JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeRunningScene(JNIEnv* env, jclass) {
    theRuntime();
    std::string name;
    {
        std::lock_guard lock(g_frames.seenMutex);
        name = g_frames.sceneName;
    }
    return env->NewStringUTF(host::modifiedUtf8(name).c_str());
}
JNIEXPORT jfloat JNICALL Java_com_quennet_pavrelo_PavreloNative_nativeSceneScaleY(JNIEnv*, jclass) {
    theRuntime();
    std::lock_guard lock(g_frames.seenMutex);
    return g_frames.sceneScaleY;
}

// Natives of the share bridge class.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_ShareBridge_ScaleMyView(JNIEnv* env, jclass, jstring value) {
    post("ScaleMyView", [text = toString(env, value)] { demoClass::ScaleMyView(text); });
}
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_ShareBridge_saveShareCallback(JNIEnv*, jclass) {
    post("saveShareCallback", [] { demoClass::saveShareCallback(); });
}

}  // extern "C"
