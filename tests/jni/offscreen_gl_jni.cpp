// libpavrelo_offscreen_gl.so: the JNI face of the test's offscreen GLES 2 context, so that the Java test
// host can hold a current context on its frame thread as a device's renderer thread does, lose it, make a
// new one, and read the frame back.

#include <jni.h>

#include <memory>
#include <string>

#include "offscreen_gl.h"

namespace {

std::unique_ptr<test_support::OffscreenGl> g_gl;
std::string g_error;

}  // namespace

extern "C" {

// Makes a width x height context current on the calling thread, in place of the one before (which is
// destroyed). False when none can be made; lastError says why.
JNIEXPORT jboolean JNICALL Java_com_quennet_pavrelo_test_OffscreenGl_create(JNIEnv*, jclass, jint width, jint height) {
    g_gl.reset();
    g_gl = test_support::OffscreenGl::create(width, height, &g_error);
    return g_gl ? JNI_TRUE : JNI_FALSE;
}

// Destroys the context: every GL object of the game goes with it.
JNIEXPORT void JNICALL Java_com_quennet_pavrelo_test_OffscreenGl_destroy(JNIEnv*, jclass) { g_gl.reset(); }

// The frame on the default framebuffer: RGBA bytes, top row first; null without a context.
JNIEXPORT jbyteArray JNICALL Java_com_quennet_pavrelo_test_OffscreenGl_readPixels(JNIEnv* env, jclass) {
    if (!g_gl) return nullptr;
    const auto pixels = g_gl->readPixels();
    jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (out == nullptr) return nullptr;  // OutOfMemoryError pending for the caller
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(pixels.size()), reinterpret_cast<const jbyte*>(pixels.data()));
    return out;
}

JNIEXPORT jstring JNICALL Java_com_quennet_pavrelo_test_OffscreenGl_rendererName(JNIEnv* env, jclass) {
    return env->NewStringUTF(g_gl ? g_gl->rendererName().c_str() : "");
}

JNIEXPORT jstring JNICALL Java_com_quennet_pavrelo_test_OffscreenGl_lastError(JNIEnv* env, jclass) {
    return env->NewStringUTF(g_error.c_str());
}

}  // extern "C"
