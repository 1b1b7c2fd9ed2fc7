/*
 * Turns images, labels and particle systems into SDL copies and geometry calls. Each draw is
 * converted from design points to pixels and becomes an op; with savings on, ops queue up so that
 * flush can skip hidden ones and cut others, otherwise they run at once. Ops hold bare texture
 * pointers and index into shared arrays of vertices, indices, copy parts and inverted draws, so
 * code that changes the target, drops textures or draws directly flushes first. A frame goes from
 * beginFrame through the draws to endFrame, and its number marks the textures it used.
 */
#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/label.h"
#include "engine/core/log.h"
#include "engine/core/draw_savings.h"
#include "engine/core/particle_system.h"
#include "engine/core/quad_geometry.h"
#include "engine/media/picture_twin.h"
#include "engine/media/raster_scale.h"

namespace engine::sdl {

namespace {

SDL_FPoint toPoint(Vec2 p) { return {p.x, p.y}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer),
      engine_(engine),
      textures_(renderer, engine),
      text_(engine, SdlTextUpload{renderer}),
      blends_(renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software. The flag decides between blits and geometry in quad
    // and turns on the cell grid in appendQuad.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    setOutputSize(w, h);
    // The hooks capture this object and are kept by the engine's texture cache, which is why the
    // destructor replaces them with empty ones.
    engine_.textures().setRemoveUnusedHook([this] { removeUnused(); });
    textures_.setPrefetched(&prefetcher_);
    engine_.textures().setPrefetchHook(
        [this](const std::vector<std::string>& images, PrefetchUse use) { hint(images, use); });
    // Waiting for a picture a worker is decoding, the drawing thread uploads those decoded already.
    prefetcher_.setWhileWaiting([this] {
        return ahead_.uploadOne(
            prefetcher_, [this](const std::string& image) { return aheadHeld(image); },
            [this](const std::string& image) { textures_.loadAhead(image, frame_); });
    });
}

void SdlRenderer::hint(const std::vector<std::string>& images, PrefetchUse use) {
    ahead_.hint(engine_.files(), textures_.twins(), images, use, prefetcher_,
                [this](const std::string& image) { return textures_.holds(image); });
    // Remembers which density these pictures were asked for; aheadHeld compares it with the
    // store's current one.
    aheadTwins_ = textures_.twins();
}

SdlRenderer::~SdlRenderer() {
    engine_.textures().setRemoveUnusedHook({});
    engine_.textures().setPrefetchHook({});
    SDL_DestroyTexture(scratchTexture_);
}

// Works out the scale, the design-to-pixel transform and the clip for an output of this size.
// Queued ops already hold pixel positions measured against the old clip, so they are run before
// anything changes. Sizes below 1 are raised to 1.
void SdlRenderer::setOutputSize(int width, int height) {
    flush();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const Size design = engine_.director().winSize();
    const Size output{static_cast<float>(width_), static_cast<float>(height_)};
    const Rect viewport = designViewport(output, design, engine_.director().viewFit());
    scaleX_ = viewport.size.width / design.width;
    scaleY_ = viewport.size.height / design.height;
    // The larger of the two scales decides, so a view stretched more along one axis picks its
    // pictures by that axis.
    textures_.setTwins(media::drawsTwins(std::max(scaleX_, scaleY_)));
    // Design points (origin bottom left) to pixels (origin top left).
    designToPixels_ = {scaleX_, 0.0f, 0.0f, -scaleY_, viewport.minX(), viewport.maxY()};
    // Nothing is drawn on the letterbox bars (a clear still fills them).
    if (viewport.size == output) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = {{0.0f, 0.0f}, output};
    } else {
        // SDL clips to whole pixels, so the viewport is cut to integers, and clip_ is built from
        // those integers rather than from the viewport. What the ops are measured against is then
        // exactly what SDL lets through.
        const SDL_Rect clip{static_cast<int>(viewport.minX()), static_cast<int>(viewport.minY()),
                            static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height)};
        SDL_RenderSetClipRect(renderer_, &clip);
        clip_ = {{static_cast<float>(clip.x), static_cast<float>(clip.y)},
                 {static_cast<float>(clip.w), static_cast<float>(clip.h)}};
    }
}

void SdlRenderer::beginFrame(int width, int height) {
    // Leftover draws run first, under the old size and before the counts are reset, so they are
    // not counted in the new frame.
    flush();
    ++frame_;
    counts_ = {};
    setOutputSize(width, height);
}

void SdlRenderer::endFrame() {
    // The queue has to be empty before the last step below, which may drop textures that queued
    // ops would still point to.
    flush();
    text_.endFrame(frame_);
    ahead_.endFrame(
        frame_, prefetcher_, [this](const std::string& image) { return aheadHeld(image); },
        [this](const std::string& image) {
            textures_.loadAhead(image, frame_);
            return true;
        },
        [this] { textures_.dropUndrawn(); });
}

// Tells the ahead-of-time loader whether to pass over a picture. True means either that the store
// has it already or that the density has changed since the last hint.
bool SdlRenderer::aheadHeld(const std::string& image) const {
    // Pictures decoded for another output density than the store's now are left to the store.
    return aheadTwins_ != textures_.twins() || textures_.holds(image);
}

void SdlRenderer::setSavings(bool on) {
    // Ops queued so far must run before the switch. With savings off, submit draws at once and
    // then clears the shared arrays, so a later draw would overtake the queued ones and wipe the
    // vertices and parts they index.
    flush();
    savings_ = on;
}

void SdlRenderer::removeUnused() {
    // Queued ops point at textures, and inverted draws at surfaces of the store, so they are drawn
    // before either can be dropped.
    flush();
    textures_.dropUnusedBefore(frame_, ahead_.scenePass(frame_));
    text_.dropUnusedBefore(frame_);
}

void SdlRenderer::dropAll() {
    flush();
    // No frame number reaches this value, so every texture counts as unused, including those drawn
    // in the current frame.
    textures_.dropUnusedBefore(UINT64_MAX);
    text_.dropUnusedBefore(UINT64_MAX);
}

void SdlRenderer::clear(Color4B color) {
    // The clear goes straight to SDL and not through the queue; without the flush, earlier draws
    // would appear on top of it.
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

// Takes a finished op whose vertices, parts or inverted draw are already in the shared arrays.
// With savings on, ops_ and extents_ grow together, so that index i means the same draw in both.
// With savings off, the op runs now and the arrays are emptied, so the next one starts again at
// index 0.
void SdlRenderer::submit(const Op& op, const DrawExtent& extent) {
    if (savings_) {
        ops_.push_back(op);
        extents_.push_back(extent);
        return;
    }
    run(op);
    counts_.drawn += 1;
    counts_.pixels += op.pixels;
    vertices_.clear();
    indices_.clear();
    inverted_.clear();
    copyParts_.clear();
}

// Runs the queue in the order it was submitted. findHidden looks at all extents together and fills
// hidden_ and cuts_, one entry for each op. The shared arrays are cleared only after the loop,
// because every op still to run refers to them by offset.
void SdlRenderer::flush() {
    if (ops_.empty()) return;
    findHidden(extents_, hidden_, &cuts_);
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        if (hidden_[i]) {
            counts_.leftOut += 1;
            continue;
        }
        const Cuts& cut = cuts_[i];
        counts_.drawn += 1;
        // An op that is not cuttable is drawn whole even when there are cuts for it: the cuts only
        // save work, and the picture is the same without them.
        if (ops_[i].cuttable && cut.count > 0) {
            counts_.pixels += runAround(ops_[i], cut);
            continue;
        }
        run(ops_[i]);
        counts_.pixels += ops_[i].pixels;
    }
    ops_.clear();
    extents_.clear();
    vertices_.clear();
    indices_.clear();
    inverted_.clear();
    copyParts_.clear();
}

void SdlRenderer::run(const Op& op) {
    switch (op.kind) {
        case Op::Kind::Copy:
            // Blend mode and modulation are state of the texture, not of the call, and several ops
            // may share one texture. They are therefore set right before each draw.
            SDL_SetTextureBlendMode(op.texture, op.mode);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            if (op.wholeSource) {
                SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.target, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(op.flip));
            } else {
                for (int k = 0; k < op.partCount; ++k) {
                    const SDL_Rect& from = copyParts_[static_cast<std::size_t>(op.firstPart + k)];
                    // One texel goes to one pixel here, so a part's offset in the texture is also
                    // its offset on the target. With the corner at (100, 50), part {3, 4, 10, 5}
                    // goes to {103, 54, 10, 5}.
                    const SDL_FRect to{op.target.x + static_cast<float>(from.x), op.target.y + static_cast<float>(from.y),
                                       static_cast<float>(from.w), static_cast<float>(from.h)};
                    SDL_RenderCopyExF(renderer_, op.texture, &from, &to, 0.0, nullptr, SDL_FLIP_NONE);
                }
            }
            // The modulation was taken with the queued copy; geometry draws carry their colour in the vertices.
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.texture, 255);
            break;
        case Op::Kind::Geometry:
            SDL_SetTextureBlendMode(op.texture, op.mode);
            // The index list can be empty, for instance when all cells of a quad lie off the
            // target or all particles are hidden.
            if (op.indexCount > 0)
                SDL_RenderGeometry(renderer_, op.texture, vertices_.data() + op.firstVertex, op.vertexCount,
                                   indices_.data() + op.firstIndex, op.indexCount);
            break;
        case Op::Kind::Inverted: runInverted(inverted_[op.inverted]); break;
    }
}

// Draws a cuttable op only where partsAround leaves something of it, and returns the pixels drawn
// for the frame's count. Copies are split into smaller copies; geometry is rebuilt as new quads in
// cutVertices_ and cutIndices_ and sent in one call. The op's own entries in the shared arrays
// stay as they are.
double SdlRenderer::runAround(const Op& op, const Cuts& cuts) {
    Rect parts[kMaxCutParts];
    double pixels = 0.0;
    if (op.kind == Op::Kind::Copy) {
        // Texel for pixel from the corner the renderer cuts to whole pixels: each part is a copy of its own
        // texels onto its own pixels.
        const int x = static_cast<int>(op.target.x), y = static_cast<int>(op.target.y);
        SDL_SetTextureBlendMode(op.texture, op.mode);
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        // Stands in for the null source rectangle of a whole copy. Target size and texture size
        // agree because quad marks a copy cuttable only when they do.
        const SDL_Rect whole{0, 0, static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
        const int pieces = op.wholeSource ? 1 : op.partCount;
        for (int k = 0; k < pieces; ++k) {
            const SDL_Rect& source = op.wholeSource ? whole : copyParts_[static_cast<std::size_t>(op.firstPart + k)];
            const Rect box{{static_cast<float>(x + source.x), static_cast<float>(y + source.y)},
                           {static_cast<float>(source.w), static_cast<float>(source.h)}};
            const int n = partsAround(box, cuts, parts, kMaxCutParts);
            for (int j = 0; j < n; ++j) {
                const Rect& p = parts[j];
                const int px = static_cast<int>(p.minX()), py = static_cast<int>(p.minY());
                const int pw = static_cast<int>(p.size.width), ph = static_cast<int>(p.size.height);
                // Taking the corner off again turns pixels back into texels. With the corner at
                // (100, 50), a part at (120, 50) of 44x64 is copied from {20, 0, 44, 64} and adds
                // 2816 pixels.
                const SDL_Rect from{px - x, py - y, pw, ph};
                const SDL_FRect to{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw), static_cast<float>(ph)};
                SDL_RenderCopyExF(renderer_, op.texture, &from, &to, 0.0, nullptr, SDL_FLIP_NONE);
                pixels += static_cast<double>(pw) * static_cast<double>(ph);
            }
        }
        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.texture, 255);
        return pixels;
    }
    // Upright quads of four vertices each, in rows (bottom left, bottom right, top left, top right): the parts
    // of each with the texture coordinates the quad gives them.
    cutVertices_.clear();
    cutIndices_.clear();
    // Vertices are stored row by row, while a Quad's corners go round its edge, so the two top
    // ones change places: corner 2, top right, is vertex 3.
    constexpr int kCorner[4] = {0, 1, 3, 2};
    // Steps of four hold only where appendQuad made one cell per quad. The software renderer's
    // grids have more vertices, and quad never marks those cuttable.
    for (int first = 0; first + 4 <= op.vertexCount; first += 4) {
        const SDL_Vertex* v = vertices_.data() + op.firstVertex + first;
        Quad q;
        for (int k = 0; k < 4; ++k) {
            q.corner[k] = {v[kCorner[k]].position.x, v[kCorner[k]].position.y};
            q.uv[k] = {v[kCorner[k]].tex_coord.x, v[kCorner[k]].tex_coord.y};
        }
        // In an upright quad, corners 0 and 1 differ only in x and corners 0 and 3 only in y, so
        // these pairs give the box. Min and max are needed because pixel y runs downwards and a
        // mirrored transform can swap the sides.
        const float x0 = std::min(q.corner[0].x, q.corner[1].x), x1 = std::max(q.corner[0].x, q.corner[1].x);
        const float y0 = std::min(q.corner[0].y, q.corner[3].y), y1 = std::max(q.corner[0].y, q.corner[3].y);
        const Rect box{{x0, y0}, {x1 - x0, y1 - y0}};
        const int n = partsAround(box, cuts, parts, kMaxCutParts);
        for (int k = 0; k < n; ++k) {
            const Quad p = quadPart(q, parts[k]);
            const int b = static_cast<int>(cutVertices_.size());
            // The first vertex's colour serves for the whole piece, since appendQuad gives one
            // colour to all vertices of a quad.
            for (int c = 0; c < 4; ++c) cutVertices_.push_back({toPoint(p.corner[c]), v[0].color, toPoint(p.uv[c])});
            for (int i : {b, b + 1, b + 2, b, b + 2, b + 3}) cutIndices_.push_back(i);
            pixels += static_cast<double>(parts[k].size.width) * static_cast<double>(parts[k].size.height);
        }
    }
    SDL_SetTextureBlendMode(op.texture, op.mode);
    if (!cutIndices_.empty())
        SDL_RenderGeometry(renderer_, op.texture, cutVertices_.data(), static_cast<int>(cutVertices_.size()),
                           cutIndices_.data(), static_cast<int>(cutIndices_.size()));
    return pixels;
}

// Marks where the next geometry op starts in the shared arrays. Every appendQuad up to endGeometry
// joins that one op, so no other op may be submitted in between: it could clear or extend the
// arrays in the middle of the range.
void SdlRenderer::beginGeometry() {
    geometryVertex_ = static_cast<int>(vertices_.size());
    geometryIndex_ = static_cast<int>(indices_.size());
    geometryBox_ = {};
    geometryPixels_ = 0.0;
}

// Closes the range opened by beginGeometry and submits it. The indices in it count from the op's
// first vertex, not from the start of vertices_, to match the offset pointer that run passes to
// SDL.
void SdlRenderer::endGeometry(SDL_Texture* texture, SDL_BlendMode mode, const Rect* covers, bool cuttable) {
    Op op;
    op.cuttable = cuttable;
    op.kind = Op::Kind::Geometry;
    op.texture = texture;
    op.mode = mode;
    op.firstVertex = geometryVertex_;
    op.vertexCount = static_cast<int>(vertices_.size()) - geometryVertex_;
    op.firstIndex = geometryIndex_;
    op.indexCount = static_cast<int>(indices_.size()) - geometryIndex_;
    op.pixels = geometryPixels_;
    submit(op, extentOf(geometryBox_, covers));
}

// Pairs the pixels a draw may touch, limited to the clip, with the areas it covers opaquely. A
// non-null covers must point to kMaxDrawCovers rectangles, as that many are copied; null leaves
// the covered areas at their defaults.
DrawExtent SdlRenderer::extentOf(const Rect& box, const Rect* covers) const {
    DrawExtent extent{touchedPixels(box, clip_)};
    if (covers != nullptr) std::copy(covers, covers + kMaxDrawCovers, extent.covered);
    return extent;
}

void SdlRenderer::appendQuad(const Vec2 corner[4], const SDL_FPoint uv[4], SDL_Color color) {
    // corner: bottom left, bottom right, top right, top left of a parallelogram; uv the same corners'.
    int nu = 1, nv = 1;
    if (software_) {
        // SDL's software rasteriser maps textures wrongly on large triangles (and can crash on very large
        // ones), so big quads are cut into cells it handles exactly.
        const auto cells = [](float length) {
            const float n = std::ceil(length / kMaxSoftwareCell);
            // A length of 2.5 cells gives 3. The negated test makes a length that is not a number
            // fall back to one cell, and the upper limit is applied before the cast, because
            // converting a float too large for int is undefined.
            return !(n > 1.0f) ? 1 : n >= static_cast<float>(kMaxSoftwareCells) ? kMaxSoftwareCells : static_cast<int>(n);
        };
        nu = cells((corner[1] - corner[0]).length());
        nv = cells((corner[3] - corner[0]).length());
    }
    // The quad's box, for what the draw may change and what it costs.
    const float minX = std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x});
    const float maxX = std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x});
    const float minY = std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    const float maxY = std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    const Rect box{{minX, minY}, {maxX - minX, maxY - minY}};
    // No vertices since beginGeometry means this is the first quad, so its box is taken as it is.
    // Merging it with the empty starting box would stretch the result to the origin.
    if (vertices_.size() == static_cast<std::size_t>(geometryVertex_)) {
        geometryBox_ = box;
    } else {
        const float x0 = std::min(geometryBox_.minX(), minX), x1 = std::max(geometryBox_.maxX(), maxX);
        const float y0 = std::min(geometryBox_.minY(), minY), y1 = std::max(geometryBox_.maxY(), maxY);
        geometryBox_ = {{x0, y0}, {x1 - x0, y1 - y0}};
    }
    // Only the overlap with the clip counts as cost: a quad from x 90 to 130 under a clip ending
    // at 100 is 10 wide. The figure comes from the bounding box, so a rotated quad counts for more
    // than it fills, and overlapping quads are added up separately.
    const float seenW = std::min(maxX, clip_.maxX()) - std::max(minX, clip_.minX());
    const float seenH = std::min(maxY, clip_.maxY()) - std::max(minY, clip_.minY());
    if (seenW > 0.0f && seenH > 0.0f) geometryPixels_ += static_cast<double>(seenW) * static_cast<double>(seenH);

    const int base = static_cast<int>(vertices_.size()) - geometryVertex_;
    for (int j = 0; j <= nv; ++j) {
        const float fv = static_cast<float>(j) / static_cast<float>(nv);
        for (int i = 0; i <= nu; ++i) {
            const float fu = static_cast<float>(i) / static_cast<float>(nu);
            // Corner 2 is not needed, because in a parallelogram it follows from the others: at fu
            // = fv = 1 the sum is corner 1 + corner 3 - corner 0. The texture coordinates are
            // spread the same way.
            const Vec2 p = corner[0] + (corner[1] - corner[0]) * fu + (corner[3] - corner[0]) * fv;
            const SDL_FPoint t{uv[0].x + (uv[1].x - uv[0].x) * fu + (uv[3].x - uv[0].x) * fv,
                               uv[0].y + (uv[1].y - uv[0].y) * fu + (uv[3].y - uv[0].y) * fv};
            vertices_.push_back({toPoint(p), color, t});
        }
    }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // The grid has nu + 1 vertices per row. With nu = 2 and base 0, the second cell of the
            // first row has a = 1, b = 2, d = 4 and c = 5; neighbouring cells share vertices, so
            // no gap opens between them.
            const int a = base + j * (nu + 1) + i, b = a + 1, d = a + nu + 1, c = d + 1;
            if (!software_) {
                for (int k : {a, b, c, a, c, d}) indices_.push_back(k);
                continue;
            }
            // Two triangles forming a rectangle are turned into a blit by the software renderer, which then
            // loses a rotated texture's orientation; four around the cell's centre are drawn as triangles.
            const SDL_Vertex* v = vertices_.data() + geometryVertex_;
            const SDL_Vertex& va = v[a];
            const SDL_Vertex& vb = v[b];
            const SDL_Vertex& vc = v[c];
            const SDL_Vertex& vd = v[d];
            // A cell wholly off the target draws nothing.
            const float cx0 = std::min({va.position.x, vb.position.x, vc.position.x, vd.position.x});
            const float cx1 = std::max({va.position.x, vb.position.x, vc.position.x, vd.position.x});
            const float cy0 = std::min({va.position.y, vb.position.y, vc.position.y, vd.position.y});
            const float cy1 = std::max({va.position.y, vb.position.y, vc.position.y, vd.position.y});
            if (!(cx1 > 0.0f && cy1 > 0.0f && cx0 < static_cast<float>(width_) && cy0 < static_cast<float>(height_)))
                continue;
            const int centre = static_cast<int>(vertices_.size()) - geometryVertex_;
            // The middle of the diagonal from a to c is the centre of the cell, as each cell is
            // itself a parallelogram.
            const SDL_Vertex mid{{(va.position.x + vc.position.x) * 0.5f, (va.position.y + vc.position.y) * 0.5f},
                                 color,
                                 {(va.tex_coord.x + vc.tex_coord.x) * 0.5f, (va.tex_coord.y + vc.tex_coord.y) * 0.5f}};
            vertices_.push_back(mid);
            for (int k : {centre, a, b, centre, b, c, centre, c, d, centre, d, a}) indices_.push_back(k);
        }
}

// Chooses how a textured rectangle is drawn. The software renderer gets a plain copy when the
// picture is unrotated and not too large; everything else becomes geometry. Empty parts in `drawn`
// mean the whole picture, and a texture size of 0 means the size is not given, which is allowed
// only without parts.
void SdlRenderer::quad(SDL_Texture* texture, SDL_BlendMode mode, const Affine& m, Size size, Color4B color,
                       bool flipX, bool flipY, const DrawnTexels& drawn, int textureW, int textureH) {
    const float w = size.width, h = size.height;
    const Vec2 p0 = m.apply(Vec2{0, 0}), p2 = m.apply(Vec2{w, h});
    // A blit far larger than the target would make the software renderer scale the whole picture first.
    const bool blitFits = std::fabs(p2.x - p0.x) <= 4.0f * static_cast<float>(width_) &&
                          std::fabs(p2.y - p0.y) <= 4.0f * static_cast<float>(height_);
    if (software_ && blitFits && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
        // Unrotated: the software renderer's own scaled blit is exact and fast.
        Op op;
        op.texture = texture;
        op.mode = mode;
        op.color = color;
        op.target = {std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
        // Node y runs up the screen when d < 0; a mirrored transform flips the picture.
        const bool mirrorX = flipX != (m.a < 0.0f), mirrorY = flipY != (m.d > 0.0f);
        op.flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        Rect box{{op.target.x, op.target.y}, {op.target.w, op.target.h}};
        // Texel for pixel, the software renderer puts the copy at its corner cut to whole pixels (towards
        // zero) and each texel on one pixel: the parts copied alone at that corner plus their offsets land on
        // exactly the pixels they covered in the whole copy, with the same blending. Scaled copies round
        // differently when cut, and a mirrored copy without modulation blends through another path for a
        // part than for the whole texture, so those stay whole.
        if (!drawn.parts.empty() && op.flip == 0 && static_cast<int>(op.target.w) == textureW &&
            static_cast<int>(op.target.h) == textureH) {
            const int x = static_cast<int>(op.target.x), y = static_cast<int>(op.target.y);
            // The corner is cut here, once, so that run can add whole offsets to it. A target at
            // 10.7 starts at 10, and a part at offset 3 lands on 13.
            op.target = {static_cast<float>(x), static_cast<float>(y), op.target.w, op.target.h};
            op.wholeSource = false;
            op.firstPart = static_cast<int>(copyParts_.size());
            op.partCount = static_cast<int>(drawn.parts.size());
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const TexelRect& part : drawn.parts) {
                copyParts_.push_back({part.x0, part.y0, part.width(), part.height()});
                x0 = std::min(x0, static_cast<float>(x + part.x0)), x1 = std::max(x1, static_cast<float>(x + part.x1));
                y0 = std::min(y0, static_cast<float>(y + part.y0)), y1 = std::max(y1, static_cast<float>(y + part.y1));
            }
            box = {{x0, y0}, {x1 - x0, y1 - y0}};
        }
        // Needs an unflipped copy of one texel per pixel, as runAround relies on both. The test
        // for textureW > 0 keeps out draws without a given size: a label 0.6 pixels wide would
        // otherwise match, 0 being equal to 0.
        op.cuttable = op.flip == 0 && textureW > 0 && static_cast<int>(op.target.w) == textureW &&
                      static_cast<int>(op.target.h) == textureH;
        const DrawExtent extent = extentOf(box, drawn.covers);
        op.pixels = 0.0;
        if (op.wholeSource) {
            op.pixels = static_cast<double>(extent.touched.size.width) * static_cast<double>(extent.touched.size.height);
        } else {
            // Parts are counted one by one, because the box around them also takes in the gaps,
            // where nothing is drawn.
            for (int k = 0; k < op.partCount; ++k) {
                const SDL_Rect& p = copyParts_[static_cast<std::size_t>(op.firstPart + k)];
                const Rect seen = touchedPixels(Rect{{op.target.x + static_cast<float>(p.x), op.target.y + static_cast<float>(p.y)},
                                                     {static_cast<float>(p.w), static_cast<float>(p.h)}}, clip_);
                op.pixels += static_cast<double>(seen.size.width) * static_cast<double>(seen.size.height);
            }
        }
        submit(op, extent);
        return;
    }
    // The software renderer cuts big quads into cells, which a part would cut elsewhere: it draws them whole.
    // Elsewhere a picture is drawn over its parts where it lies upright (shared edges then meet exactly),
    // else over their bounds.
    const bool upright = m.b == 0.0f && m.c == 0.0f;
    const std::span<const TexelRect> bounds = drawn.bounds ? std::span<const TexelRect>(drawn.bounds, 1) : std::span<const TexelRect>{};
    const std::span<const TexelRect> parts = software_ ? std::span<const TexelRect>{} : upright ? drawn.parts : bounds;
    beginGeometry();
    bool cuttable = !software_;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const auto add = [&](const UvRect& uv) {
        const Quad q = imageQuad(m, size, flipX, flipY, uv);
        const SDL_FPoint points[4] = {toPoint(q.uv[0]), toPoint(q.uv[1]), toPoint(q.uv[2]), toPoint(q.uv[3])};
        appendQuad(q.corner, points, c);
        // One quad that is not upright makes the whole op uncuttable, since runAround treats each
        // of its quads as an axis-aligned box.
        cuttable = cuttable && isUpright(q);
    };
    if (parts.empty()) add({});
    for (const TexelRect& part : parts) add(uvOf(part, textureW, textureH));
    // Upright quads (the software renderer's cells aside) can be drawn in parts.
    endGeometry(texture, mode, drawn.covers, cuttable);
}

// Draws a picture with its blend, in three steps: skip what cannot show, fall back where the
// renderer refuses the blend, and, with savings on, pass along which texels matter and which areas
// end up opaque. The inverting fallback is taken before the opacity test, so it is drawn even at
// opacity 0.
void SdlRenderer::drawImage(const ImageDraw& draw) {
    if (draw.size.width <= 0.0f || draw.size.height <= 0.0f) return;
    const Affine toPixels = draw.transform.then(designToPixels_);
    // A picture wholly off the output (a parked tool) is neither drawn nor loaded.
    if (!toPixels.apply(Rect{{0.0f, 0.0f}, draw.size}).intersects(Rect{{0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)}}))
        return;
    const std::optional<SDL_BlendMode> mode = blends_.modeFor(draw.blend);
    if (!mode && draw.blend == BlendFunc::invert()) {
        drawInverted(draw, toPixels);
        return;
    }
    // The inverting blend ignores the source alpha; every other blend draws nothing at opacity 0.
    if (draw.color.a == 0) return;
    const Texture& t = textures_.get(draw.image, frame_);
    if (!mode && !warnedBlend_) {
        warnedBlend_ = true;
        logWarning("SDL", "this renderer cannot draw blend factors %d/%d; drawing them as normal alpha blending",
                   static_cast<int>(draw.blend.src), static_cast<int>(draw.blend.dst));
    }
    // A blend the renderer cannot draw is drawn as normal blending: the texels clear under that are clear.
    const BlendFunc blend = mode ? draw.blend : BlendFunc::normal();
    if (!savings_) {
        quad(t.texture, mode.value_or(SDL_BLENDMODE_BLEND), toPixels, draw.size, draw.color, draw.flipX, draw.flipY,
             {}, t.width, t.height);
        return;
    }
    TexelRect parts[kMaxParts];
    const int n = drawnParts(t.coverage, blend, parts);
    if (n == 0) {
        counts_.leftOut += 1;  // nothing of it shows under its blend
        return;
    }
    const TexelRect bounds = drawnTexels(t.coverage, blend);
    Rect covers[kMaxDrawCovers] = {};
    // When the blend and colour do not paint opaquely, covers stays all empty and the draw hides
    // nothing beneath it.
    if (paintsOpaque(blend, draw.color))
        opaqueCovers(t.coverage, toPixels, draw.size, draw.flipX, draw.flipY, clip_, covers);
    DrawnTexels what;
    // A single part equal to the whole texture is left out, so quad makes one plain draw.
    // Otherwise `what` only points at the local arrays, which is enough because quad turns them
    // into copy parts or vertices before it returns.
    if (!(n == 1 && parts[0] == TexelRect{0, 0, t.width, t.height})) {
        what.parts = {parts, static_cast<std::size_t>(n)};
        what.bounds = &bounds;
    }
    what.covers = covers;
    quad(t.texture, mode.value_or(SDL_BLENDMODE_BLEND), toPixels, draw.size, draw.color, draw.flipX, draw.flipY, what,
         t.width, t.height);
}

void SdlRenderer::drawInverted(const ImageDraw& draw, const Affine& toPixels) {
    if (!warnedInvert_) {
        warnedInvert_ = true;
        logInfo("SDL", "renderer \"%s\" refuses the inverting blend; drawing it on the CPU instead",
                [this] {
                    SDL_RendererInfo info{};
                    SDL_GetRendererInfo(renderer_, &info);
                    return info.name ? info.name : "?";
                }());
    }
    // result = source colour * (1 - destination colour); the destination's alpha stays.
    const Rect box = toPixels.apply(Rect{{0, 0}, draw.size});
    // Rounded outwards to whole pixels and held inside the output: a box from x 10.3 to 20.2 gives
    // 10 to 21, so 11 columns are read back.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.maxX())));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.maxY())));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Surface* src = textures_.pixels(draw.image);
    textures_.get(draw.image, frame_);  // keeps it marked as used
    if (src == nullptr) return;
    inverted_.push_back({src, toPixels, draw.size, draw.color, draw.flipX, draw.flipY, {x0, y0, x1 - x0, y1 - y0}});
    Op op;
    op.kind = Op::Kind::Inverted;
    op.inverted = inverted_.size() - 1;
    const Rect pixels{{static_cast<float>(x0), static_cast<float>(y0)},
                      {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)}};
    op.pixels = static_cast<double>(pixels.size.width) * static_cast<double>(pixels.size.height);
    // No covers are given, because the result is mixed from the pixels underneath and so does not
    // hide them.
    submit(op, extentOf(pixels, nullptr));
}

// Does the inverting blend by hand: reads the rectangle back, changes the pixels the picture
// covers, and copies the result over the same place. It depends on everything below being drawn
// already, so it runs at its turn in the queue and not when the draw is requested.
void SdlRenderer::runInverted(const InvertedDraw& draw) {
    const int x0 = draw.rect.x, y0 = draw.rect.y, w = draw.rect.w, h = draw.rect.h;
    const SDL_Surface* src = draw.pixels;
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, &draw.rect, SDL_PIXELFORMAT_RGBA32, scratch_.data(), w * 4) != 0) {
        if (!warnedReadBack_) {
            warnedReadBack_ = true;
            logWarning("SDL", "cannot read pixels back for the inverting blend (%s); those sprites are not drawn",
                       SDL_GetError());
        }
        return;
    }
    const Affine toNode = draw.toPixels.inverted();
    const Uint8* texels = static_cast<const Uint8*>(src->pixels);
    for (int y = 0; y < h; ++y) {
        Uint8* row = scratch_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const Vec2 q = toNode.apply(Vec2{static_cast<float>(x0 + x) + 0.5f, static_cast<float>(y0 + y) + 0.5f});
            // Each pixel is sampled at its centre. Node y runs up while picture rows run down,
            // hence the 1 - for v: at y 75 of a 100 high node v is 0.25, which is row 16 of a 64
            // high picture.
            float u = q.x / draw.size.width, v = 1.0f - q.y / draw.size.height;
            // Pixels in the rectangle but outside a rotated picture keep the value just read, so
            // copying them back changes nothing.
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
            if (draw.flipX) u = 1.0f - u;
            if (draw.flipY) v = 1.0f - v;
            // Flipping turns u = 0 into exactly 1, which would be one texel past the end; the
            // minimum brings it back to the last column.
            const int tx = std::min(static_cast<int>(u * static_cast<float>(src->w)), src->w - 1);
            const int ty = std::min(static_cast<int>(v * static_cast<float>(src->h)), src->h - 1);
            const Uint8* t = texels + ty * src->pitch + tx * 4;
            Uint8* d = row + x * 4;
            const Uint8 tint[3] = {draw.color.r, draw.color.g, draw.color.b};
            for (int k = 0; k < 3; ++k) {
                const int s = t[k] * tint[k];  // 0..255*255
                // Adding half the divisor rounds to the nearest value. White texel and white tint
                // give s = 65025; over a destination of 200 the result is 55. The largest product,
                // 65025 * 255, fits an int.
                d[k] = static_cast<Uint8>((s * (255 - d[k]) + 255 * 255 / 2) / (255 * 255));
            }
        }
    }
    // The texture only grows, each side on its own: having 100x50 and needing 60x80 makes 100x80.
    // If creation fails, the pointer stays null and the next inverted draw tries again.
    if (scratchTexture_ == nullptr || scratchW_ < w || scratchH_ < h) {
        SDL_DestroyTexture(scratchTexture_);
        scratchW_ = std::max(scratchW_, w);
        scratchH_ = std::max(scratchH_, h);
        scratchTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (scratchTexture_ == nullptr) return;
        // The uploaded pixels are already the blended result, so they replace what is there.
        SDL_SetTextureBlendMode(scratchTexture_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect part{0, 0, w, h};
    SDL_UpdateTexture(scratchTexture_, &part, scratch_.data(), w * 4);
    SDL_RenderCopy(renderer_, scratchTexture_, &part, &draw.rect);
}

void SdlRenderer::drawLabel(const Label& label, const Affine& transform) {
    const Size size = label.contentSize();
    if (label.text().empty() || label.opacity() == 0 || size.width <= 0.0f || size.height <= 0.0f) return;
    // Rendered at the pixels it covers (the output's density times its own scale), then laid onto the
    // label's content rectangle.
    const Affine toPixels = transform.then(designToPixels_);
    const int px = media::fontPixelSize(label.fontSize() * media::rasterScale(toPixels));
    SDL_Texture* texture = text_.get(label.text(), label.font(), px, label.color(), frame_);
    if (texture == nullptr) return;
    // The text is rasterised in the label's own colour, so white modulation leaves it alone and
    // only the opacity is applied here. The zero texture size keeps the label out of the cutting.
    quad(texture, SDL_BLENDMODE_BLEND, toPixels, size, Color4B{255, 255, 255, label.opacity()}, false, false, {}, 0, 0);
}

void SdlRenderer::drawParticles(const ParticleSystem& system, const Affine& transform) {
    if (system.liveCount() == 0) return;
    const ParticleConfig& config = system.config();
    // Fetched before the test for being off the output, so the texture stays marked as used while
    // the system is out of view. No texture name means the built-in soft dot.
    const Texture& t = config.texture.empty() ? textures_.softDot() : textures_.get(config.texture, frame_);
    std::optional<SDL_BlendMode> mode = blends_.modeFor(config.blend);
    if (!mode) mode = SDL_BLENDMODE_BLEND;

    const Affine m = transform.then(designToPixels_);
    if (particlesMissOutput(system, m, width_, height_)) return;
    const auto particles = system.drawnParticles();
    // Room for one uncut quad per particle; the software renderer's cells and centre vertices can
    // take more.
    vertices_.reserve(vertices_.size() + particles.size() * 4);
    indices_.reserve(indices_.size() + particles.size() * 6);
    const SDL_FPoint uv[4] = {toPoint(kParticleUv[0]), toPoint(kParticleUv[1]), toPoint(kParticleUv[2]),
                              toPoint(kParticleUv[3])};
    beginGeometry();
    for (const Particle& p : particles) {
        if (particleHidden(p)) continue;
        Vec2 corner[4];
        particleCorners(p, m, corner);
        const Color4B c = toColor4B(p.color);
        appendQuad(corner, uv, SDL_Color{c.r, c.g, c.b, c.a});
    }
    endGeometry(t.texture, *mode, nullptr);  // the whole system in one geometry call
}

void SdlRenderer::drawBox(const Rect& box, Color4B color) {
    flush();  // outlines go over what is drawn so far
    // The first corner is repeated at the end, so the connected lines close the outline.
    const SDL_FPoint p[5] = {
        toPoint(designToPixels_.apply(Vec2{box.minX(), box.minY()})),
        toPoint(designToPixels_.apply(Vec2{box.maxX(), box.minY()})),
        toPoint(designToPixels_.apply(Vec2{box.maxX(), box.maxY()})),
        toPoint(designToPixels_.apply(Vec2{box.minX(), box.maxY()})),
        toPoint(designToPixels_.apply(Vec2{box.minX(), box.minY()})),
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, p, 5);
}

}  // namespace engine::sdl
