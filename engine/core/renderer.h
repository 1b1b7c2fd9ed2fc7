#pragma once
// What a backend implements to draw the scene graph. Transforms map a node's own space to the design
// space (768 x 1024, origin bottom left); the backend maps design space to its pixels.

#include <string>

#include "engine/core/math.h"

namespace engine {

class Label;
class ParticleSystem;

struct ImageDraw {
    const std::string& image;  // file name, as the texture cache knows it
    const Affine& transform;   // node space -> design space
    Size size;                 // content size in node space (the image covers (0,0)..(w,h))
    Color4B color;             // tint (rgb) and opacity (a)
    BlendFunc blend;
    bool flipX = false;
    bool flipY = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawImage(const ImageDraw& draw) = 0;
    virtual void drawLabel(const Label& label, const Affine& transform) = 0;
    virtual void drawParticles(const ParticleSystem& system, const Affine& transform) = 0;
    // Outline of a bounding box in design space (--show-boxes).
    virtual void drawBox(const Rect& /*box*/, Color4B /*color*/) {}
};

// Draws nothing; counts what it was asked to draw (benchmarks, tests).
class NullRenderer final : public Renderer {
public:
    void drawImage(const ImageDraw&) override { ++images; }
    void drawLabel(const Label&, const Affine&) override { ++labels; }
    void drawParticles(const ParticleSystem&, const Affine&) override { ++particleSystems; }
    long images = 0, labels = 0, particleSystems = 0;
};

}  // namespace engine
