/*
 * Builds sounds as lists of float samples and stores them as WAV files. tone() and silence()
 * create samples, mix(), the filters, gain() and makeLoop() change them in place, and writeWav()
 * turns the result into 16-bit values. Levels may pass 1 while sounds are being added up;
 * normalise() brings the peak to a chosen level, and writeWav() clips whatever is still too loud.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

void put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

Samples silence(double seconds) { return Samples(samplesFor(seconds), 0.0f); }

Samples tone(double seconds, const std::function<double(double)>& freq,
             const std::function<double(double)>& env, const std::function<double(double)>& wave) {
    Samples out(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        out[i] = static_cast<float>(wave(phase) * env(t));
        // Adding up the phase, rather than computing it from t, keeps the wave unbroken when freq
        // changes. At 441 Hz each step adds 0.02, so a cycle takes 50 samples.
        phase += freq(t) / kSampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

double sine(double p) { return std::sin(2 * kPi * p); }
double square(double p) { return p < 0.5 ? 0.7 : -0.7; }
double saw(double p) { return 2 * p - 1; }
double triangle(double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; }

std::function<double(double)> pluck(double attack, double decay) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

std::function<double(double)> gate(double length, double attack, double release) {
    return [=](double t) {
        if (t < attack) return t / attack;
        if (t > length - release) return std::max(0.0, (length - t) / release);
        return 1.0;
    };
}

void mix(Samples& a, const Samples& b, double at, double g) {
    // A negative start counts as 0. At 0.1 s, `start` is 2205.
    size_t start = static_cast<size_t>(std::max(0, samplesFor(at)));
    if (a.size() < start + b.size()) a.resize(start + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) a[start + i] += static_cast<float>(b[i] * g);
}

void gain(Samples& a, double g) {
    for (float& v : a) v = static_cast<float>(v * g);
}

void lowPass(Samples& a, double cutoff) {
    double rc = 1.0 / (2 * kPi * cutoff), dt = 1.0 / kSampleRate, k = dt / (rc + dt);
    double y = 0;
    for (float& v : a) {
        y += k * (v - y);
        v = static_cast<float>(y);
    }
}

void highPass(Samples& a, double cutoff) {
    double rc = 1.0 / (2 * kPi * cutoff), dt = 1.0 / kSampleRate, k = rc / (rc + dt);
    double prevIn = 0, y = 0;
    for (float& v : a) {
        y = k * (y + v - prevIn);
        // The input must be saved before v is overwritten with the output, as the next step needs
        // the unfiltered value.
        prevIn = v;
        v = static_cast<float>(y);
    }
}

void makeLoop(Samples& a, double seconds) {
    // At most half the samples are faded, so head and tail cannot overlap. With 10 samples and n =
    // 2, a[0] becomes the old a[8], which is what followed a[7], the new last sample.
    size_t n = std::min(a.size() / 2, static_cast<size_t>(samplesFor(seconds)));
    if (n == 0) return;
    size_t keep = a.size() - n;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        a[i] = static_cast<float>(a[i] * t + a[keep + i] * (1 - t));
    }
    a.resize(keep);
}

void normalise(Samples& a, double peak) {
    float m = 0;
    for (float v : a) m = std::max(m, std::fabs(v));
    // Silence is left alone, as it has no peak to divide by.
    if (m > 0) gain(a, peak / m);
}

bool writeWav(const std::filesystem::path& file, const Samples& s) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // 36 is the header after this field: 4 bytes of "WAVE", 24 of the format chunk and 8 heading
    // the data chunk.
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kSampleRate);
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (float v : s) {
        // Clamping first keeps a loud sample from wrapping round to the opposite sign; 1.0 becomes
        // 32767 and -1.0 becomes -32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return std::fclose(f) == 0;
}

}  // namespace art
