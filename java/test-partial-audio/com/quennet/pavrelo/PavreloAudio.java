package com.quennet.pavrelo;

import java.util.ArrayList;
import java.util.List;

/** A sound class that lacks pauseMusic and resumeMusic: the game must skip them and make the other calls. */
public final class PavreloAudio {
    private static final List<String> calls = new ArrayList<>();

    private PavreloAudio() {}

    public static synchronized void playMusic(String name, String path, boolean loop) {
        calls.add("music:" + name + ":" + loop);
    }
    public static synchronized void stopMusic() { calls.add("stop_music"); }
    public static synchronized void setMusicVolume(float volume) { calls.add("music_volume:" + volume); }
    public static synchronized void playEffect(int id, String name, String path, boolean loop) {
        calls.add("effect:" + id + ":" + name + ":" + loop);
    }
    public static synchronized void stopEffect(int id) { calls.add("stop_effect:" + id); }
    public static synchronized void stopAllEffects() { calls.add("stop_all_effects"); }
    public static synchronized void setEffectsVolume(float volume) { calls.add("effects_volume:" + volume); }

    public static synchronized List<String> snapshot() { return new ArrayList<>(calls); }
    public static synchronized void clear() { calls.clear(); }
}
