package com.quennet.pavrelo;

/**
 * The natives that drive the game: the renderer initialisation, frames, touches (view pixels, origin top
 * left), the back key, pause and resume. They may be called on any thread; the game carries them out on
 * the thread that calls nativeFrame, at its next frame.
 */
public final class PavreloNative {
    private PavreloNative() {}

    /** Loads the game library from a path (System.loadLibrary("pavrelo_jni") on a device). */
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    public static native void nativeAddAssetPath(String dir);
    public static native void nativeSetDataDir(String dir);
    /** The renderer initialisation, on the renderer thread with its new GL context current. */
    public static native void nativeInit(int width, int height);
    /** One frame, on the thread of the last nativeInit; frames from any other thread are refused. */
    public static native void nativeFrame(double seconds);
    public static native void nativeTouchDown(int id, float x, float y);
    public static native void nativeTouchMove(int id, float x, float y);
    public static native void nativeTouchUp(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    /** Seeds the game's random source (a host replaying a run); call before nativeInit. */
    public static native void nativeSetSeed(long seed);
    /**
     * Writes a setting to the game's store, as the host does for "Ad_Gravity_Bottom" (true when its
     * banner sits at the bottom of the screen). value is "true", "false" or a decimal number; a key that
     * holds the other kind of value keeps it. A refused value is logged and changes nothing.
     */
    public static native void nativeStoreValue(String key, String value);

    /** The layer class of the running scene at the end of the last frame; any thread may ask. */
    public static native String nativeRunningScene();
    /** The running scene's vertical scale at the end of the last frame; any thread may ask. */
    public static native float nativeSceneScaleY();
    /**
     * Ends the game when the host is done with it (its activity finishes); natives called afterwards do
     * nothing. Waits for a frame in progress on the renderer thread.
     */
    public static native void nativeShutdown();
}
