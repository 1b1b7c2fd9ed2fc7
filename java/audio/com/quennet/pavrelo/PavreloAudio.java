package com.quennet.pavrelo;

import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.FloatControl;
import javax.sound.sampled.LineEvent;

/**
 * The game's sound on the desktop JVM: music and effects through javax.sound.sampled when the machine has
 * a sound device, and every call recorded in order either way (without a device, or with the system
 * property "pavrelo.audio.silent" set to true, the calls are only recorded). On a device this class plays
 * through the platform's media player (music) and sound pool (effects) instead.
 *
 * The game calls these static methods from its frame thread. Files come as the game names them and as
 * their path in the app's files ("" when the file is missing). Volumes are 0..1; above 1 is full volume.
 */
public final class PavreloAudio {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> paths = new ArrayList<>();
    private static final Map<Integer, Clip> effects = new HashMap<>();
    private static Clip music;
    private static boolean musicLoops;
    private static float musicVolume = 1.0f;
    private static float effectsVolume = 1.0f;
    private static Boolean device;

    private PavreloAudio() {}

    public static synchronized void playMusic(String name, String path, boolean loop) {
        calls.add("music:" + name + ":" + loop);
        paths.add(path);
        closeMusic();
        musicLoops = loop;
        music = open(path);
        if (music == null) return;
        gain(music, musicVolume);
        if (loop) music.loop(Clip.LOOP_CONTINUOUSLY);
        else music.start();
    }

    public static synchronized void stopMusic() {
        calls.add("stop_music");
        closeMusic();
    }

    public static synchronized void pauseMusic() {
        calls.add("pause_music");
        if (music != null) music.stop();
    }

    public static synchronized void resumeMusic() {
        calls.add("resume_music");
        if (music == null || music.isRunning()) return;
        if (musicLoops) music.loop(Clip.LOOP_CONTINUOUSLY);
        else if (music.getFramePosition() < music.getFrameLength()) music.start();
    }

    public static synchronized void setMusicVolume(float volume) {
        calls.add("music_volume:" + volume);
        musicVolume = clamp(volume);
        if (music != null) gain(music, musicVolume);
    }

    public static synchronized void playEffect(int id, String name, String path, boolean loop) {
        calls.add("effect:" + id + ":" + name + ":" + loop);
        paths.add(path);
        Clip clip = open(path);
        if (clip == null) return;
        gain(clip, effectsVolume);
        effects.put(id, clip);
        if (!loop) {
            clip.addLineListener(event -> {
                if (event.getType() == LineEvent.Type.STOP) finished(id, clip);
            });
        }
        if (loop) clip.loop(Clip.LOOP_CONTINUOUSLY);
        else clip.start();
    }

    public static synchronized void stopEffect(int id) {
        calls.add("stop_effect:" + id);
        Clip clip = effects.remove(id);
        if (clip != null) clip.close();
    }

    public static synchronized void stopAllEffects() {
        calls.add("stop_all_effects");
        for (Clip clip : effects.values()) clip.close();
        effects.clear();
    }

    public static synchronized void setEffectsVolume(float volume) {
        calls.add("effects_volume:" + volume);
        effectsVolume = clamp(volume);
        for (Clip clip : effects.values()) gain(clip, effectsVolume);
    }

    /** The calls so far, in order: "music:NAME:LOOP", "effect:ID:NAME:LOOP", "music_volume:V", ... */
    public static synchronized List<String> snapshot() {
        return new ArrayList<>(calls);
    }

    /** The paths of the files asked for, in order ("" for a missing file). */
    public static synchronized List<String> paths() {
        return new ArrayList<>(paths);
    }

    public static synchronized void clear() {
        calls.clear();
        paths.clear();
    }

    /** Whether sound is really played (a device exists and silence was not asked for). */
    public static synchronized boolean playing() {
        if (device == null) {
            device = !Boolean.getBoolean("pavrelo.audio.silent") && hasDevice();
        }
        return device;
    }

    private static boolean hasDevice() {
        try {
            Clip probe = AudioSystem.getClip();
            probe.close();
            return true;
        } catch (Exception | LinkageError e) {
            return false;
        }
    }

    private static synchronized void finished(int id, Clip clip) {
        if (effects.get(id) == clip) effects.remove(id);
        clip.close();
    }

    private static void closeMusic() {
        if (music != null) music.close();
        music = null;
    }

    /** The file opened as a clip; null when nothing is played (no device, no file, a format it cannot read). */
    private static Clip open(String path) {
        if (path.isEmpty() || !playing()) return null;
        try (AudioInputStream in = AudioSystem.getAudioInputStream(new File(path))) {
            Clip clip = AudioSystem.getClip();
            clip.open(in);
            return clip;
        } catch (Exception e) {
            System.err.println("PavreloAudio: cannot play " + path + ": " + e);
            return null;
        }
    }

    private static float clamp(float v) {
        if (Float.isNaN(v) || v < 0.0f) return 0.0f;
        return Math.min(v, 1.0f);
    }

    private static void gain(Clip clip, float volume) {
        if (!clip.isControlSupported(FloatControl.Type.MASTER_GAIN)) return;
        FloatControl control = (FloatControl) clip.getControl(FloatControl.Type.MASTER_GAIN);
        float db = volume <= 0.0f ? control.getMinimum() : (float) (20.0 * Math.log10(volume));
        control.setValue(Math.max(control.getMinimum(), Math.min(control.getMaximum(), db)));
    }
}
