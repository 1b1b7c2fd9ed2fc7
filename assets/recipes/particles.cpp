// The eight particle plists (usual particle-designer keys) and the white textures they tint.

#include <cstdio>
#include <sstream>

#include "common.h"

namespace art {
namespace {

// Registers each particle effect as property-list text, beside the white images the effects are
// drawn with. Each text recipe fills its own Emitter, either from the defaults or from the burst
// that sparkle returns with some fields overridden, and plist turns the result into XML. An effect
// and its image are tied only by name: the texture string has to equal the name of a registered
// image. The recipes share no state but the pack they are added to.
struct RGBA {
    double r, g, b, a;
};

// One emitter's settings; every key is written, whatever the mode, so readers find what they look for.
struct Emitter {
    int maxParticles = 100;
    double duration = -1;  // -1: endless
    int emitterType = 0;   // 0 gravity, 1 radius
    // Degrees, counted anticlockwise from the right: 90 shoots up, 270 down. Each Var field is a
    // spread to either side of its value, so 90 with 180 covers the whole circle.
    double angle = 90, angleVar = 0;
    double life = 1, lifeVar = 0;
    double sourceX = 0, sourceY = 0, sourceVarX = 0, sourceVarY = 0;
    double startSize = 10, startSizeVar = 0, endSize = 10, endSizeVar = 0;
    // By default a particle stays white and fades out, since finish has alpha 0. A recipe that
    // wants it visible to the end must set finish itself.
    RGBA start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
    double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    double gravityX = 0, gravityY = 0, speed = 0, speedVar = 0;
    double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    // These count only in radius mode (emitterType 1); gravity mode uses the speed, gravity and
    // acceleration fields instead.
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    bool additive = false;
    // Copied into the XML without escaping, so the name must not contain & or <.
    std::string texture;
};

std::string plist(const Emitter& e) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* k, double v) {
        char buf[64];
        // %g keeps six significant digits and drops trailing zeros: 0.85 gives "0.85", -1 gives
        // "-1".
        std::snprintf(buf, sizeof buf, "%g", v);
        o << "\t<key>" << k << "</key>\n\t<real>" << buf << "</real>\n";
    };
    auto integer = [&](const char* k, int v) { o << "\t<key>" << k << "</key>\n\t<integer>" << v << "</integer>\n"; };
    // One prefix becomes four keys: startColor gives startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
    auto color = [&](const char* prefix, const RGBA& c) {
        std::string p = prefix;
        real((p + "Red").c_str(), c.r);
        real((p + "Green").c_str(), c.g);
        real((p + "Blue").c_str(), c.b);
        real((p + "Alpha").c_str(), c.a);
    };
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    integer("blendFuncSource", 770);  // GL_SRC_ALPHA
    // Factor 1 adds the particle to what lies behind, so overlaps brighten; 771 covers the
    // background in proportion to alpha.
    integer("blendFuncDestination", e.additive ? 1 : 771);  // GL_ONE or GL_ONE_MINUS_SRC_ALPHA
    real("duration", e.duration);
    integer("emitterType", e.emitterType);
    color("finishColor", e.finish);
    color("finishColorVariance", e.finishVar);
    real("finishParticleSize", e.endSize);
    real("finishParticleSizeVariance", e.endSizeVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    integer("maxParticles", e.maxParticles);
    real("maxRadius", e.maxRadius);
    real("maxRadiusVariance", e.maxRadiusVar);
    real("minRadius", e.minRadius);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("radialAccelVariance", e.radialAccelVar);
    real("radialAcceleration", e.radialAccel);
    real("rotatePerSecond", e.rotatePerSecond);
    real("rotatePerSecondVariance", e.rotatePerSecondVar);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVar);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVar);
    real("sourcePositionVariancex", e.sourceVarX);
    real("sourcePositionVariancey", e.sourceVarY);
    real("sourcePositionx", e.sourceX);
    real("sourcePositiony", e.sourceY);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    color("startColor", e.start);
    color("startColorVariance", e.startVar);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("tangentialAccelVariance", e.tangentialAccelVar);
    real("tangentialAcceleration", e.tangentialAccel);
    o << "\t<key>textureFileName</key>\n\t<string>" << e.texture << "</string>\n</dict>\n</plist>\n";
    return o.str();
}

// A burst of sparkles that ends by itself.
Emitter sparkle(RGBA col, RGBA var, double duration, int count) {
    Emitter e;
    e.maxParticles = count;
    // Limits only the emission; particles already out live on for up to 0.9 + 0.3 s. A burst of
    // 0.4 s is therefore gone after about 1.6 s.
    e.duration = duration;
    e.angle = 90, e.angleVar = 180;
    e.life = 0.9, e.lifeVar = 0.3;
    e.speed = 170, e.speedVar = 60;
    // A spark shot straight up at 170 stops rising after 170 / 200 = 0.85 s, just before its mean
    // life ends.
    e.gravityY = -200;
    e.sourceVarX = 20, e.sourceVarY = 10;
    e.startSize = 28, e.startSizeVar = 10, e.endSize = 6, e.endSizeVar = 4;
    // The end colour is the base colour at alpha 0 and has no variance, so differently tinted
    // sparks drift back to one hue while fading.
    e.start = col, e.startVar = var, e.finish = {col.r, col.g, col.b, 0};
    e.rotationStartVar = 180, e.rotationEnd = 180, e.rotationEndVar = 90;
    e.additive = true;
    e.texture = "Particle_Spark.png";
    return e;
}

}  // namespace

void addParticleRecipes(Pack& pack) {
    // White, because the emitter's colour multiplies the texture. Radius 15 around 16 leaves a
    // clear pixel at each edge.
    pack.image("Particle_Snow.png", {32, 32}, [](Canvas& c) {
        c.radialFill(circle({16, 16}, 15), {16, 16}, 15, pal::white, pal::white.alpha(0));
    });
    pack.image("Particle_Flake.png", {48, 48}, [](Canvas& c) { snowflake(c, {24, 24}, 21, pal::white, 3); });
    pack.image("Particle_Spark.png", {32, 32}, [](Canvas& c) {
        c.radialFill(circle({16, 16}, 15), {16, 16}, 15, pal::white.alpha(0.9), pal::white.alpha(0));
        c.fill(star({16, 16}, 15, 3, 4, 90), pal::white);
    });
    // A crisp four-pointed twinkle with a small glow: reads as a sparkle even over the dark.
    pack.image("Particle_Twinkle.png", {40, 40}, [](Canvas& c) {
        c.radialFill(circle({20, 20}, 9), {20, 20}, 9, pal::white.alpha(0.8), pal::white.alpha(0));
        c.fill(star({20, 20}, 19, 3.2, 4, 90), pal::white);
        // Turned by 45 degrees, the short rays fall midway between the long ones, which are 90
        // apart.
        c.fill(star({20, 20}, 10, 2, 4, 45), pal::white.alpha(0.8));
    });
    pack.image("Particle_Confetti.png", {24, 16}, [](Canvas& c) { c.fill(roundRect(1, 1, 22, 14, 3), pal::white); });

    // Snow across the whole screen: the scenes put this emitter at the top-left corner (0, 1024), so the
    // source sits 384 to its right and spreads over the full width.
    pack.text("Home_SnowParticlas.plist", [] {
        Emitter e;
        e.maxParticles = 160;
        // Covers x from 384 - 420 = -36 to 804, past both sides of the 768 wide screen, and starts
        // 20 above its top edge.
        e.sourceX = 384, e.sourceY = 20, e.sourceVarX = 420;
        e.angle = 270, e.angleVar = 12;
        e.speed = 60, e.speedVar = 25;
        e.gravityY = -4, e.gravityX = 3;
        // Long enough to cross the screen: a mean flake falls 60 * 14 + 4 * 14 * 14 / 2 = 1232,
        // more than the 1044 from its start to the bottom.
        e.life = 14, e.lifeVar = 2;
        e.startSize = 12, e.startSizeVar = 6, e.endSize = 9, e.endSizeVar = 4;
        e.start = {1, 1, 1, 0.9}, e.startVar = {0, 0, 0, 0.1}, e.finish = {1, 1, 1, 0.5};
        e.texture = "Particle_Snow.png";
        return plist(e);
    });
    // Big flakes drifting down slowly and turning; the emitter stands at (217, 1088), above the screen.
    pack.text("Snowflack_Particals.plist", [] {
        Emitter e;
        e.maxParticles = 36;
        // 217 + 167 = 384, the middle of the screen; sourceX depends on where the emitter stands
        // and must change with it.
        e.sourceX = 167, e.sourceY = 0, e.sourceVarX = 420;
        e.angle = 270, e.angleVar = 20;
        e.speed = 45, e.speedVar = 15;
        e.gravityX = 5, e.gravityY = -3;
        // With a mean of 0 and a spread of 6, some flakes swerve one way and some the other.
        e.tangentialAccelVar = 6;
        e.life = 22, e.lifeVar = 3;
        e.startSize = 30, e.startSizeVar = 10, e.endSize = 26, e.endSizeVar = 8;
        e.start = {1, 1, 1, 0.9}, e.finish = {0.9, 0.95, 1, 0.6};
        e.rotationStartVar = 180, e.rotationEnd = 180, e.rotationEndVar = 180;
        e.texture = "Particle_Flake.png";
        return plist(e);
    });
    pack.text("Character_Selection_Particals.plist", [] {
        // The variances keep the channels within 0..1: green runs from 0.7 to 1, blue from 0 to
        // 0.6.
        return plist(sparkle({1, 0.85, 0.3, 1}, {0, 0.15, 0.3, 0}, 0.4, 80));
    });
    // A found cavity bursts into coloured twinkles that spin out and fade, over the dark of the overlay.
    pack.text("Cavitiy_Find_Particals.plist", [] {
        Emitter e = sparkle({1, 0.85, 0.35, 1}, {0, 0.15, 0.6, 0}, 0.25, 48);
        e.gravityY = -60;
        // The same speeds as sparkle sets; stated here, they stay put if sparkle is retuned.
        e.speed = 170, e.speedVar = 60;
        e.life = 0.9, e.lifeVar = 0.25;
        e.startSize = 46, e.startSizeVar = 12, e.endSize = 14, e.endSizeVar = 6;
        e.rotationEnd = 200;
        // Plain blending keeps the tints, where added light would push overlapping twinkles toward
        // white.
        e.additive = false;
        e.texture = "Particle_Twinkle.png";
        return plist(e);
    });
    pack.text("Heart_Beat_Check_Particals.plist", [] {
        Emitter e = sparkle({1, 0.35, 0.5, 1}, {0, 0.2, 0.2, 0}, 0.5, 70);
        // Narrows the burst to 45..135 degrees, and positive gravity lifts the sparks instead of
        // pulling them down.
        e.angle = 90, e.angleVar = 45, e.gravityY = 60;
        return plist(e);
    });
    pack.text("Thermometer_Particals.plist", [] {
        return plist(sparkle({0.6, 1, 0.4, 1}, {0.3, 0, 0.3, 0}, 0.5, 70));
    });
    // Confetti shot up from the bottom centre, falling back in every colour.
    pack.text("Level_Complete_Particle.plist", [] {
        Emitter e;
        e.maxParticles = 300;
        e.duration = 3;
        e.angle = 90, e.angleVar = 30;
        e.speed = 650, e.speedVar = 150;
        // Straight up at 650, a piece peaks after about 1.6 s, some 528 above the source, then
        // falls for the rest of its life.
        e.gravityY = -400;
        e.sourceVarX = 60;
        e.life = 3, e.lifeVar = 1;
        e.startSize = 20, e.startSizeVar = 6, e.endSize = 16, e.endSizeVar = 6;
        // 0.5 with a spread of 0.5 lets each channel take any value from 0 to 1 independently,
        // which gives the mixed colours. Alpha has no spread and stays high, so the paper hardly
        // fades.
        e.start = {0.5, 0.5, 0.5, 1}, e.startVar = {0.5, 0.5, 0.5, 0}, e.finish = {0.5, 0.5, 0.5, 0.8};
        e.finishVar = {0.5, 0.5, 0.5, 0};
        e.rotationStartVar = 180, e.rotationEnd = 360, e.rotationEndVar = 360;
        e.texture = "Particle_Confetti.png";
        return plist(e);
    });
    // A ring of golden stars spinning out from the middle (radius mode).
    pack.text("Stomuch_Level_Complete.plist", [] {
        Emitter e = sparkle({1, 0.85, 0.2, 1}, {0, 0.15, 0.2, 0}, 1.5, 200);
        // The speed and gravity that sparkle filled in are still written, but have no effect in
        // this mode.
        e.emitterType = 1;
        e.life = 2, e.lifeVar = 0.4;
        e.maxRadius = 320, e.maxRadiusVar = 60, e.minRadius = 0;
        // Over a mean life of 2 s this turns a star 240 degrees around the centre, two thirds of a
        // circle.
        e.rotatePerSecond = 120, e.rotatePerSecondVar = 30;
        return plist(e);
    });
}

}  // namespace art
