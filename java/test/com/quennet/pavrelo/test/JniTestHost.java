package com.quennet.pavrelo.test;

import com.quennet.pavrelo.HostRecord;
import com.quennet.pavrelo.PavreloNative;
import com.quennet.pavrelo.ShareBridge;
import java.util.ArrayList;
import java.util.List;

/**
 * Drives libpavrelo_jni.so as a device host would and checks what the game asked of the host.
 * Arguments: library path, asset directory (may be empty), writable directory, tracking identifier, and
 * the mode: "full" (every host method present) or "missing" (the activity lacks hideMore and getInstance).
 * Exit status 0 when every check holds, 1 otherwise.
 */
public final class JniTestHost {
    private static final double FRAME = 1.0 / 60.0;
    private static final List<String> failures = new ArrayList<>();

    private JniTestHost() {}

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) PavreloNative.nativeFrame(FRAME);
    }

    /** A tap at a design point of the 768 x 1024 space, as view pixels (origin top left). */
    private static void tap(float x, float y) {
        PavreloNative.nativeTouchDown(0, x, 1024 - y);
        PavreloNative.nativeTouchUp(0, x, 1024 - y);
    }

    private static void onThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, "host-thread");
        thread.start();
        thread.join();
    }

    private static void launchAndTapPlay(String[] args) {
        PavreloNative.load(args[0]);
        if (!args[1].isEmpty()) PavreloNative.nativeAddAssetPath(args[1]);
        PavreloNative.nativeSetDataDir(args[2]);
        PavreloNative.nativeInit(768, 1024);
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("SplashActivity"),
                "the splash runs after launch, not " + PavreloNative.nativeRunningScene());
        tap(398, 236);
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"),
                "a tap on play opens the home scene, not " + PavreloNative.nativeRunningScene());
    }

    private static void full(String[] args) throws InterruptedException {
        launchAndTapPlay(args);
        List<String> expected = List.of("setTrackerWithTrackingId:" + args[3], "hideMore", "showMore", "mainScreenTrue",
                "sendScreen:Pavrelo_HelloWorld");
        check(HostRecord.snapshot().equals(expected), "host calls " + HostRecord.snapshot() + ", expected " + expected);

        // A host call from another thread waits for the next frame.
        onThread(() -> ShareBridge.ScaleMyView("90"));
        check(PavreloNative.nativeSceneScaleY() == 1.0f, "ScaleMyView must not touch the scene before the next frame");
        frames(40);
        float scale = PavreloNative.nativeSceneScaleY();
        check(Math.abs(scale - 0.90f) < 1e-4f, "ScaleMyView(\"90\") scales the scene to 0.90, got " + scale);
        onThread(() -> ShareBridge.ScaleMyView("abc"));
        frames(40);
        check(PavreloNative.nativeSceneScaleY() == scale, "ScaleMyView(\"abc\") changes nothing");
        onThread(ShareBridge::saveShareCallback);
        frames(1);

        HostRecord.clear();
        PavreloNative.nativeBackKey();
        frames(2);
        check(HostRecord.snapshot().equals(List.of("getInstance")), "the back key on home calls getInstance, got "
                + HostRecord.snapshot());
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "the back key on home keeps the scene");

        // The surface is re-created: no second launch.
        HostRecord.clear();
        PavreloNative.nativeInit(768, 1024);
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "a second renderer initialisation keeps the scene");
        check(HostRecord.snapshot().isEmpty(), "a second renderer initialisation calls no host method, got "
                + HostRecord.snapshot());

        PavreloNative.nativePause();
        frames(2);
        PavreloNative.nativeResume();
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "pause and resume keep the scene");

        // On from home: play sits lower in the scene shrunk toward the bottom.
        HostRecord.clear();
        tap(378, 515 * 0.9f);
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("Character_Selection"),
                "play on home opens patient selection, not " + PavreloNative.nativeRunningScene());
        List<String> screens = new ArrayList<>();
        for (String call : HostRecord.snapshot())
            if (call.startsWith("sendScreen:")) screens.add(call);
        check(screens.equals(List.of("sendScreen:Pavrelo_Character_Selection")),
                "patient selection reports its screen once, got " + screens);
    }

    private static void missing(String[] args) {
        launchAndTapPlay(args);
        List<String> calls = HostRecord.snapshot();
        check(!calls.contains("hideMore"), "hideMore is absent from this host, yet it was called");
        check(calls.contains("showMore") && calls.contains("mainScreenTrue") && calls.contains("sendScreen:Pavrelo_HelloWorld"),
                "the methods the host has are still called after a missing one, got " + calls);
        PavreloNative.nativeBackKey();
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "the back key with no getInstance keeps the scene");
    }

    public static void main(String[] args) {
        if (args.length != 5) {
            System.err.println("usage: JniTestHost LIBRARY ASSET_DIR DATA_DIR TRACKING_ID full|missing");
            System.exit(2);
        }
        try {
            if (args[4].equals("missing")) missing(args);
            else full(args);
        } catch (Throwable t) {
            failures.add("a Java exception escaped the game: " + t);
        }
        for (String f : failures) System.err.println("FAIL: " + f);
        System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " check(s) failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
