#pragma once
// Which of one frame's draws later opaque draws hide whole. Each draw states, in output pixels, what it may
// change and what it surely paints opaque whatever lay below (draw_savings.h). A draw whose changed pixels
// all lie under the opaque pixels of one draw after it leaves no trace in the frame, so it is left out;
// the draws between them do not matter, since whatever they make of those pixels is painted over too.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DrawExtent {
    Rect touched;  // every pixel the draw may change; none when it is empty
    Rect covered;  // pixels it paints opaque whatever lay below; none when it is empty
};

// Most opaque areas held while the frame is walked back: the largest ones, which hide the most.
inline constexpr int kMaxCovers = 8;

// Sets hidden[i] (resized to the draws) for each draw that changes no pixel or that one later draw covers.
void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden);

}  // namespace engine
