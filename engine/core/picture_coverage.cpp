#include "engine/core/picture_coverage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Grows `bounds` to take in the texels [x0, x1) of row y.
void take(TexelRect& bounds, int y, int x0, int x1) {
    if (bounds.empty()) {
        bounds = {x0, y, x1, y + 1};
        return;
    }
    bounds.x0 = std::min(bounds.x0, x0);
    bounds.x1 = std::max(bounds.x1, x1);
    bounds.y1 = y + 1;
}

// The largest rectangle of opaque blocks in a grid of `columns` x `rows` (row-major), in blocks: for each
// row the heights of opaque columns ending there, and the largest rectangle under that skyline.
TexelRect largestOpaqueBlocks(const std::vector<char>& opaque, int columns, int rows) {
    std::vector<int> height(static_cast<std::size_t>(columns) + 1, 0);  // a zero column closes the last run
    std::vector<int> stack;
    stack.reserve(static_cast<std::size_t>(columns) + 1);
    long best = 0;
    TexelRect found;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const auto i = static_cast<std::size_t>(c);
            height[i] = opaque[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + i] ? height[i] + 1 : 0;
        }
        stack.clear();
        for (int c = 0; c <= columns; ++c) {
            const int h = height[static_cast<std::size_t>(c)];
            while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= h) {
                const int top = height[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(top) * (c - left);
                if (area > best) {
                    best = area;
                    found = {left, r + 1 - top, c, r + 1};
                }
            }
            stack.push_back(c);
        }
    }
    return found;
}

// Rectangles (in blocks) over a `columns` x `rows` mask of blocks, row-major: in each band of `band` block
// rows, the runs of blocks set in any row of the band; a run lined up with one of the band above extends
// that one instead.
std::vector<TexelRect> blockRuns(const std::vector<char>& mask, int columns, int rows, int band) {
    std::vector<TexelRect> runs;
    std::vector<char> merged(static_cast<std::size_t>(columns));
    std::vector<std::size_t> above, open;
    for (int r0 = 0; r0 < rows; r0 += band) {
        const int r1 = std::min(rows, r0 + band);
        for (int c = 0; c < columns; ++c) {
            bool set = false;
            for (int r = r0; r < r1 && !set; ++r)
                set = mask[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] != 0;
            merged[static_cast<std::size_t>(c)] = set;
        }
        open.clear();
        for (int c = 0; c < columns;) {
            if (!merged[static_cast<std::size_t>(c)]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < columns && merged[static_cast<std::size_t>(c)]) ++c;
            const auto lined = std::find_if(above.begin(), above.end(),
                                            [&](std::size_t k) { return runs[k].x0 == c0 && runs[k].x1 == c; });
            if (lined != above.end()) {
                runs[*lined].y1 = r1;
                open.push_back(*lined);
            } else {
                runs.push_back({c0, r0, c, r1});
                open.push_back(runs.size() - 1);
            }
        }
        std::swap(above, open);
    }
    return runs;
}

long area(const TexelRect& r) { return r.empty() ? 0 : static_cast<long>(r.width()) * r.height(); }

// The shown parts from the blocks with a visible texel within kTrimMargin: runs in bands as thin as keep
// them within kMaxParts, cut to `bounds`; none unless they save enough of the bounds.
TexelParts shownParts(const std::vector<char>& near, int columns, int rows, const TexelRect& bounds) {
    TexelParts parts;
    std::vector<TexelRect> runs;
    for (int band = 1;; band *= 2) {
        runs = blockRuns(near, columns, rows, band);
        if (runs.size() <= static_cast<std::size_t>(kMaxParts)) break;
        if (band >= rows) return parts;
    }
    long total = 0;
    for (const TexelRect& b : runs) {
        const TexelRect t{std::max(bounds.x0, b.x0 * kOpaqueBlock), std::max(bounds.y0, b.y0 * kOpaqueBlock),
                          std::min(bounds.x1, b.x1 * kOpaqueBlock), std::min(bounds.y1, b.y1 * kOpaqueBlock)};
        if (t.empty()) continue;
        parts.rects[static_cast<std::size_t>(parts.count++)] = t;
        total += area(t);
    }
    if (static_cast<float>(total) > kMaxPartsShare * static_cast<float>(area(bounds))) return {};
    return parts;
}

// The opaque parts from the blocks of alpha 255: the largest rectangle of them, then the largest of those
// left, and so on, each given up kCoverMargin texels at a side where the blocks beyond are not all opaque
// (a part next to an earlier one gives up nothing there); until they are too small to keep.
TexelParts opaqueParts(const std::vector<char>& opaque, int columns, int rows, int width, int height) {
    const auto allOpaque = [&](int c0, int c1, int r0, int r1) {
        if (c0 < 0 || r0 < 0 || c1 > columns || r1 > rows) return false;
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (!opaque[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)]) return false;
        return true;
    };
    TexelParts parts;
    std::vector<char> left = opaque;
    while (parts.count < kMaxParts) {
        const TexelRect b = largestOpaqueBlocks(left, columns, rows);
        if (area(b) * kOpaqueBlock * kOpaqueBlock < kMinOpaquePartTexels) break;
        for (int r = b.y0; r < b.y1; ++r)
            std::fill_n(left.begin() + static_cast<std::ptrdiff_t>(r) * columns + b.x0, b.width(), 0);
        // The blocks along a side and past its ends, so that a sample at a corner finds opaque texels
        // diagonally beyond it too.
        const int l = allOpaque(b.x0 - 1, b.x0, b.y0 - 1, b.y1 + 1) ? 0 : kCoverMargin;
        const int r = allOpaque(b.x1, b.x1 + 1, b.y0 - 1, b.y1 + 1) ? 0 : kCoverMargin;
        const int t = allOpaque(b.x0 - 1, b.x1 + 1, b.y0 - 1, b.y0) ? 0 : kCoverMargin;
        const int d = allOpaque(b.x0 - 1, b.x1 + 1, b.y1, b.y1 + 1) ? 0 : kCoverMargin;
        const TexelRect part{b.x0 * kOpaqueBlock + l, b.y0 * kOpaqueBlock + t, std::min(width, b.x1 * kOpaqueBlock) - r,
                             std::min(height, b.y1 * kOpaqueBlock) - d};
        if (area(part) >= kMinOpaquePartTexels) parts.rects[static_cast<std::size_t>(parts.count++)] = part;
    }
    std::sort(parts.rects.begin(), parts.rects.begin() + parts.count,
              [](const TexelRect& a, const TexelRect& b) { return area(a) > area(b); });
    return parts;
}

}  // namespace

PictureCoverage measureCoverage(const std::uint8_t* rgba, int width, int height, int pitch) {
    PictureCoverage coverage;
    coverage.width = width;
    coverage.height = height;
    if (rgba == nullptr || width <= 0 || height <= 0) return coverage;
    const int columns = (width + kOpaqueBlock - 1) / kOpaqueBlock;
    const int rows = (height + kOpaqueBlock - 1) / kOpaqueBlock;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // Rows of nothing but zero bytes, the clear parts of most pictures, are passed over in one compare.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    // Whether each block is opaque so far; a block row is settled after its last texel row.
    std::vector<char> opaque(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 1);
    bool anyOpaque = false;
    // For a large picture, which blocks have a visible texel within kTrimMargin of them.
    const bool parts = static_cast<long>(width) * height >= kMinPartsTexels;
    std::vector<char> near(parts ? opaque.size() : 0, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        char* blocks = opaque.data() + static_cast<std::size_t>(y / kOpaqueBlock) * static_cast<std::size_t>(columns);
        const bool settles = y % kOpaqueBlock == kOpaqueBlock - 1 || y == height - 1;
        const auto inked = [row](int x) { return (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) != 0; };
        const auto shows = [row](int x) { return row[x * 4 + 3] != 0; };
        int first = width, last = -1;  // the visible span of the row
        if (std::memcmp(row, zeros.data(), rowBytes) != 0) {
            int firstInk = 0, lastInk = width - 1;
            while (!inked(firstInk)) ++firstInk;
            while (!inked(lastInk)) --lastInk;
            take(coverage.inked, y, firstInk, lastInk + 1);
            // What shows lies within what is inked.
            for (int x = firstInk; x <= lastInk && first == width; ++x)
                if (shows(x)) first = x;
            if (first < width) {
                last = lastInk;
                while (!shows(last)) --last;
                take(coverage.visible, y, first, last + 1);
            }
        }
        if (parts && first < width) {
            // The block rows whose texels lie within the margin of this row, and in each the blocks that
            // have a visible texel of this row within the margin of their columns.
            const int r0 = std::max(0, (y - kTrimMargin) / kOpaqueBlock), r1 = std::min(rows - 1, (y + kTrimMargin) / kOpaqueBlock);
            const int c0 = std::max(0, (first - kTrimMargin) / kOpaqueBlock), c1 = std::min(columns - 1, (last + kTrimMargin) / kOpaqueBlock);
            const auto at = [&](int r, int c) -> char& {
                return near[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)];
            };
            for (int c = c0; c <= c1; ++c) {
                if (at(r0, c) && at(r1, c)) continue;  // found so already (the rest of a visible area)
                const int x0 = std::max(first, c * kOpaqueBlock - kTrimMargin);
                const int x1 = std::min(last + 1, (c + 1) * kOpaqueBlock + kTrimMargin);
                bool seen = false;
                for (int x = x0; x < x1 && !seen; ++x) seen = shows(x);
                if (!seen) continue;
                for (int r = r0; r <= r1; ++r) at(r, c) = 1;
            }
        }
        // Blocks with a texel of less than full alpha are not opaque; only those within the span can be.
        for (int c = 0; c < columns; ++c) {
            if (!blocks[c]) continue;
            const int x0 = c * kOpaqueBlock, x1 = std::min(width, x0 + kOpaqueBlock);
            if (x0 < first || x1 - 1 > last) {
                blocks[c] = 0;
                continue;
            }
            for (int x = x0; x < x1; ++x)
                if (row[x * 4 + 3] != 255) {
                    blocks[c] = 0;
                    break;
                }
        }
        if (settles) anyOpaque = anyOpaque || std::find(blocks, blocks + columns, 1) != blocks + columns;
    }
    if (parts && !coverage.visible.empty()) {
        const TexelRect& v = coverage.visible;
        const TexelRect bounds{std::max(0, v.x0 - kTrimMargin), std::max(0, v.y0 - kTrimMargin),
                               std::min(width, v.x1 + kTrimMargin), std::min(height, v.y1 + kTrimMargin)};
        coverage.shown = shownParts(near, columns, rows, bounds);
    }
    if (!anyOpaque) return coverage;
    if (parts) coverage.opaqueParts = opaqueParts(opaque, columns, rows, width, height);
    const TexelRect b = largestOpaqueBlocks(opaque, columns, rows);
    coverage.opaque = {b.x0 * kOpaqueBlock, b.y0 * kOpaqueBlock, std::min(width, b.x1 * kOpaqueBlock),
                       std::min(height, b.y1 * kOpaqueBlock)};
    return coverage;
}

}  // namespace engine
