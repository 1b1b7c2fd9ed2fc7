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

struct DrawExtent {
    Rect touched;  // every pixel the draw may change; none when it is empty
    Rect covered;  // pixels it paints opaque whatever lay below; none when it is empty
};

// Most opaque areas held while the frame is walked back: the largest ones, which hide the most.
inline constexpr int kMaxCovers = 8;
// The least share of a draw's pixels a later cover must hide for the draw to be cut around it.
inline constexpr float kMinCutShare = 0.1f;

// Sets hidden[i] (resized to the draws) for each draw that changes no pixel or that one later draw covers.
// With `cuts`, also sets cuts[i], for a draw not hidden, to the pixels of it that the later cover hiding
// most of it paints (when that is at least kMinCutShare of its pixels; else empty): a renderer that can
// draw a picture in parts may leave those out.
void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden, std::vector<Rect>* cuts = nullptr);

// The parts of `whole` outside `cut`: the bands above and below it across the whole width, and those left
// and right of it between them; written to `parts`, their number returned (none empty). With `cut` inside
// `whole` at whole pixels, every pixel of `whole` outside `cut` lies in exactly one part.
int partsOutside(const Rect& whole, const Rect& cut, Rect parts[4]);

}  // namespace engine
