#include "engine/core/occlusion.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

float area(const Rect& r) { return r.size.width * r.size.height; }
bool empty(const Rect& r) { return !(r.size.width > 0.0f && r.size.height > 0.0f); }

}  // namespace

void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden) {
    hidden.assign(draws.size(), 0);
    std::array<Rect, kMaxCovers> covers;
    int count = 0;
    for (std::size_t i = draws.size(); i-- > 0;) {
        const DrawExtent& d = draws[i];
        if (empty(d.touched)) {
            hidden[i] = 1;
            continue;
        }
        bool under = false;
        for (int k = 0; k < count && !under; ++k) under = holds(covers[static_cast<std::size_t>(k)], d.touched);
        if (under) {
            hidden[i] = 1;
            continue;  // what it covers lies under the later cover too
        }
        if (empty(d.covered)) continue;
        // Covers inside the new one hide nothing more; the smallest gives way when all places are taken.
        bool held = false;
        for (int k = 0; k < count && !held; ++k) held = holds(covers[static_cast<std::size_t>(k)], d.covered);
        if (held) continue;
        int w = 0;
        for (int k = 0; k < count; ++k)
            if (!holds(d.covered, covers[static_cast<std::size_t>(k)])) covers[static_cast<std::size_t>(w++)] = covers[static_cast<std::size_t>(k)];
        count = w;
        if (count < kMaxCovers) {
            covers[static_cast<std::size_t>(count++)] = d.covered;
            continue;
        }
        auto smallest = std::min_element(covers.begin(), covers.end(), [](const Rect& a, const Rect& b) { return area(a) < area(b); });
        if (area(*smallest) < area(d.covered)) *smallest = d.covered;
    }
}

}  // namespace engine
