#pragma once
// Draws the scene graph with OpenGL ES 2.0 into whatever framebuffer is bound in the context current on
// the calling thread. Everything is one kind of textured, coloured quad: images under any affine
// transform (tint and opacity as vertex colour, flips as swapped texture coordinates), labels rasterised
// by SDL_ttf, each particle of a system, box outlines. Quads are batched: consecutive ones with the same
// texture and blend factors go out in one draw call. The design space fills the output as the director's
// view fit says: stretched (each axis its own factor) or letterboxed, with nothing drawn on the bars.
// Blends match the SDL backend: normal and additive as SDL's modes,
// other factor pairs (the inverting one among them) keep the destination's alpha.
//
// Drawing saves what changes no pixel (draw_savings.h), unless told to draw everything whole: a picture's
// quad covers only its texels that show under the draw's blend (a large figure's over a few rectangles when
// it lies upright), and the quads of a frame are held until it ends (or until something else needs the
// framebuffer), when those that a later opaque picture paints over whole are left out before the batches go
// out, and upright quads that such pictures hide much of go out only in the parts around them.
//
// GL objects are made at the first frame. After the context was lost, contextLost() lets go of every
// object without a GL call; the next frame makes them again in the new context, and textures upload
// again as they are drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/occlusion.h"
#include "engine/core/quad_geometry.h"
#include "engine/core/renderer.h"
#include "engine/media/picture_prefetcher.h"
#include "engine/media/uploads_ahead.h"
#include "engine/gles/gl.h"
#include "engine/gles/sprite_program.h"
#include "engine/gles/text_textures.h"
#include "engine/gles/texture_store.h"

namespace engine {
class Engine;
}

namespace engine::gles {

class GlesRenderer final : public Renderer {
public:
    // Makes no GL call. Installs the engine's remove-unused hook while it lives.
    explicit GlesRenderer(Engine& engine);
    // Deletes its GL objects: destroy it while its context is current, or after contextLost().
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Starts a frame on the bound framebuffer, which is width x height pixels; makes the GL objects when
    // there are none. False, with one log line, when they cannot be made (no usable context): the frame's
    // drawing is then skipped.
    bool beginFrame(int width, int height);
    // Ends it: sends what is batched, reads the GL error of the last frame's uploads once (the pictures of a
    // batch that failed upload again on their own) and deletes text unused for a while.
    void endFrame();
    // Sends the batched quads.
    void flush();
    // Sets the output size and viewport without starting a frame (drawing into another target a moment).
    void setOutputSize(int width, int height);
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    void clear(Color4B color);

    void drawImage(const ImageDraw& draw) override;
    void drawLabel(const Label& label, const Affine& transform) override;
    void drawParticles(const ParticleSystem& system, const Affine& transform) override;
    void drawBox(const Rect& box, Color4B color) override;

    // Deletes textures and text not used in the last frame drawn (the engine's remove-unused hook).
    void removeUnused();
    // Deletes every cached texture and text; they upload again on use.
    void dropAll();
    // The context was lost: forgets every GL object without deleting it.
    void contextLost();
    // The GL objects exist (a frame started in a usable context since the last loss).
    bool ready() const { return ready_; }

    // Whether drawing saves what changes no pixel (on by default); off, every picture is drawn whole.
    void setSavings(bool on);
    bool savings() const { return savings_; }
    using Counts = DrawCounts;
    const Counts& counts() const { return counts_; }

    // Draw calls and quads of the last frame ended (or of the frame going on, before it ends).
    long drawCalls() const { return frameDrawCalls_; }
    long lastFrameDrawCalls() const { return lastDrawCalls_; }
    TextureStore& textures() { return textures_; }
    // What room selection asked to decode ahead; without workers a slice of it each frame ended.
    const media::PicturePrefetcher& prefetcher() const { return prefetcher_; }
    // Whether what the last prefetch hint named is decoded and uploaded (or given up as not decodable).
    bool aheadDone() const { return prefetcher_.idle() && !ahead_.pending(); }
    std::size_t cachedTextCount() const { return text_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // Quads in one draw call at most: their vertices must be reachable by 16-bit indices.
    static constexpr int kMaxQuads = 16383;
    // Pixels of pictures named ahead decoded at the end of each frame when no worker decodes them: a few
    // milliseconds in a browser, a twelfth of a full-screen 2x picture, a room's list within its card's 3 s.
    static constexpr std::size_t kPrefetchPixelsPerFrame = 256 * 1024;
    // Pixels of a large picture uploaded ahead in a frame, the rest in the frames after.
    static constexpr std::size_t kUploadPixelsPerFrame = 256 * 1024;

    bool makeObjects();
    void applyState();
    void applyScissor();
    // Sends the batch first when it uses another texture or other blend factors.
    void use(GLuint texture, BlendFunc blend);
    void applyBlend(BlendFunc blend);
    // One draw held until the frame's end: its quads in the batch, with what they need.
    struct Op {
        GLuint texture = 0;
        BlendFunc blend;
        std::size_t firstVertex = 0, vertexCount = 0;
        double pixels = 0.0;  // what its quads cover of the design area, for the counts
    };
    // A quad with corners bottom left, bottom right, top right, top left and their texture coordinates.
    void quad(const Vec2 corner[4], const Vec2 uv[4], Color4B color);
    // Starts a draw of quads with `texture` and `blend`; endDraw ends it, as a draw that paints `covers`
    // (kMaxDrawCovers of them, or null: none) opaque.
    void beginDraw(GLuint texture, BlendFunc blend);
    void endDraw(const Rect* covers);
    // A picture's quad, or one quad for each of its `parts`, as one draw.
    void image(GLuint texture, BlendFunc blend, const Affine& toPixels, Size size, Color4B color, bool flipX,
               bool flipY, std::span<const UvRect> parts = {}, const Rect* covers = nullptr);
    // Sends `quads` quads of `vertices` in draw calls with `texture` and `blend`.
    void send(GLuint texture, BlendFunc blend, const Vertex* vertices, std::size_t quads);
    // The engine's prefetch hook: the pictures not uploaded already are decoded ahead and then uploaded.
    void hint(const std::vector<std::string>& images, PrefetchUse use);
    // Whether a picture of the hint needs no upload ahead (it is uploaded, or left to the store).
    bool aheadHeld(const std::string& image) const;

    Engine& engine_;
    media::PicturePrefetcher prefetcher_;  // before the store, which takes from it
    TextureStore textures_;
    media::UploadsAhead ahead_;
    bool aheadTwins_ = false;  // whether the hint's files are twins
    TextTextures text_;
    SpriteProgram program_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    bool ready_ = false;
    bool failed_ = false;  // making the objects failed: logged once until the next loss
    bool hookInstalled_ = false;

    Affine designToPixels_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    bool letterboxed_ = false;
    GLint scissor_[4] = {0, 0, 1, 1};  // the design area's pixels (x, y from the bottom left, w, h)
    int width_ = 1, height_ = 1;
    std::uint64_t frame_ = 0;

    Rect clip_;  // the output pixels drawn on (the design area), from the bottom left
    bool savings_ = true;
    Counts counts_;
    std::vector<Op> ops_;              // the draws held, in order (savings on)
    std::vector<DrawExtent> extents_;  // their pixels
    std::vector<char> hidden_;
    std::vector<Cuts> cuts_;
    std::vector<Vertex> sent_;         // the quads of the draws held that go out
    Op draw_;                          // the draw being built
    Rect drawBox_;                     // its quads' box
    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    BlendFunc batchBlend_ = BlendFunc::normal();
    bool blendApplied_ = false;
    BlendFunc appliedBlend_ = BlendFunc::normal();
    long frameDrawCalls_ = 0, lastDrawCalls_ = 0;
};

}  // namespace engine::gles
