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
    if (!anyOpaque) return coverage;
    const TexelRect b = largestOpaqueBlocks(opaque, columns, rows);
    coverage.opaque = {b.x0 * kOpaqueBlock, b.y0 * kOpaqueBlock, std::min(width, b.x1 * kOpaqueBlock),
                       std::min(height, b.y1 * kOpaqueBlock)};
    return coverage;
}

}  // namespace engine
