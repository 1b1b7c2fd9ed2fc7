// Every sound effect the game names, synthesised, and the looping title tune. Files are written as
// <stem>.wav; the engine's lookup maps the .mp3 and .m4a names to them.

#include <cmath>

#include "common.h"

namespace art {
namespace {

// The rates of the brushes', the saver's and the drill's wobbles were tuned against pi cut to five places;
// they keep it so that those sounds keep their samples.
constexpr double kPi5 = 3.14159;

using Fn = std::function<double(double)>;
Fn constant(double v) { return [v](double) { return v; }; }
Fn slide(double from, double to, double seconds) {
    return [=](double t) { return from + (to - from) * std::min(1.0, t / seconds); };
}

// A bell-like note: a few harmonics with a plucked envelope.
Samples bell(double freq, double seconds, double decay) {
    Samples s = tone(seconds, constant(freq), pluck(0.005, decay), sine);
    mix(s, tone(seconds, constant(freq * 2), pluck(0.003, decay * 0.5), sine), 0, 0.3);
    mix(s, tone(seconds, constant(freq * 3), pluck(0.002, decay * 0.3), sine), 0, 0.12);
    return s;
}

Samples noise(double seconds, unsigned seed, const Fn& env) {
    Noise n(seed);
    Samples s(samplesFor(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(n.next() * env(static_cast<double>(i) / kSampleRate));
    return s;
}

Samples click(double freq, double seconds) {
    Samples s = tone(seconds, slide(freq * 1.4, freq, seconds * 0.5), pluck(0.002, seconds / 4), sine);
    normalise(s, 0.7);
    return s;
}

// A vowel-ish voice: a sawtooth through a low-pass, with a pitch contour.
Samples voice(double seconds, const Fn& pitch, double cutoff) {
    Samples s = tone(seconds, pitch, gate(seconds, 0.03, 0.12), saw);
    lowPass(s, cutoff);
    lowPass(s, cutoff * 1.5);
    normalise(s, 0.8);
    return s;
}

// A loop of filtered noise whose loudness follows `rhythm` (a period in seconds and a shape).
Samples noiseLoop(double seconds, unsigned seed, double lo, double hi, const Fn& rhythm) {
    Samples s = noise(seconds + 0.1, seed, rhythm);
    highPass(s, lo);
    lowPass(s, hi);
    makeLoop(s, 0.1);
    normalise(s, 0.7);
    return s;
}

// The title tune: the chorus of "Jingle Bells" (J. L. Pierpont, 1857, public domain), bells over a bass,
// with sleigh-bell shakes on the off-beats. 64 beats at 150 per minute, so it loops on the bar.
Samples titleTune() {
    constexpr double beat = 60.0 / 150;
    enum : int { C = 0, D = 2, E = 4, F = 5, G = 7, HC = 12 };
    struct Note {
        int pitch;
        double beats;
    };
    const Note melody[] = {
        {E, 1}, {E, 1}, {E, 2}, {E, 1}, {E, 1}, {E, 2}, {E, 1}, {G, 1}, {C, 1.5}, {D, 0.5}, {E, 4},
        {F, 1}, {F, 1}, {F, 1.5}, {F, 0.5}, {F, 1}, {E, 1}, {E, 1}, {E, 0.5}, {E, 0.5},
        {E, 1}, {D, 1}, {D, 1}, {E, 1}, {D, 2}, {G, 2},
        {E, 1}, {E, 1}, {E, 2}, {E, 1}, {E, 1}, {E, 2}, {E, 1}, {G, 1}, {C, 1.5}, {D, 0.5}, {E, 4},
        {F, 1}, {F, 1}, {F, 1.5}, {F, 0.5}, {F, 1}, {E, 1}, {E, 1}, {E, 0.5}, {E, 0.5},
        {G, 1}, {G, 1}, {F, 1}, {D, 1}, {HC - 12, 4},
    };
    const int bass[] = {C, C, C, C, F, C, G, G, C, C, C, C, F, C, G, C};
    auto hz = [](int semis, int octave) { return 261.63 * std::pow(2.0, semis / 12.0 + (octave - 4)); };
    Samples out = silence(64 * beat);
    double t = 0;
    for (const Note& n : melody) {
        mix(out, bell(hz(n.pitch, 5), n.beats * beat + 0.3, 0.35), t, 0.35);
        t += n.beats * beat;
    }
    for (int bar = 0; bar < 16; ++bar) {
        for (int b : {0, 2}) {
            Samples s = tone(beat * 1.8, constant(hz(bass[bar], 3)), pluck(0.01, 0.4), triangle);
            mix(out, s, (bar * 4 + b) * beat, 0.35);
        }
        for (int b : {1, 3}) {
            Samples shake = noise(0.12, 900 + bar * 4 + b, pluck(0.002, 0.03));
            highPass(shake, 5000);
            mix(out, shake, (bar * 4 + b) * beat, 0.25);
        }
    }
    out.resize(samplesFor(64 * beat));
    normalise(out, 0.75);
    return out;
}

}  // namespace

void addSoundRecipes(Pack& pack) {
    pack.sound("Frostel.mp3", titleTune);
    pack.sound("BtnpressSound.mp3", [] { return click(1200, 0.06); });
    pack.sound("other button.mp3", [] { return click(800, 0.09); });
    pack.sound("Button_Sound].mp3", [] {
        // A pop: a quick falling blip.
        Samples s = tone(0.15, slide(900, 200, 0.12), pluck(0.002, 0.04), sine);
        normalise(s, 0.8);
        return s;
    });
    pack.sound("Patient_Selection.mp3", [] {
        Samples s;
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i) mix(s, bell(notes[i], 0.5, 0.25), i * 0.08, 0.4);
        normalise(s, 0.8);
        return s;
    });
    pack.sound("GoodJob.mp3", [] {
        Samples s;
        const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5};
        const double at[] = {0, 0.12, 0.24, 0.36, 0.6, 0.72};
        for (int i = 0; i < 6; ++i) mix(s, bell(notes[i], 0.9, 0.4), at[i], 0.4);
        for (int i = 0; i < 10; ++i) mix(s, bell(2000 + i * 180, 0.3, 0.08), 0.8 + i * 0.05, 0.12);
        normalise(s, 0.8);
        return s;
    });
    pack.sound("Stomuch_Remove.mp3", [] {
        Samples s;
        for (int i = 0; i < 5; ++i) mix(s, bell(1318.5 * std::pow(1.122, i), 0.35, 0.12), i * 0.05, 0.3);
        normalise(s, 0.8);
        return s;
    });
    pack.sound("Ouch.mp3", [] {
        // "Ouch": the pitch jumps up and slides down, like a child's cry.
        return voice(0.55, [](double t) { return t < 0.12 ? 330 + t / 0.12 * 220 : 550 - (t - 0.12) / 0.43 * 250; }, 1400);
    });
    pack.sound("Fever.mp3", [] {
        // A sniffly "uh-oh": two falling notes.
        Samples s = voice(0.3, constant(392), 900);
        mix(s, voice(0.45, slide(330, 290, 0.45), 800), 0.32);
        return s;
    });
    pack.sound("HeartBeat.mp3", [] {
        // Lub-dub at 70 per minute, two beats to the loop.
        Samples s = silence(60.0 / 70 * 2);
        for (int b = 0; b < 2; ++b) {
            double at = b * 60.0 / 70;
            mix(s, tone(0.15, slide(70, 45, 0.15), pluck(0.005, 0.04), sine), at, 0.9);
            mix(s, tone(0.12, slide(60, 40, 0.12), pluck(0.005, 0.03), sine), at + 0.22, 0.7);
        }
        normalise(s, 0.9);
        return s;
    });
    pack.sound("Electro_Shock.mp3", [] {
        Samples s = tone(0.6, [](double t) { return 90 + 30 * std::sin(t * 60); }, gate(0.6, 0.01, 0.2), square);
        mix(s, noise(0.6, 7, gate(0.6, 0.01, 0.3)), 0, 0.4);
        highPass(s, 200);
        normalise(s, 0.75);
        return s;
    });
    pack.sound("Crack_Plate_Drop.mp3", [] {
        Samples s = bell(2637, 0.4, 0.1);
        mix(s, bell(3520, 0.3, 0.06), 0.02, 0.5);
        normalise(s, 0.7);
        return s;
    });
    pack.sound("EyeDrops.mp3", [] {
        Samples s;
        for (int i = 0; i < 2; ++i) mix(s, tone(0.1, slide(600, 1500, 0.08), pluck(0.002, 0.03), sine), i * 0.14);
        normalise(s, 0.7);
        return s;
    });
    pack.sound("Bandaid.mp3", [] {
        Samples s = noise(0.25, 11, pluck(0.005, 0.06));
        lowPass(s, 1800);
        mix(s, click(500, 0.08), 0.15, 0.6);
        normalise(s, 0.7);
        return s;
    });
    pack.sound("Plaster.mp3", [] {
        Samples s = noise(0.2, 12, pluck(0.003, 0.05));
        lowPass(s, 1200);
        mix(s, bell(1046.5, 0.35, 0.12), 0.12, 0.5);
        normalise(s, 0.7);
        return s;
    });
    pack.sound("Medicine.mp3", [] {
        // A gulp.
        Samples s = tone(0.18, slide(400, 150, 0.18), pluck(0.01, 0.06), sine);
        mix(s, tone(0.18, slide(350, 120, 0.18), pluck(0.01, 0.06), sine), 0.2);
        normalise(s, 0.8);
        return s;
    });
    pack.sound("Injury_Remover.mp3", [] {
        return noiseLoop(1.2, 13, 800, 4000, [](double t) { return 0.4 + 0.6 * std::pow(std::sin(t * kPi5 * 2.5), 2); });
    });
    pack.sound("Tooth Brush.m4a", [] {
        return noiseLoop(1.6, 14, 1500, 7000, [](double t) { return 0.2 + 0.8 * std::pow(std::sin(t * kPi5 * 5), 2); });
    });
    pack.sound("Green_Brush.m4a", [] {
        return noiseLoop(1.5, 15, 1000, 5000, [](double t) { return 0.3 + 0.7 * std::pow(std::sin(t * kPi5 * 4), 2); });
    });
    pack.sound("Water_Shower.m4a", [] { return noiseLoop(1.5, 16, 2500, 9000, constant(1.0)); });
    pack.sound("Water Saver New.m4a", [] {
        Samples s = noiseLoop(1.5, 17, 100, 900, [](double t) { return 0.5 + 0.5 * std::sin(t * kPi5 * 12); });
        mix(s, tone(1.5, [](double t) { return 160 + 40 * std::sin(t * 20); }, constant(0.2), sine), 0);
        s.resize(samplesFor(1.5));
        return s;
    });
    pack.sound("geams cleaner.mp3", [] {
        // Fizzing bubbles.
        Samples s = silence(1.2);
        Noise n(18);
        for (int i = 0; i < 40; ++i) {
            double at = (n.next() + 1) / 2 * 1.1, f = 800 + (n.next() + 1) * 700;
            mix(s, tone(0.06, slide(f, f * 1.6, 0.06), pluck(0.002, 0.015), sine), at, 0.4);
        }
        s.resize(samplesFor(1.2));
        normalise(s, 0.7);
        return s;
    });
    pack.sound("drill1.m4a", [] {
        // The dentist's whine: a high buzz with a slight wobble, whole periods so it loops cleanly.
        Samples s = tone(1.0, [](double t) { return 1800 + 40 * std::sin(t * 2 * kPi5 * 6); }, constant(0.6), saw);
        lowPass(s, 4000);
        mix(s, tone(1.0, constant(900), constant(0.25), square), 0);
        normalise(s, 0.6);
        return s;
    });
    pack.sound("cutting teeth joiner machien.mp3", [] {
        Samples s = tone(1.2, [](double t) { return 220 + 20 * std::sin(t * 2 * kPi * 5); }, constant(0.6), square);
        lowPass(s, 1500);
        mix(s, noise(1.2, 19, constant(0.15)), 0);
        normalise(s, 0.6);
        return s;
    });
}

}  // namespace art
