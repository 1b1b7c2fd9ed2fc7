#pragma once
// Particle emitter settings in the usual particle-designer plist keys, and the built-in galaxy preset.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    Mode mode = Mode::Gravity;
    int maxParticles = 100;
    double duration = -1.0;  // seconds of emission; -1 emits forever
    float emissionRate = 10.0f;  // particles per second (maxParticles / life when the file has no rate)
    float life = 1.0f, lifeVar = 0.0f;  // seconds
    float angle = 90.0f, angleVar = 0.0f;  // degrees, counter-clockwise from +x
    // The file's emitter position (ParticleSystem::create places the node there) and the spread of birth
    // positions around the node's origin.
    Vec2 sourcePosition, sourcePositionVar;
    // Sizes in design points; an end size of -1 keeps the start size. Colours 0..1; spins in degrees.
    float startSize = 10.0f, startSizeVar = 0.0f, endSize = 10.0f, endSizeVar = 0.0f;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    // Gravity mode: speed in design points per second; gravity and the accelerations (radial: away from
    // the emitter; tangential: counter-clockwise around it) in design points per second squared.
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    // Radius mode: radii in design points (an end radius of -1 keeps the start radius), turning in
    // degrees per second counter-clockwise.
    float startRadius = 0.0f, startRadiusVar = 0.0f, endRadius = 0.0f, endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    std::string texture;  // image file name; empty draws soft dots
    BlendFunc blend = BlendFunc::additive();

    // Parses plist XML. On a malformed document, a missing maxParticles, a value of the wrong type or out
    // of range, returns nullopt and, if `error` is given, says what is wrong. Unknown keys are ignored.
    static std::optional<ParticleConfig> parse(std::string_view xml, std::string* error);
    static ParticleConfig galaxy();
};

}  // namespace engine
