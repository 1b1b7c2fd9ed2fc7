package com.quennet.pavrelo;

/** The share sheet, and the two calls the host makes into the game. */
public final class ShareBridge {
    private ShareBridge() {}

    /** Shares the screenshot the game saved under this name in its writable directory. */
    public static void SaveImageAndroidJNI(String file) {
        HostRecord.add("SaveImageAndroidJNI", file);
    }

    /** Shrinks the running scene to leave room for a banner; value is the height left, in percent. */
    public static native void ScaleMyView(String value);

    /** The share sheet has closed. */
    public static native void saveShareCallback();
}
