package com.quennet.pavrelo.test;

import com.quennet.pavrelo.HostRecord;
import com.quennet.pavrelo.PavreloAudio;
import com.quennet.pavrelo.PavreloNative;
import com.quennet.pavrelo.ShareBridge;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.UnsupportedAudioFileException;

/**
 * Drives libpavrelo_jni.so as a device host would, with an offscreen GLES 2 context current on the frame
 * thread, and checks what the game asked of the host, drew and played.
 * Arguments: library path, asset directory (may be empty), writable directory, tracking identifier, and
 * the mode: "full" (every host method present), "missing" (the activity lacks hideMore and getInstance,
 * and the sound class is absent), "partial_sound" (the sound class lacks pauseMusic and resumeMusic) or
 * "replay" (plays the script of the property pavrelo.script with the
 * seed pavrelo.seed and compares each screenshot and the sound calls with the headless player's run of
 * the same script, in the directory pavrelo.reference). The property pavrelo.gl is the offscreen GL library.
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

    /** View pixels of the surface per design point. */
    private static float surfaceScale = 1.0f;

    /** A tap at a design point of the 768 x 1024 space, as view pixels (origin top left). */
    private static void tap(float x, float y) {
        PavreloNative.nativeTouchDown(0, x * surfaceScale, (1024 - y) * surfaceScale);
        PavreloNative.nativeTouchUp(0, x * surfaceScale, (1024 - y) * surfaceScale);
    }

    /**
     * Share of the pixels of a half-size frame that differ by more than 48 in a channel from the full-size
     * frame's pixel at the same place.
     */
    private static double halfSizeDifference(byte[] half, byte[] full) {
        long differing = 0;
        for (int y = 0; y < HEIGHT / 2; y++)
            for (int x = 0; x < WIDTH / 2; x++) {
                int i = (y * (WIDTH / 2) + x) * 4, j = ((2 * y) * WIDTH + 2 * x) * 4;
                for (int k = 0; k < 3; k++)
                    if (Math.abs((half[i + k] & 255) - (full[j + k] & 255)) > 48) {
                        differing++;
                        break;
                    }
            }
        return (double) differing / (WIDTH / 2 * HEIGHT / 2);
    }

    private static void onThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, "host-thread");
        thread.start();
        thread.join();
    }

    private static final int WIDTH = 768, HEIGHT = 1024;

    private static void load(String[] args) {
        PavreloNative.load(args[0]);
        OffscreenGl.load(System.getProperty("pavrelo.gl"));
        if (!OffscreenGl.create(WIDTH, HEIGHT)) throw new IllegalStateException("no GLES 2 context: " + OffscreenGl.lastError());
    }

    private static void launchAndTapPlay(String[] args) {
        load(args);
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

    private static void full(String[] args) throws InterruptedException, IOException {
        // The store of an earlier run would hide what this one writes.
        Files.deleteIfExists(Path.of(args[2], "UserDefaults.store"));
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

        // The surface is re-created at half the size, in a new context: no second launch, the same scene
        // drawn at the new size, touches in its pixels.
        byte[] before = OffscreenGl.readPixels();
        HostRecord.clear();
        OffscreenGl.destroy();
        check(OffscreenGl.create(WIDTH / 2, HEIGHT / 2), "a half-size context: " + OffscreenGl.lastError());
        PavreloNative.nativeInit(WIDTH / 2, HEIGHT / 2);
        surfaceScale = 0.5f;
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "a second renderer initialisation keeps the scene");
        check(HostRecord.snapshot().isEmpty(), "a second renderer initialisation calls no host method, got "
                + HostRecord.snapshot());
        byte[] after = OffscreenGl.readPixels();
        double changed = after.length == WIDTH * HEIGHT ? halfSizeDifference(after, before) : 1.0;
        check(changed < 0.05, "the scene drawn on the half-size surface is the same picture at half size, yet "
                + String.format("%.1f%%", changed * 100) + " of it differs");

        PavreloAudio.clear();
        PavreloNative.nativePause();
        frames(2);
        PavreloNative.nativeResume();
        frames(2);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "pause and resume keep the scene");
        List<String> sound = List.of("pause_music", "music_volume:0.0", "effects_volume:0.0", "resume_music",
                "music_volume:10.0", "effects_volume:10.0");
        check(PavreloAudio.snapshot().equals(sound), "pause and resume: sound calls " + PavreloAudio.snapshot()
                + ", expected " + sound);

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

        // The banner moves to the bottom: the host says so through the store (refused values change
        // nothing), and the rescale then shrinks the scene toward the top, leaving the bottom to the banner.
        onThread(() -> PavreloNative.nativeStoreValue("Ad_Gravity_Bottom", "true"));
        PavreloNative.nativeStoreValue("Ad_Gravity_Bottom", "maybe");
        PavreloNative.nativeStoreValue("Ad_Gravity_Bottom", "0.5");
        PavreloNative.nativeStoreValue(null, null);
        onThread(() -> ShareBridge.ScaleMyView("80"));
        frames(40);
        storedKeysAreStandardUtf8(args[2]);
        float bottomScale = PavreloNative.nativeSceneScaleY();
        check(Math.abs(bottomScale - 0.80f) < 1e-4f, "ScaleMyView(\"80\") with the banner at the bottom scales to 0.80, got "
                + bottomScale);
        byte[] shrunk = OffscreenGl.readPixels();
        int w = WIDTH / 2, h = HEIGHT / 2;
        if (shrunk == null || shrunk.length != w * h * 4) {
            check(false, "no half-size frame read back");
        } else {
            double bottom = blackShare(shrunk, w, h * 85 / 100, h), top = blackShare(shrunk, w, 0, h * 15 / 100);
            check(bottom > 0.99, "the bottom rows are left to the banner, yet " + String.format("%.1f%%", bottom * 100)
                    + " of them are black");
            check(top < 0.5, "the scene keeps the top of the screen, yet " + String.format("%.1f%%", top * 100)
                    + " of its top rows are black");
        }
    }

    /**
     * Keys outside the Basic Multilingual Plane or with a NUL reach the store as the same characters a script
     * writes: the store file holds their standard UTF-8, as Java itself encodes it.
     */
    private static void storedKeysAreStandardUtf8(String dataDir) {
        String[][] stores = {{"Snow\uD83D\uDE00man", "0.25", "float"}, {"nul\u0000key", "true", "bool"},
                {"Gr\u00FC\u00DFe \u20AC", "false", "bool"}};
        for (String[] s : stores) PavreloNative.nativeStoreValue(s[0], s[1]);
        frames(1);
        byte[] file;
        try {
            file = Files.readAllBytes(Path.of(dataDir, "UserDefaults.store"));
        } catch (IOException e) {
            check(false, "the store cannot be read: " + e);
            return;
        }
        for (String[] s : stores) {
            byte[] record = (s[0] + "\t" + s[2] + "\t" + s[1] + "\n").getBytes(StandardCharsets.UTF_8);
            check(indexOf(file, record) >= 0, "the store holds the key " + s[0].codePoints().boxed().toList()
                    + " as its standard UTF-8");
        }
    }

    private static int indexOf(byte[] haystack, byte[] needle) {
        outer:
        for (int i = 0; i + needle.length <= haystack.length; i++) {
            for (int j = 0; j < needle.length; j++)
                if (haystack[i + j] != needle[j]) continue outer;
            return i;
        }
        return -1;
    }

    /** Share of the pixels of rows y0 (inclusive) to y1 (top row 0) that are black. */
    private static double blackShare(byte[] rgba, int width, int y0, int y1) {
        long black = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < width; x++) {
                int i = (y * width + x) * 4;
                if ((rgba[i] & 255) < 8 && (rgba[i + 1] & 255) < 8 && (rgba[i + 2] & 255) < 8) black++;
            }
        return (double) black / ((long) width * (y1 - y0));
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

    /** The sound class lacks pauseMusic and resumeMusic: those are skipped, every other call is made. */
    private static void partialSound(String[] args) {
        launchAndTapPlay(args);
        PavreloAudio.clear();
        PavreloNative.nativePause();
        frames(2);
        PavreloNative.nativeResume();
        frames(2);
        List<String> sound = List.of("music_volume:0.0", "effects_volume:0.0", "music_volume:10.0",
                "effects_volume:10.0");
        check(PavreloAudio.snapshot().equals(sound), "without pauseMusic and resumeMusic: sound calls "
                + PavreloAudio.snapshot() + ", expected " + sound);
        check(PavreloNative.nativeRunningScene().equals("HelloWorld"), "pause and resume keep the scene");
    }

    // --- replay: the headless player's script on the JVM, compared with that run ---

    /** Per-channel difference above which a pixel counts as different (edges may be sampled apart). */
    private static final int TOLERANCE = 24;
    /**
     * Share of the pixels that may differ so: the outlines of scaled pictures, sampled linearly here and to
     * the nearest texel by the software renderer of headless pictures.
     */
    private static final double MAX_DIFFERING = 0.03;
    /** Mean difference a channel may have over the whole picture. */
    private static final double MAX_MEAN_DIFFERENCE = 2.0;

    private static void replay(String[] args) throws IOException {
        load(args);
        Path reference = Path.of(System.getProperty("pavrelo.reference"));
        List<String> script = Files.readAllLines(Path.of(System.getProperty("pavrelo.script")));
        PavreloNative.nativeSetSeed(Long.parseLong(System.getProperty("pavrelo.seed")));
        if (!args[1].isEmpty()) PavreloNative.nativeAddAssetPath(args[1]);
        PavreloNative.nativeSetDataDir(args[2]);
        // The headless player launches before its first frame; here the launch runs in a frame of its own.
        PavreloNative.nativeInit(WIDTH, HEIGHT);
        PavreloNative.nativeFrame(FRAME);

        // The player's timing: commands run until a wait; a screenshot shows the frame once it ran.
        long frame = 0, resumeAt = 1;
        double carry = 0.0;
        int next = 0, pictures = 0;
        boolean done = false;
        while (!done) {
            ++frame;
            List<String> shots = new ArrayList<>();
            if (frame >= resumeAt) {
                while (next < script.size()) {
                    String line = script.get(next++).replaceAll("#.*", "").trim();
                    if (line.isEmpty()) continue;
                    String[] w = line.split("\\s+");
                    switch (w[0]) {
                        case "wait": {
                            double exact = Double.parseDouble(w[1]) / FRAME + carry;
                            double whole = Math.max(0.0, Math.floor(exact + 0.5));
                            carry = exact - whole;
                            resumeAt = frame + (long) whole;
                            break;
                        }
                        case "tap":
                            PavreloNative.nativeTouchDown(0, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                            PavreloNative.nativeTouchUp(0, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                            break;
                        case "surface":
                            // The surface goes with every GL object; a new context is current for the next frame.
                            OffscreenGl.destroy();
                            check(OffscreenGl.create(Integer.parseInt(w[1]), Integer.parseInt(w[2])),
                                    "a new context after the surface went: " + OffscreenGl.lastError());
                            PavreloNative.nativeInit(Integer.parseInt(w[1]), Integer.parseInt(w[2]));
                            break;
                        case "screenshot":
                            shots.add(w[1]);
                            if (next < script.size()) resumeAt = frame + 1;
                            break;
                        case "quit":
                            done = true;
                            break;
                        default:
                            throw new IllegalArgumentException("the replay knows no script command " + w[0]);
                    }
                    if (done || frame < resumeAt) break;
                }
                if (next >= script.size()) done = true;
            }
            PavreloNative.nativeFrame(FRAME);
            for (String shot : shots) {
                comparePicture(shot, reference.resolve(shot).toFile());
                ++pictures;
            }
        }
        check(pictures > 0, "the script takes no screenshot");
        compareSound(reference.resolve("trace.jsonl"));
    }

    private static void comparePicture(String name, File expectedFile) throws IOException {
        byte[] got = OffscreenGl.readPixels();
        BufferedImage expected = ImageIO.read(expectedFile);
        if (got == null || expected == null) {
            check(false, name + ": no frame read back, or no headless picture at " + expectedFile);
            return;
        }
        if (expected.getWidth() != WIDTH || expected.getHeight() != HEIGHT) {
            check(false, name + ": the headless picture is " + expected.getWidth() + "x" + expected.getHeight());
            return;
        }
        long differing = 0, unlikeCorner = 0, total = 0;
        int maxDiff = 0;
        for (int y = 0; y < HEIGHT; y++)
            for (int x = 0; x < WIDTH; x++) {
                int i = (y * WIDTH + x) * 4;
                int rgb = expected.getRGB(x, y);
                int[] want = {(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255};
                int diff = 0;
                for (int k = 0; k < 3; k++) {
                    int d = Math.abs((got[i + k] & 255) - want[k]);
                    diff = Math.max(diff, d);
                    total += d;
                }
                maxDiff = Math.max(maxDiff, diff);
                if (diff > TOLERANCE) differing++;
                for (int k = 0; k < 3; k++)
                    if (Math.abs((got[i + k] & 255) - (got[k] & 255)) > TOLERANCE) {
                        unlikeCorner++;
                        break;
                    }
            }
        double share = (double) differing / (WIDTH * HEIGHT);
        double mean = (double) total / (3.0 * WIDTH * HEIGHT);
        System.out.printf("%s: %.4f%% of the pixels differ by more than %d, mean difference %.3f, largest %d%n", name,
                share * 100, TOLERANCE, mean, maxDiff);
        check(mean <= MAX_MEAN_DIFFERENCE, name + ": the mean difference from the headless picture is " + mean);
        if (share > MAX_DIFFERING) {
            // The frame is kept beside the headless picture, to be looked at.
            BufferedImage frame = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
            for (int y = 0; y < HEIGHT; y++)
                for (int x = 0; x < WIDTH; x++) {
                    int i = (y * WIDTH + x) * 4;
                    frame.setRGB(x, y, ((got[i] & 255) << 16) | ((got[i + 1] & 255) << 8) | (got[i + 2] & 255));
                }
            File kept = new File(expectedFile.getParentFile(), "jvm-" + name);
            ImageIO.write(frame, "png", kept);
            check(false, name + ": " + String.format("%.2f%%", share * 100)
                    + " of the pixels differ from the headless picture by more than " + TOLERANCE + " (frame: " + kept + ")");
        }
        check(unlikeCorner > WIDTH * HEIGHT / 10, name + ": the frame is blank (one colour nearly everywhere)");
    }

    private static final Pattern EV = Pattern.compile("\"ev\":\"([a-z_]+)\"");

    private static String field(String line, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":(\"((?:[^\"\\\\]|\\\\.)*)\"|[^,}]+)").matcher(line);
        if (!m.find()) return "";
        return m.group(2) != null ? m.group(2) : m.group(1);
    }

    /** The headless trace's music and effect calls, written as the Java sound class records them. */
    private static List<String> traceSound(Path trace) throws IOException {
        List<String> out = new ArrayList<>();
        for (String line : Files.readAllLines(trace)) {
            Matcher m = EV.matcher(line);
            if (!m.find()) continue;
            switch (m.group(1)) {
                case "music": out.add("music:" + field(line, "file") + ":" + field(line, "loop")); break;
                case "stop_music": out.add("stop_music"); break;
                case "music_volume": out.add("music_volume:" + Float.parseFloat(field(line, "v"))); break;
                case "effect":
                    out.add("effect:" + field(line, "id") + ":" + field(line, "file") + ":" + field(line, "loop"));
                    break;
                case "stop_effect": out.add("stop_effect:" + field(line, "id")); break;
                case "stop_all_effects": out.add("stop_all_effects"); break;
                case "effects_volume": out.add("effects_volume:" + Float.parseFloat(field(line, "v"))); break;
                default: break;
            }
        }
        return out;
    }

    private static void compareSound(Path trace) throws IOException {
        List<String> expected = traceSound(trace);
        List<String> got = PavreloAudio.snapshot();
        check(!expected.isEmpty(), "the headless run played no sound: the comparison would be empty");
        check(got.equals(expected), "sound calls " + got + ", expected as in the headless run " + expected);
        // Each file is in the pack, in a format the desktop JVM plays.
        for (String path : PavreloAudio.paths()) {
            try {
                AudioSystem.getAudioFileFormat(new File(path));
            } catch (UnsupportedAudioFileException | IOException e) {
                check(false, "sound file \"" + path + "\" cannot be read by javax.sound.sampled: " + e);
            }
        }
        check(!PavreloAudio.paths().isEmpty(), "no sound file was asked for");
    }

    public static void main(String[] args) {
        if (args.length != 5) {
            System.err.println("usage: JniTestHost LIBRARY ASSET_DIR DATA_DIR TRACKING_ID full|missing|partial_sound|replay");
            System.exit(2);
        }
        try {
            if (args[4].equals("missing")) missing(args);
            else if (args[4].equals("replay")) replay(args);
            else if (args[4].equals("partial_sound")) partialSound(args);
            else full(args);
        } catch (Throwable t) {
            failures.add("a Java exception escaped the game: " + t);
        }
        for (String f : failures) System.err.println("FAIL: " + f);
        System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " check(s) failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
