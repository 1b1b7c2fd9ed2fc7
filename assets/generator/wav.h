#pragma once
// Sound synthesis for the pack: mono float samples at one rate, written as 16-bit PCM WAV.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "angles.h"

namespace art {

constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

// A seeded source so that the same recipe always gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    float next() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ % 20001) / 10000.0f - 1.0f;
    }

private:
    uint32_t s_;
};

int samplesFor(double seconds);
Samples silence(double seconds);
// A tone whose frequency follows freq(t) (t in seconds from its start), shaped by env(t) in 0..1.
// `wave` maps a phase 0..1 to -1..1.
Samples tone(double seconds, const std::function<double(double)>& freq,
             const std::function<double(double)>& env, const std::function<double(double)>& wave);
double sine(double phase);
double square(double phase);
double saw(double phase);
double triangle(double phase);
// Attack-decay envelope: linear rise over `attack` s, exponential fall with time constant `decay` s.
std::function<double(double)> pluck(double attack, double decay);
// Rises over `attack`, holds, falls over `release` before `length` ends.
std::function<double(double)> gate(double length, double attack, double release);

// Mixes `b` into `a` starting at `at` seconds, scaled by `gain`; grows `a` as needed.
void mix(Samples& a, const Samples& b, double at, double gain = 1.0);
void gain(Samples& a, double g);
// One-pole low-pass and high-pass filters (cut-off in Hz).
void lowPass(Samples& a, double cutoff);
void highPass(Samples& a, double cutoff);
// Makes the end flow into the start, for looping effects, by cross-fading the last `seconds`.
void makeLoop(Samples& a, double seconds);
// Scales so that the loudest sample is `peak`.
void normalise(Samples& a, double peak = 0.8);

bool writeWav(const std::filesystem::path& file, const Samples& s);

}  // namespace art
