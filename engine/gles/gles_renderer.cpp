/*
 * Turns images, labels, particles and debug boxes into textured quads in output pixels and sends
 * them to GL in batches. A frame runs from beginFrame(), which makes the GL objects when needed
 * and sets the state, through the draw calls to endFrame(), which sends what is queued and gives
 * the texture caches their turn. With savings on, each draw is held with its extent until flush(),
 * which leaves out what later draws hide; with savings off, quads gather until the texture or
 * blend changes. Whatever alters the output size, the savings mode or the set of textures flushes
 * first, because queued quads depend on all three.
 */
#include "engine/gles/gles_renderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/label.h"
#include "engine/core/log.h"
#include "engine/core/draw_savings.h"
#include "engine/core/particle_system.h"
#include "engine/core/quad_geometry.h"
#include "engine/media/font_cache.h"
#include "engine/media/picture_twin.h"
#include "engine/media/raster_scale.h"

namespace engine::gles {

namespace {

// Used by applyBlend() for blends other than the normal and additive ones. A value outside the
// enumerators falls through to GL_ONE.
GLenum toGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

}  // namespace

// The hooks capture `this`, so the destructor has to take them out of the engine again. No GL
// object is made here; that waits for beginFrame(), when a context is current.
GlesRenderer::GlesRenderer(Engine& engine) : engine_(engine), textures_(engine), text_(engine) {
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
    hookInstalled_ = true;
    // Gives the design-to-pixel mapping and the clip rectangle valid values before the first
    // frame.
    setOutputSize(width_, height_);
}

void GlesRenderer::hint(const std::vector<std::string>& images, PrefetchUse use) {
    ahead_.hint(engine_.files(), textures_.twins(), images, use, prefetcher_,
                [this](const std::string& image) { return textures_.holds(image); });
    // Remembers the density setting these pictures were requested under; aheadHeld() compares it
    // with the current one.
    aheadTwins_ = textures_.twins();
}

// After contextLost() ready_ is false, so no GL call is made for objects that went with their
// context.
GlesRenderer::~GlesRenderer() {
    if (hookInstalled_) {
        engine_.textures().setRemoveUnusedHook({});
        engine_.textures().setPrefetchHook({});
    }
    if (ready_) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        program_.destroy();
    }
}

// Makes the program and both buffers, or nothing: on a failure whatever was made is deleted again
// and the ids are zeroed, so a later attempt starts from scratch.
bool GlesRenderer::makeObjects() {
    if (!program_.create()) return false;
    // Every quad's two triangles, in one index buffer shared by all draw calls.
    std::vector<GLushort> indices;
    indices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
    // Quad 1 has base 4 and gets the indices 4, 5, 6, 4, 6, 7. Indices are 16 bits wide, so
    // kMaxQuads must not exceed 16384, whose last vertex is 65535.
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + k));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError("GLES", "cannot make the vertex buffers (GL error 0x%04x)", error);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        vertexBuffer_ = indexBuffer_ = 0;
        program_.destroy();
        return false;
    }
    return true;
}

void GlesRenderer::applyState() {
    // The host may have touched any state between frames: set all that drawing relies on.
    glUseProgram(program_.program);
    // The vertex buffer must be bound before the attribute pointers are set, as each pointer keeps
    // the buffer bound at that moment. send() refills this same buffer, so the pointers hold for
    // the whole frame.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(program_.position));
    glVertexAttribPointer(static_cast<GLuint>(program_.position), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(static_cast<GLuint>(program_.texCoord));
    glVertexAttribPointer(static_cast<GLuint>(program_.texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(static_cast<GLuint>(program_.color));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(program_.color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_.texture, 0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The blend function GL holds is unknown now; clearing the flag makes the next applyBlend()
    // set it even if the blend looks unchanged.
    blendApplied_ = false;
    batchTexture_ = 0;
}

// Returns false when nothing can be drawn; the draw calls then return early because ready_ is
// false. Quads left over from an earlier frame are dropped, not sent.
bool GlesRenderer::beginFrame(int width, int height) {
    ++frame_;
    frameDrawCalls_ = 0;
    counts_ = {};
    vertices_.clear();
    ops_.clear();
    extents_.clear();
    if (!ready_) {
        // A failed start is not tried again each frame, which would repeat the error in the log;
        // only contextLost() clears the flag.
        if (failed_) return false;
        ready_ = makeObjects();
        if (!ready_) {
            failed_ = true;
            logError("GLES", "the renderer cannot start in this context; frames are not drawn");
            return false;
        }
    }
    // Comes before setOutputSize(), which writes a uniform of the current program and turns on the
    // scissor test that applyState() turns off.
    applyState();
    setOutputSize(width, height);
    return true;
}

void GlesRenderer::endFrame() {
    flush();
    if (ready_) textures_.checkUploads();
    // Without workers (a browser build without threads) pictures named ahead are decoded a slice a frame.
    if (prefetcher_.threads() == 0) prefetcher_.decodeSome(kPrefetchPixelsPerFrame);
    // Read after the flush above, since send() counts the calls as it makes them.
    lastDrawCalls_ = frameDrawCalls_;
    text_.endFrame(frame_);
    // A large picture goes a band of rows a frame: in a browser a whole 2x screen is one long frame.
    ahead_.endFrame(
        frame_, prefetcher_, [this](const std::string& image) { return aheadHeld(image); },
        [this](const std::string& image) { return textures_.loadAheadPart(image, frame_, kUploadPixelsPerFrame); },
        [this] { textures_.dropUndrawn(); });
}

bool GlesRenderer::aheadHeld(const std::string& image) const {
    // Pictures decoded for another output density than the store's now are left to the store; without a
    // context nothing is uploaded.
    return !ready_ || aheadTwins_ != textures_.twins() || textures_.holds(image);
}

// Works out how design points map to output pixels. For an output of 1000x600 and a letterboxed
// design of 480x320 the scale is min(2.083, 1.875) = 1.875, the viewport is 900x600, and a bar 50
// pixels wide stays on each side.
void GlesRenderer::setOutputSize(int width, int height) {
    // Queued vertices are already in pixels of the old size and need the old scissor and clip
    // factors.
    flush();
    // At least one pixel each way, so the divisions by the size below never meet zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const Size design = engine_.director().winSize();
    const Size output{static_cast<float>(width_), static_cast<float>(height_)};
    const Rect viewport = designViewport(output, design, engine_.director().viewFit());
    scaleX_ = viewport.size.width / design.width;
    scaleY_ = viewport.size.height / design.height;
    textures_.setTwins(media::drawsTwins(std::max(scaleX_, scaleY_)));
    // Design points and GL pixels both have their origin at the bottom left; the viewport's top-left origin
    // becomes a bottom-left one.
    const float bottom = output.height - viewport.maxY();
    // The bottom bar can differ from the top one. For an output 701 high with a viewport 600 high,
    // the top bar is floor(50.5) = 50 and the bottom offset is 701 - 650 = 51.
    designToPixels_ = {scaleX_, 0.0f, 0.0f, scaleY_, viewport.minX(), bottom};
    letterboxed_ = !(viewport.size == output);
    scissor_[0] = static_cast<GLint>(viewport.minX());
    scissor_[1] = static_cast<GLint>(bottom);
    scissor_[2] = static_cast<GLsizei>(viewport.size.width);
    scissor_[3] = static_cast<GLsizei>(viewport.size.height);
    // The visible area in the same bottom-left pixels as the vertices; draw costs, extents and
    // covers are all cut to it.
    clip_ = {{static_cast<float>(scissor_[0]), static_cast<float>(scissor_[1])},
             {static_cast<float>(scissor_[2]), static_cast<float>(scissor_[3])}};
    if (ready_) {
        // The GL viewport spans the whole output, bars included, because vertices already carry
        // the bar offset; the scissor keeps drawing off the bars.
        glViewport(0, 0, width_, height_);
        // Clip space is 2 units across, so at a width of 800 one pixel is 0.0025 units.
        glUniform2f(program_.toClip, 2.0f / static_cast<float>(width_), 2.0f / static_cast<float>(height_));
        applyScissor();
    }
}

void GlesRenderer::applyScissor() {
    // Nothing is drawn on the letterbox bars.
    if (letterboxed_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlesRenderer::clear(Color4B color) {
    if (!ready_) return;
    // Draws queued before the clear must reach GL before it; sent later they would show on top of
    // the cleared picture.
    flush();
    // The clear fills the bars too.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

void GlesRenderer::applyBlend(BlendFunc blend) {
    // Skips the GL call when the blend is already set, which is trustworthy only while nothing
    // else changes the blend between applyState() calls.
    if (blendApplied_ && appliedBlend_ == blend) return;
    blendApplied_ = true;
    appliedBlend_ = blend;
    if (blend == BlendFunc::normal()) {
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0. With the colour factors it would drop to 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == BlendFunc::additive()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Colour follows the node's factors; the destination's alpha is kept, so that a picture read back
        // from an opaque target stays opaque.
        glBlendFuncSeparate(toGl(blend.src), toGl(blend.dst), GL_ZERO, GL_ONE);
    }
}

void GlesRenderer::use(GLuint texture, BlendFunc blend) {
    // The flush has to come before the two assignments below, because it sends the waiting quads
    // with the old batch texture and blend.
    if (!vertices_.empty() && (texture != batchTexture_ || !(blend == batchBlend_))) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void GlesRenderer::send(GLuint texture, BlendFunc blend, const Vertex* vertices, std::size_t quads) {
    // A held draw can have no quads at all, for instance a particle system whose particles were
    // all skipped.
    if (quads == 0) return;
    applyBlend(blend);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The index buffer covers kMaxQuads quads, so longer runs are split. Each piece is uploaded to
    // the start of the buffer, which lets every call use the indices from offset 0.
    for (std::size_t first = 0; first < quads; first += kMaxQuads) {
        const std::size_t n = std::min<std::size_t>(kMaxQuads, quads - first);
        // A fresh store each call: the driver need not wait for the draw that used the last one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 4 * sizeof(Vertex)), vertices + first * 4,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++frameDrawCalls_;
    }
}

// Sends everything queued and leaves the queue empty; without a context the queue is just dropped.
// Draw and pixel counts for held draws are made here, while endDraw() makes them when savings are
// off.
void GlesRenderer::flush() {
    if (!ready_ || vertices_.empty()) {
        vertices_.clear();
        ops_.clear();
        extents_.clear();
        return;
    }
    if (ops_.empty()) {  // nothing held: the batch is of one texture and blend
        send(batchTexture_, batchBlend_, vertices_.data(), vertices_.size() / 4);
        vertices_.clear();
        return;
    }
    // The draws held, less those hidden, one upright quad that a later cover hides most of cut into the
    // parts around it; runs of one texture and blend go out as one batch, as they would have been drawn
    // one by one.
    findHidden(extents_, hidden_, &cuts_);
    sent_.clear();
    std::size_t runStart = 0;
    const Op* run = nullptr;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        // A hidden draw does not end the run: with draws A, B, A of which B is hidden, both A
        // draws go out in one call.
        if (hidden_[i]) {
            counts_.leftOut += 1;
            continue;
        }
        counts_.drawn += 1;
        // The run's start is kept as an index and not as a pointer, since sent_ may move its
        // storage as it grows.
        if (run != nullptr && (op.texture != run->texture || !(op.blend == run->blend))) {
            send(run->texture, run->blend, sent_.data() + runStart, (sent_.size() - runStart) / 4);
            runStart = sent_.size();
        }
        run = &op;
        const Vertex* v = vertices_.data() + op.firstVertex;
        if (cuts_[i].count == 0) {
            sent_.insert(sent_.end(), v, v + op.vertexCount);
            counts_.pixels += op.pixels;
            continue;
        }
        // Each upright quad goes out in the parts around the covers; any other quad whole.
        for (std::size_t first = 0; first + 4 <= op.vertexCount; first += 4) {
            const Vertex* w = v + first;
            Quad q;
            for (int k = 0; k < 4; ++k) {
                q.corner[k] = {w[k].x, w[k].y};
                q.uv[k] = {w[k].u, w[k].v};
            }
            // Taken over all four corners because a flipped or mirrored quad may start at any of
            // them.
            const float x0 = std::min({q.corner[0].x, q.corner[1].x, q.corner[2].x, q.corner[3].x});
            const float x1 = std::max({q.corner[0].x, q.corner[1].x, q.corner[2].x, q.corner[3].x});
            const float y0 = std::min({q.corner[0].y, q.corner[1].y, q.corner[2].y, q.corner[3].y});
            const float y1 = std::max({q.corner[0].y, q.corner[1].y, q.corner[2].y, q.corner[3].y});
            const Rect box{{x0, y0}, {x1 - x0, y1 - y0}};
            Rect parts[kMaxCutParts];
            // A turned quad cannot be cut into axis-aligned parts. Drawing it whole is still
            // right, as the cover is drawn after it and paints over the hidden area.
            if (!isUpright(q)) {
                sent_.insert(sent_.end(), w, w + 4);
                const Rect seen = touchedPixels(box, clip_);
                counts_.pixels += static_cast<double>(seen.size.width) * static_cast<double>(seen.size.height);
                continue;
            }
            const int n = partsAround(box, cuts_[i], parts, kMaxCutParts);
            for (int k = 0; k < n; ++k) {
                // The part gets its own corners and texture coordinates. One colour serves all of
                // it, since quad() gives the four corners the same colour.
                const Quad p = quadPart(q, parts[k]);
                for (int c = 0; c < 4; ++c)
                    sent_.push_back({p.corner[c].x, p.corner[c].y, p.uv[c].x, p.uv[c].y, w[0].r, w[0].g, w[0].b, w[0].a});
                counts_.pixels += static_cast<double>(parts[k].size.width) * static_cast<double>(parts[k].size.height);
            }
        }
    }
    // The last run has no following draw to trigger its send; `run` is null when every draw was
    // hidden.
    if (run != nullptr) send(run->texture, run->blend, sent_.data() + runStart, (sent_.size() - runStart) / 4);
    vertices_.clear();
    ops_.clear();
    extents_.clear();
}

void GlesRenderer::setSavings(bool on) {
    // The two modes queue differently: vertices batched without an op would be passed over by a
    // flush that finds ops, so the queue must be empty at the switch.
    flush();
    savings_ = on;
}

// Opens a draw; quad() then adds to it and endDraw() closes it. Nothing may flush in between, or
// firstVertex would point past the emptied vertex list. Textures are therefore fetched before this
// call.
void GlesRenderer::beginDraw(GLuint texture, BlendFunc blend) {
    if (!savings_) use(texture, blend);
    // Reads the vertex count after use(), which may have flushed and emptied the list.
    draw_ = {texture, blend, vertices_.size(), 0, 0.0};
    drawBox_ = {};
}

// `covers` is null for a draw that hides nothing, or points to kMaxDrawCovers rectangles, all of
// which are copied. With savings off the quads are already in the batch and only the counts
// change.
void GlesRenderer::endDraw(const Rect* covers) {
    draw_.vertexCount = vertices_.size() - draw_.firstVertex;
    if (!savings_) {
        counts_.drawn += 1;
        counts_.pixels += draw_.pixels;
        return;
    }
    ops_.push_back(draw_);
    DrawExtent extent{touchedPixels(drawBox_, clip_)};
    if (covers != nullptr) std::copy(covers, covers + kMaxDrawCovers, extent.covered);
    extents_.push_back(extent);
}

void GlesRenderer::quad(const Vec2 corner[4], const Vec2 uv[4], Color4B color) {
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({corner[k].x, corner[k].y, uv[k].x, uv[k].y, color.r, color.g, color.b, color.a});
    // The quad's box: what the draw may change, and what it costs.
    const float minX = std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x});
    const float maxX = std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x});
    const float minY = std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    const float maxY = std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    // The first quad sets the box outright; joining it with the empty box from beginDraw() would
    // stretch it to the origin.
    if (vertices_.size() == draw_.firstVertex + 4) {
        drawBox_ = {{minX, minY}, {maxX - minX, maxY - minY}};
    } else {
        const float x0 = std::min(drawBox_.minX(), minX), x1 = std::max(drawBox_.maxX(), maxX);
        const float y0 = std::min(drawBox_.minY(), minY), y1 = std::max(drawBox_.maxY(), maxY);
        drawBox_ = {{x0, y0}, {x1 - x0, y1 - y0}};
    }
    // Only the visible share counts: a quad from x 780 to 830 in a clip that ends at 800 is 20
    // wide here. For a turned quad this measures its bounding box.
    const float seenW = std::min(maxX, clip_.maxX()) - std::max(minX, clip_.minX());
    const float seenH = std::min(maxY, clip_.maxY()) - std::max(minY, clip_.minY());
    // Both sides are tested because a quad outside the clip in both directions has two negative
    // sizes, whose product would be positive.
    if (seenW > 0.0f && seenH > 0.0f) draw_.pixels += static_cast<double>(seenW) * static_cast<double>(seenH);
}

void GlesRenderer::image(GLuint texture, BlendFunc blend, const Affine& m, Size size, Color4B color, bool flipX,
                         bool flipY, std::span<const UvRect> parts, const Rect* covers) {
    beginDraw(texture, blend);
    const auto add = [&](const UvRect& uv) {
        const Quad q = imageQuad(m, size, flipX, flipY, uv);
        quad(q.corner, q.uv, color);
    };
    // Without parts the picture goes out as one quad with the default UvRect. Several parts still
    // form a single draw, so they are held and counted together.
    if (parts.empty()) add({});
    for (const UvRect& part : parts) add(part);
    endDraw(covers);
}

// Tests that need no texture come first, so a picture that cannot show is never fetched. With
// savings on, only the parts of the texture that show under the blend are drawn, and its opaque
// areas are passed on as covers for the draws beneath.
void GlesRenderer::drawImage(const ImageDraw& draw) {
    if (!ready_ || draw.size.width <= 0.0f || draw.size.height <= 0.0f) return;
    // The inverting blend ignores the source alpha; every other blend draws nothing at opacity 0.
    if (draw.color.a == 0 && !(draw.blend == BlendFunc::invert())) return;
    const Affine toPixels = draw.transform.then(designToPixels_);
    // A picture wholly off the output (a parked tool) is neither drawn nor uploaded.
    if (!toPixels.apply(Rect{{0.0f, 0.0f}, draw.size}).intersects(Rect{{0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)}}))
        return;
    const GlTexture& t = textures_.get(draw.image, frame_);
    if (t.id == 0) return;
    if (!savings_) {
        image(t.id, draw.blend, toPixels, draw.size, draw.color, draw.flipX, draw.flipY);
        return;
    }
    TexelRect parts[kMaxParts];
    int n = drawnParts(t.coverage, draw.blend, parts);
    if (n == 0) {
        counts_.leftOut += 1;  // nothing of it shows under its blend
        return;
    }
    // In parts only where the picture lies upright, so that the parts' shared edges meet exactly.
    if (n > 1 && !(toPixels.b == 0.0f && toPixels.c == 0.0f)) {
        parts[0] = drawnTexels(t.coverage, draw.blend);
        n = 1;
    }
    UvRect uv[kMaxParts];
    for (int k = 0; k < n; ++k) uv[k] = uvOf(parts[k], t.width, t.height);
    // Starts as empty rectangles, which hide nothing. They are filled only for a draw that paints
    // opaquely; a see-through one must not cause the draws below it to be left out.
    Rect covers[kMaxDrawCovers] = {};
    if (paintsOpaque(draw.blend, draw.color))
        opaqueCovers(t.coverage, toPixels, draw.size, draw.flipX, draw.flipY, clip_, covers);
    image(t.id, draw.blend, toPixels, draw.size, draw.color, draw.flipX, draw.flipY, {uv, static_cast<std::size_t>(n)},
          covers);
}

void GlesRenderer::drawLabel(const Label& label, const Affine& transform) {
    const Size size = label.contentSize();
    if (!ready_ || label.text().empty() || label.opacity() == 0 || size.width <= 0.0f || size.height <= 0.0f) return;
    // Rendered at the pixels it covers (the output's density times its own scale), then laid onto the
    // label's content rectangle.
    const Affine toPixels = transform.then(designToPixels_);
    // A font size of 20 at a raster scale of 2 passes 40 to fontPixelSize(), so the glyphs are
    // rendered for the output and not enlarged from a smaller raster.
    const int px = media::fontPixelSize(label.fontSize() * media::rasterScale(toPixels));
    const GLuint texture = text_.get(label.text(), label.font(), px, label.color(), frame_);
    if (texture == 0) return;
    // The label's colour went into the text texture above, so the quad is white and adds only the
    // opacity; tinting here would apply the colour twice.
    image(texture, BlendFunc::normal(), toPixels, size, Color4B{255, 255, 255, label.opacity()}, false, false);
}

// A whole system is one draw with one texture and blend, falling back to the soft dot when the
// config names no texture. It passes no covers, so it never hides the draws under it.
void GlesRenderer::drawParticles(const ParticleSystem& system, const Affine& transform) {
    if (!ready_ || system.liveCount() == 0) return;
    const ParticleConfig& config = system.config();
    const GlTexture& t = config.texture.empty() ? textures_.softDot() : textures_.get(config.texture, frame_);
    if (t.id == 0) return;
    const Affine m = transform.then(designToPixels_);
    if (particlesMissOutput(system, m, width_, height_)) return;
    beginDraw(t.id, config.blend);
    const auto particles = system.drawnParticles();
    vertices_.reserve(vertices_.size() + particles.size() * 4);
    for (const Particle& p : particles) {
        if (particleHidden(p)) continue;
        Vec2 corner[4];
        particleCorners(p, m, corner);
        quad(corner, kParticleUv, toColor4B(p.color));
    }
    endDraw(nullptr);
}

// `box` is in design points; no node transform is applied. The bars lie inside the edges: with a
// right edge at pixel 110, the right bar runs from 109 to 110.
void GlesRenderer::drawBox(const Rect& box, Color4B color) {
    if (!ready_) return;
    const GlTexture& t = textures_.white();
    if (t.id == 0) return;
    beginDraw(t.id, BlendFunc::normal());
    // Four one-pixel bars along the box's edges, in output pixels.
    const Vec2 lo = designToPixels_.apply(Vec2{box.minX(), box.minY()});
    const Vec2 hi = designToPixels_.apply(Vec2{box.maxX(), box.maxY()});
    // Every corner samples the middle of the white texture, so the quad's colour comes out
    // unchanged.
    constexpr Vec2 kUv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    const Rect bars[4] = {{{lo.x, lo.y}, {hi.x - lo.x, 1.0f}},
                          {{lo.x, hi.y - 1.0f}, {hi.x - lo.x, 1.0f}},
                          {{lo.x, lo.y}, {1.0f, hi.y - lo.y}},
                          {{hi.x - 1.0f, lo.y}, {1.0f, hi.y - lo.y}}};
    for (const Rect& b : bars) {
        const Vec2 corner[4] = {{b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.maxX(), b.maxY()}, {b.minX(), b.maxY()}};
        quad(corner, kUv, color);
    }
    endDraw(nullptr);
}

void GlesRenderer::removeUnused() {
    // Queued quads hold texture ids; they have to be drawn before a texture they use can be
    // dropped.
    flush();
    textures_.dropUnusedBefore(frame_, ahead_.scenePass(frame_));
    text_.dropUnusedBefore(frame_);
}

// Empties both caches through the same calls as removeUnused(): UINT64_MAX lies beyond any frame
// number reached, so every entry counts as unused.
void GlesRenderer::dropAll() {
    flush();
    textures_.dropUnusedBefore(UINT64_MAX);
    text_.dropUnusedBefore(UINT64_MAX);
}

// The GL ids became invalid with their context, so they are forgotten instead of deleted, and the
// queue is cleared instead of flushed. Clearing ready_ and failed_ lets the next beginFrame()
// build everything anew, even after an earlier failed start.
void GlesRenderer::contextLost() {
    vertices_.clear();
    ops_.clear();
    extents_.clear();
    textures_.forget();
    text_.forget();
    program_ = {};
    vertexBuffer_ = indexBuffer_ = 0;
    ready_ = false;
    failed_ = false;
    blendApplied_ = false;
    batchTexture_ = 0;
}

}  // namespace engine::gles
