#include "engine/core/occlusion.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

bool empty(const Rect& r) { return !(r.size.width > 0.0f && r.size.height > 0.0f); }
float area(const Rect& r) { return empty(r) ? 0.0f : r.size.width * r.size.height; }

// The overlap of two rectangles; empty when they do not overlap.
Rect overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (!(x1 > x0 && y1 > y0)) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace

int partsOutside(const Rect& whole, const Rect& cut, Rect parts[4]) {
    const Rect c = overlap(whole, cut);
    if (empty(c)) {
        parts[0] = whole;
        return empty(whole) ? 0 : 1;
    }
    int n = 0;
    const auto add = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) parts[n++] = {{x0, y0}, {x1 - x0, y1 - y0}};
    };
    add(whole.minX(), whole.minY(), whole.maxX(), c.minY());
    add(whole.minX(), c.maxY(), whole.maxX(), whole.maxY());
    add(whole.minX(), c.minY(), c.minX(), c.maxY());
    add(c.maxX(), c.minY(), whole.maxX(), c.maxY());
    return n;
}

void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden, std::vector<Rect>* cuts) {
    hidden.assign(draws.size(), 0);
    if (cuts) cuts->assign(draws.size(), Rect{});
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
        if (cuts) {
            Rect best;
            for (int k = 0; k < count; ++k) {
                const Rect o = overlap(covers[static_cast<std::size_t>(k)], d.touched);
                if (area(o) > area(best)) best = o;
            }
            if (area(best) >= kMinCutShare * area(d.touched)) (*cuts)[i] = best;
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
