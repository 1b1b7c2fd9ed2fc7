/*
 * Finds which draws of a frame need not be drawn, and which parts of the others remain visible.
 * findHidden walks the draws from last to first, so that its list of opaque covers holds only
 * areas painted later than the draw being tested. A draw held by one cover is hidden; one partly
 * covered may get a Cuts list, its largest overlaps first. partsAround takes such a list and asks
 * partsOutside for the rectangles left over, giving up cuts from the list's end until they fit.
 * Nothing is kept between calls.
 */
#include "engine/core/occlusion.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// Shared edges count as inside, so two equal rectangles hold each other.
bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// Written as a negated test so that a NaN size counts as empty, like a zero or negative one.
bool empty(const Rect& r) { return !(r.size.width > 0.0f && r.size.height > 0.0f); }
float area(const Rect& r) { return empty(r) ? 0.0f : r.size.width * r.size.height; }

// The overlap of two rectangles; empty when they do not overlap.
Rect overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that only touch along an edge (x1 == x0) do not overlap.
    if (!(x1 > x0 && y1 > y0)) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace

// Example: whole 0..10 by 0..10 with one cut at x 4..6, y 3..7 gives the edges 0, 3, 7, 10 and
// four parts: a full-width band, the runs 0..4 and 6..10 beside the cut, and another full-width
// band.
int partsOutside(const Rect& whole, std::span<const Rect> cuts, Rect* parts, int maxParts) {
    if (empty(whole)) return 0;
    Rect inside[kMaxCuts];
    int n = 0;
    for (const Rect& c : cuts) {
        const Rect o = overlap(whole, c);
        // Clipping keeps every edge within whole. Cuts past kMaxCuts are ignored, which only
        // leaves more to draw.
        if (!empty(o) && n < kMaxCuts) inside[n++] = o;
    }
    // The bands' edges: the whole's and the cuts' tops and bottoms, in order.
    float edges[2 * kMaxCuts + 2];
    int e = 0;
    edges[e++] = whole.minY();
    edges[e++] = whole.maxY();
    for (int k = 0; k < n; ++k) {
        edges[e++] = inside[k].minY();
        edges[e++] = inside[k].maxY();
    }
    std::sort(edges, edges + e);
    // Without repeated edges no band has zero height.
    e = static_cast<int>(std::unique(edges, edges + e) - edges);
    // The parts that end at the current band's top, by index, for the band above to join.
    int below[kMaxCutParts], belowCount = 0, open[kMaxCutParts], openCount = 0;
    int count = 0;
    for (int b = 0; b + 1 < e; ++b) {
        const float y0 = edges[b], y1 = edges[b + 1];
        // The cuts across this band, left to right.
        std::pair<float, float> spans[kMaxCuts];
        int s = 0;
        // Each cut's own top and bottom are among the edges, so it crosses a band fully or not at
        // all.
        for (int k = 0; k < n; ++k)
            if (inside[k].minY() <= y0 && inside[k].maxY() >= y1) spans[s++] = {inside[k].minX(), inside[k].maxX()};
        for (int k = 1; k < s; ++k)  // a few: in order by insertion
            for (int j = k; j > 0 && spans[j] < spans[j - 1]; --j) std::swap(spans[j], spans[j - 1]);
        openCount = 0;
        const auto add = [&](float x0, float x1) {
            // An empty run is no failure: it arises where cuts overlap or reach a side of whole.
            if (!(x1 > x0)) return true;
            if (openCount == kMaxCutParts) return false;
            for (int j = 0; j < belowCount; ++j) {
                Rect& p = parts[below[j]];
                // The compare is exact; edges that differ by rounding only cost the run a part of
                // its own.
                if (p.minX() == x0 && p.maxX() == x1 && p.maxY() == y0) {
                    p.size.height = y1 - p.minY();
                    open[openCount++] = below[j];
                    return true;
                }
            }
            if (count == maxParts) return false;
            parts[count] = {{x0, y0}, {x1 - x0, y1 - y0}};
            open[openCount++] = count++;
            return true;
        };
        float x = whole.minX();
        bool fits = true;
        for (int k = 0; k < s && fits; ++k) {
            fits = add(x, spans[k].first);
            // max keeps x from stepping back when a cut ends inside an earlier one: after 0..8, a
            // cut 2..5 leaves x at 8.
            x = std::max(x, spans[k].second);
        }
        if (!fits || !add(x, whole.maxX())) return -1;
        // Replaced only once the band is finished, since add still searches below while it fills
        // open.
        std::copy(open, open + openCount, below);
        belowCount = openCount;
    }
    return count;
}

int partsAround(const Rect& whole, const Cuts& cuts, Rect* parts, int maxParts) {
    for (int n = cuts.count; n > 0; --n) {
        const int count = partsOutside(whole, cuts.view().first(static_cast<std::size_t>(n)), parts, maxParts);
        // Zero is an answer too: the cuts together cover whole. Only -1 leads to another try with
        // one cut fewer.
        if (count >= 0) return count;
    }
    if (empty(whole) || maxParts < 1) return 0;
    parts[0] = whole;
    return 1;
}

void findHidden(std::span<const DrawExtent> draws, std::vector<char>& hidden, std::vector<Cuts>* cuts) {
    hidden.assign(draws.size(), 0);
    if (cuts) cuts->assign(draws.size(), Cuts{});
    std::array<Rect, kMaxCovers> covers;
    int count = 0;
    const auto addCover = [&](const Rect& covered) {
        // Covers inside the new one hide nothing more; the smallest gives way when all places are taken.
        for (int k = 0; k < count; ++k)
            if (holds(covers[static_cast<std::size_t>(k)], covered)) return;
        // Compacts in place; w never passes k, so no cover is overwritten before it is read.
        int w = 0;
        for (int k = 0; k < count; ++k)
            if (!holds(covered, covers[static_cast<std::size_t>(k)])) covers[static_cast<std::size_t>(w++)] = covers[static_cast<std::size_t>(k)];
        count = w;
        if (count < kMaxCovers) {
            covers[static_cast<std::size_t>(count++)] = covered;
            return;
        }
        // All places are filled here, so searching the whole array meets no unused entry.
        auto smallest = std::min_element(covers.begin(), covers.end(), [](const Rect& a, const Rect& b) { return area(a) < area(b); });
        if (area(*smallest) < area(covered)) *smallest = covered;
    };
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
            // The largest overlaps that pay for their parts, largest first.
            Cuts& c = (*cuts)[i];
            // Above 256000 touched pixels the share decides (1000 x 1000 needs 4000); below that,
            // the fixed 1024 does.
            const float least = std::max(kMinCutPixels, kMinEachCutShare * area(d.touched));
            for (int k = 0; k < count; ++k) {
                const Rect o = overlap(covers[static_cast<std::size_t>(k)], d.touched);
                const float a = area(o);
                if (a < least) continue;
                int at = c.count;
                while (at > 0 && area(c.rect[at - 1]) < a) --at;
                if (at >= kMaxCuts) continue;
                // With a full list the shift drops the last, smallest overlap.
                const int last = std::min(c.count, kMaxCuts - 1);
                for (int j = last; j > at; --j) c.rect[j] = c.rect[j - 1];
                c.rect[at] = o;
                c.count = std::min(c.count + 1, kMaxCuts);
            }
            float total = 0.0f;
            // Pixels under two overlapping cuts count twice, so this total may exceed the area
            // really hidden.
            for (int k = 0; k < c.count; ++k) total += area(c.rect[k]);
            if (total < kMinCutShare * area(d.touched)) c = {};
        }
        // Added after the tests above, so a draw is never hidden or cut by its own covers.
        for (const Rect& covered : d.covered)
            if (!empty(covered)) addCover(covered);
    }
}

}  // namespace engine
