#pragma once
// Which of one frame's draws later opaque draws hide whole. Each draw states, in output pixels, what it may
// change and what it surely paints opaque whatever lay below (draw_savings.h). A draw whose changed pixels
// all lie under the opaque pixels of one draw after it leaves no trace in the frame, so it is left out;
// the draws between them do not matter, since whatever they make of those pixels is painted over too.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What a renderer's drawing savings did since its frame began, for benchmarks and tests: draws sent to the
// target, draws left out, and the pixels the draws sent cover (their quads' boxes on the design area).
struct DrawCounts {
    long drawn = 0, leftOut = 0;
    double pixels = 0.0;
};

// Most opaque areas one draw states: a picture's large opaque rectangle and its opaque parts.
inline constexpr int kMaxDrawCovers = 33;

struct DrawExtent {
    Rect touched;                    // every pixel the draw may change; none when it is empty
    Rect covered[kMaxDrawCovers]{};  // pixels it paints opaque whatever lay below; empty ones stand for none
};

// Most opaque areas held while the frame is walked back: the largest ones, which hide the most.
inline constexpr int kMaxCovers = 32;
// The least share of a draw's pixels that later covers must hide for the draw to be cut around them, and
// the least share and fewest pixels each of them must hide: each cut costs a few more quads.
inline constexpr float kMinCutShare = 0.1f;
inline constexpr float kMinEachCutShare = 0.004f;
inline constexpr float kMinCutPixels = 1024.0f;
// Most covers a draw is cut around, and most parts it is drawn in.
inline constexpr int kMaxCuts = 16;
inline constexpr int kMaxCutParts = 64;

// The pixels of a draw that later covers paint, the largest first (they may overlap).
struct Cuts {
    Rect rect[kMaxCuts]{};
    int count = 0;

    std::span<const Rect> view() const { return {rect, static_cast<std::size_t>(count)}; }
};

// Sets hidden[i] (resized to the draws) for each draw that changes no pixel or that one later draw covers.
// With `cuts`, also sets cuts[i], for a draw not hidden, to the pixels of it that later covers paint (the
// largest kMaxCuts, each at least kMinEachCutShare of its pixels and kMinCutPixels, together at least
// kMinCutShare; else none): a renderer that can draw a picture in parts may leave those out.
void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden, std::vector<Cuts>* cuts = nullptr);

// The parts of `whole` outside every one of `cuts`: bands across it between the cuts' top and bottom
// edges, each cut into the runs between the cuts that span it, a run joined to the one below it when they
// line up; written to `parts`, their number returned (none empty), or -1 when more than `maxParts` would be
// needed. With the cuts' edges inside `whole` at whole pixels, every pixel of `whole` outside the cuts lies
// in exactly one part.
int partsOutside(const Rect& whole, std::span<const Rect> cuts, Rect* parts, int maxParts);

// The parts of `whole` outside as many of `cuts` (largest first) as leave it in at most `maxParts` parts:
// the smallest cuts are given up until the parts fit, down to `whole` itself. Their number is returned.
int partsAround(const Rect& whole, const Cuts& cuts, Rect* parts, int maxParts);

}  // namespace engine
