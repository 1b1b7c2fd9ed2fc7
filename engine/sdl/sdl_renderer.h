#pragma once
// Draws the scene graph with an SDL renderer: every image as a quad of its four transformed corners
// (SDL_RenderGeometry, so any affine transform works), tint and opacity as vertex colour, the node's
// blend factors as an SDL blend mode, labels through SDL_ttf, and each particle system in one geometry
// call. The design space fills the output as the director's view fit says: stretched (each axis its own
// factor) or letterboxed, with nothing drawn on the bars.
//
// Where the renderer refuses the inverting blend (the software renderer), it is drawn on the CPU from the
// read-back target instead, with the same result; the log says so once.
//
// Drawing saves what changes no pixel (draw_savings.h), unless told to draw everything whole: a picture's
// quad covers only its texels that show under the draw's blend (a large figure's over a few rectangles when
// it lies upright; on the software renderer only where the copy is texel for pixel, the one case in which
// its own rounding leaves every pixel the same), and the draws of a frame are held until its end (or until
// something else needs the target), when those that a later opaque picture paints over whole are left out,
// and a copy or upright quads that such pictures hide much of are drawn only around them.

#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/core/occlusion.h"
#include "engine/core/picture_coverage.h"
#include "engine/core/renderer.h"
#include "engine/media/picture_prefetcher.h"
#include "engine/media/uploads_ahead.h"
#include "engine/sdl/blend_modes.h"
#include "engine/sdl/text_textures.h"
#include "engine/sdl/texture_store.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlRenderer final : public Renderer {
public:
    // Draws with `renderer` the scenes of `engine` (neither owned; both must outlive this): images and fonts
    // come from the engine's files, the design size from its director. Installs the engine's remove-unused
    // hook while it lives.
    SdlRenderer(SDL_Renderer* renderer, Engine& engine);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame on the renderer's current target, which is width x height pixels.
    void beginFrame(int width, int height);
    // Ends it: draws what is held, frees rendered text unused for a while.
    void endFrame();
    // Draws what is held now (before the target changes hands).
    void flush();
    // Sets the output size without starting a frame (drawing into another target for a moment).
    void setOutputSize(int width, int height);
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    void clear(Color4B color);

    void drawImage(const ImageDraw& draw) override;
    void drawLabel(const Label& label, const Affine& transform) override;
    void drawParticles(const ParticleSystem& system, const Affine& transform) override;
    void drawBox(const Rect& box, Color4B color) override;

    // Whether drawing saves what changes no pixel (on by default); off, every picture is drawn whole.
    void setSavings(bool on);
    bool savings() const { return savings_; }
    using Counts = DrawCounts;
    const Counts& counts() const { return counts_; }

    // Frees textures and text not used in the last frame drawn (the engine's remove-unused hook, run once a
    // scene that took another's place has been drawn); pictures uploaded ahead for it and not drawn yet are
    // kept through its opening frames.
    void removeUnused();
    // Frees every cached texture and text (the graphics state is made anew; they load again on use).
    void dropAll();

    SDL_Renderer* sdl() const { return renderer_; }
    TextureStore& textures() { return textures_; }
    media::PicturePrefetcher& prefetcher() { return prefetcher_; }
    // Whether what the last prefetch hint named is decoded and uploaded (or given up as not decodable).
    bool aheadDone() const { return prefetcher_.idle() && !ahead_.pending(); }
    std::size_t cachedTextCount() const { return text_.size(); }

private:
    // Longest quad edge, in pixels, that the software renderer is given in one piece.
    static constexpr float kMaxSoftwareCell = 160.0f;
    // Most cells a quad edge is cut into: a huge quad gets larger cells, and cells off the target are skipped,
    // so drawing costs stay bounded whatever size a picture claims.
    static constexpr int kMaxSoftwareCells = 64;

    // One draw: a copy of a texture (or of a part of it) onto a rectangle, a geometry call over vertices of
    // the frame's batch, or an inverting blend drawn on the CPU.
    struct Op {
        enum class Kind : std::uint8_t { Copy, Geometry, Inverted };
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Color4B color;                      // Copy: colour and alpha modulation
        bool wholeSource = true;            // Copy: the whole texture, else its parts onto their own pixels
        int firstPart = 0, partCount = 0;   // Copy: the parts' texels in copyParts_
        SDL_FRect target{};                 // Copy: where the whole texture goes
        int flip = 0;                       // Copy: SDL_RendererFlip
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
        std::size_t inverted = 0;           // Inverted: index in inverted_
        double pixels = 0.0;                // what it covers of the design area, for the counts
        // It can be drawn in parts around pixels a later cover paints: a copy texel for pixel and not
        // mirrored, or one upright quad of geometry (not on the software renderer).
        bool cuttable = false;
    };
    // What an inverting blend drawn on the CPU needs.
    struct InvertedDraw {
        const SDL_Surface* pixels = nullptr;
        Affine toPixels;
        Size size;
        Color4B color;
        bool flipX = false, flipY = false;
        SDL_Rect rect{};  // the output pixels read back and written
    };

    // What of a picture a draw covers: its parts (none: the whole picture), their bounds (for a quad that
    // cannot be drawn in parts), and the pixels it paints opaque (kMaxDrawCovers of them, or null: none).
    struct DrawnTexels {
        std::span<const TexelRect> parts;
        const TexelRect* bounds = nullptr;
        const Rect* covers = nullptr;
    };
    // Draws `texture` over the content rectangle of `size` through `toPixels`, or only the texels `drawn` of a
    // `textureW` x `textureH` texture, as one draw.
    void quad(SDL_Texture* texture, SDL_BlendMode mode, const Affine& toPixels, Size size, Color4B color, bool flipX,
              bool flipY, const DrawnTexels& drawn, int textureW, int textureH);
    // Starts a geometry draw on the batch; appendQuad adds a parallelogram to it (cut into cells on the
    // software renderer); endGeometry hands it over as one draw.
    void beginGeometry();
    void appendQuad(const Vec2 corner[4], const SDL_FPoint uv[4], SDL_Color color);
    void endGeometry(SDL_Texture* texture, SDL_BlendMode mode, const Rect* covers, bool cuttable = false);
    // The extent of a draw whose box on the output is `box` and that paints `covers` (or nothing) opaque.
    DrawExtent extentOf(const Rect& box, const Rect* covers) const;
    // Holds a draw until the frame's end, or draws it now when nothing is saved.
    void submit(const Op& op, const DrawExtent& extent);
    void run(const Op& op);
    // Draws `op` but for the pixels `cuts`; the pixels the parts cover.
    double runAround(const Op& op, const Cuts& cuts);
    void runInverted(const InvertedDraw& draw);
    void drawInverted(const ImageDraw& draw, const Affine& toPixels);
    // The engine's prefetch hook: the pictures not loaded already are decoded ahead and then uploaded.
    void hint(const std::vector<std::string>& images, PrefetchUse use);
    // Whether a picture of the hint needs no upload ahead (it is uploaded, or left to the store).
    bool aheadHeld(const std::string& image) const;

    SDL_Renderer* renderer_;
    Engine& engine_;
    media::PicturePrefetcher prefetcher_;  // before the store, which takes from it
    TextureStore textures_;
    media::UploadsAhead ahead_;
    bool aheadTwins_ = false;  // whether the hint's files are twins
    TextTextures text_;
    BlendModes blends_;
    Affine designToPixels_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int width_ = 0, height_ = 0;
    std::uint64_t frame_ = 0;
    bool software_ = false;
    bool warnedInvert_ = false, warnedBlend_ = false, warnedReadBack_ = false;
    Rect clip_;  // the output pixels drawn on (the design area)
    bool savings_ = true;
    Counts counts_;
    std::vector<SDL_Vertex> vertices_;  // the geometry of the draws held, reused
    std::vector<int> indices_;          // each draw's own, from its first vertex
    int geometryVertex_ = 0, geometryIndex_ = 0;  // where the geometry draw being built starts
    Rect geometryBox_;                  // its vertices' box
    double geometryPixels_ = 0.0;       // its quads' boxes' areas
    std::vector<Op> ops_;               // the draws held, in order
    std::vector<DrawExtent> extents_;   // their pixels
    std::vector<char> hidden_;
    std::vector<Cuts> cuts_;
    std::vector<SDL_Rect> copyParts_;      // the texels of the copies held in parts
    std::vector<SDL_Vertex> cutVertices_;  // a draw cut around covers, reused
    std::vector<int> cutIndices_;
    std::vector<InvertedDraw> inverted_;
    std::vector<Uint8> scratch_;        // CPU blending
    SDL_Texture* scratchTexture_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace engine::sdl
