package com.quennet.pavrelo.test;

/** An offscreen GLES 2 context current on the calling thread (EGL on Mesa), as a device's renderer has. */
final class OffscreenGl {
    private OffscreenGl() {}

    static void load(String libraryPath) {
        System.load(libraryPath);
    }

    /** Makes a new context current in place of the old one, which is destroyed. */
    static native boolean create(int width, int height);
    static native void destroy();
    /** RGBA bytes of the frame, top row first. */
    static native byte[] readPixels();
    static native String rendererName();
    static native String lastError();
}
