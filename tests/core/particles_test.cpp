/*
 * Checks particle emitters from plist text through simulation to drawing and removal from the
 * scene tree. Most tests take a ParticleConfig, parsed or built in code, give it to a
 * ParticleSystem, tick that and look at its live particles. The systems draw from the random
 * source of the fixture's engine, so a test that compares two runs has to set the seed before it
 * makes each system, and has to finish one run before it starts the other. The later tests hold a
 * system that is read rarely to the exact bits of one that is read after every frame.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/particle_system.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "service_test_support.h"
#include "tests/support/temp_dir.h"

using engine::ParticleConfig;
using engine::ParticleSystem;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Wraps the keys and values in a valid plist shell, so that a test case which passes a broken
// fragment is wrong in that fragment alone.
std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>\n";
}

// A gravity emitter with every key set to a value of its own, so that a key read into the wrong field shows.
const std::string kFullPlist = plist(R"(
    <key>maxParticles</key><integer>50</integer>
    <key>duration</key><real>2.5</real>
    <key>emissionRate</key><real>20</real>
    <key>particleLifespan</key><real>1.5</real> <key>particleLifespanVariance</key><real>0.25</real>
    <key>angle</key><real>45</real> <key>angleVariance</key><real>10</real>
    <key>sourcePositionx</key><real>160</real> <key>sourcePositiony</key><real>240</real>
    <key>sourcePositionVariancex</key><real>3</real> <key>sourcePositionVariancey</key><real>4</real>
    <key>startParticleSize</key><real>32</real> <key>startParticleSizeVariance</key><real>5</real>
    <key>finishParticleSize</key><real>-1</real> <key>finishParticleSizeVariance</key><real>6</real>
    <key>startColorRed</key><real>0.1</real> <key>startColorGreen</key><real>0.2</real>
    <key>startColorBlue</key><real>0.3</real> <key>startColorAlpha</key><real>0.4</real>
    <key>startColorVarianceRed</key><real>0.01</real> <key>startColorVarianceAlpha</key><real>0.04</real>
    <key>finishColorRed</key><real>0.5</real> <key>finishColorGreen</key><real>0.6</real>
    <key>finishColorBlue</key><real>0.7</real> <key>finishColorAlpha</key><real>0</real>
    <key>finishColorVarianceGreen</key><real>0.06</real>
    <key>rotationStart</key><real>11</real> <key>rotationStartVariance</key><real>12</real>
    <key>rotationEnd</key><real>13</real> <key>rotationEndVariance</key><real>14</real>
    <key>emitterType</key><integer>0</integer>
    <key>gravityx</key><real>-7</real> <key>gravityy</key><real>-8</real>
    <key>speed</key><real>100</real> <key>speedVariance</key><real>9</real>
    <key>radialAcceleration</key><real>15</real> <key>radialAccelVariance</key><real>16</real>
    <key>tangentialAcceleration</key><real>17</real> <key>tangentialAccelVariance</key><real>18</real>
    <key>maxRadius</key><real>19</real> <key>maxRadiusVariance</key><real>20</real>
    <key>minRadius</key><real>21</real>
    <key>rotatePerSecond</key><real>22</real> <key>rotatePerSecondVariance</key><real>23</real>
    <key>textureFileName</key><string>snowflake.png</string>
    <key>textureImageData</key><string>H4sIAAAAAAAAA</string>
    <key>blendFuncSource</key><integer>1</integer>
    <key>blendFuncDestination</key><integer>771</integer>
    <key>somethingElse</key><array><real>1</real></array>
)");

// Every particle's state, for comparing two runs.
std::vector<float> snapshot(const ParticleSystem& system) {
    // Compares as floats and on part of the fields, which is enough to tell two seeds apart. A
    // system without particles gives an empty vector, so callers must rule that out before they
    // trust an equality.
    std::vector<float> out;
    for (const engine::Particle& p : system.particles()) {
        for (float v : {p.pos.x, p.pos.y, p.size, p.rotation, p.life, p.color.r, p.color.a}) out.push_back(v);
    }
    return out;
}

void run(ParticleSystem& system, double seconds, double dt = 1.0 / 60.0) {
    // Rounds because the division can land just under a whole number: truncating 17.999... for 0.3
    // s at 60 frames a second would lose a frame. Frame numbers start again at 1 on each call, so
    // a system run twice sees them repeat.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) system.tick(dt, static_cast<std::uint64_t>(i + 1));
}

ParticleConfig simpleGravity(int maxParticles, float rate, float life, double duration) {
    // Sets no accelerations, colours or sizes, which stay at the defaults for callers to change.
    // An angle variance of 180 sends particles in all directions, speeds lie between 30 and 70,
    // and a duration of -1 emits without end.
    ParticleConfig c;
    c.mode = ParticleConfig::Mode::Gravity;
    c.maxParticles = maxParticles;
    c.emissionRate = rate;
    c.life = life;
    c.duration = duration;
    c.speed = 50.0f;
    c.speedVar = 20.0f;
    c.angleVar = 180.0f;
    return c;
}

// Gives each test its own engine, with a fixed seed and a temporary directory as a search path.
// The systems are not handed the engine but draw from its random source, so it has to exist before
// they do. `dir` is declared first and so is destroyed last, after the engine that searches it.
class Particles : public testing::Test {
protected:
    Particles() {
        engine.random().setSeed(2024);
        engine.files().addSearchPath(dir.path());
    }
    TempDir dir;
    engine::Engine engine;
};

}  // namespace

TEST_F(Particles, APlistIsReadInTheUsualKeys) {
    std::string error;
    const auto c = ParticleConfig::parse(kFullPlist, &error);
    // The text also holds embedded image data, an unknown key with an array as its value, and the
    // radius keys although the emitter type is gravity. None of these may make the parse fail, and
    // the radius values are still stored.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c->maxParticles, 50);
    EXPECT_EQ(c->duration, 2.5);
    EXPECT_EQ(c->emissionRate, 20.0f);
    EXPECT_EQ(c->life, 1.5f);
    EXPECT_EQ(c->lifeVar, 0.25f);
    EXPECT_EQ(c->angle, 45.0f);
    EXPECT_EQ(c->angleVar, 10.0f);
    EXPECT_EQ(c->sourcePosition, (engine::Vec2{160, 240}));
    EXPECT_EQ(c->sourcePositionVar, (engine::Vec2{3, 4}));
    EXPECT_EQ(c->startSize, 32.0f);
    EXPECT_EQ(c->startSizeVar, 5.0f);
    // The parser keeps -1 as it stands. Its meaning, that a particle keeps its start size, is
    // applied by the simulation.
    EXPECT_EQ(c->endSize, -1.0f);
    EXPECT_EQ(c->endSizeVar, 6.0f);
    EXPECT_EQ(c->startColor.r, 0.1f);
    EXPECT_EQ(c->startColor.g, 0.2f);
    EXPECT_EQ(c->startColor.b, 0.3f);
    EXPECT_EQ(c->startColor.a, 0.4f);
    EXPECT_EQ(c->startColorVar.r, 0.01f);
    // The plist has no key for this one: an absent variance reads as zero.
    EXPECT_EQ(c->startColorVar.g, 0.0f);
    EXPECT_EQ(c->startColorVar.a, 0.04f);
    EXPECT_EQ(c->endColor.r, 0.5f);
    EXPECT_EQ(c->endColor.b, 0.7f);
    EXPECT_EQ(c->endColor.a, 0.0f);
    EXPECT_EQ(c->endColorVar.g, 0.06f);
    EXPECT_EQ(c->startSpin, 11.0f);
    EXPECT_EQ(c->startSpinVar, 12.0f);
    EXPECT_EQ(c->endSpin, 13.0f);
    EXPECT_EQ(c->endSpinVar, 14.0f);
    EXPECT_EQ(c->gravity, (engine::Vec2{-7, -8}));
    EXPECT_EQ(c->speed, 100.0f);
    EXPECT_EQ(c->speedVar, 9.0f);
    EXPECT_EQ(c->radialAccel, 15.0f);
    EXPECT_EQ(c->radialAccelVar, 16.0f);
    EXPECT_EQ(c->tangentialAccel, 17.0f);
    EXPECT_EQ(c->tangentialAccelVar, 18.0f);
    // The file's maxRadius is where a particle starts and its minRadius where it ends, so the
    // names do not match the fields one to one.
    EXPECT_EQ(c->startRadius, 19.0f);
    EXPECT_EQ(c->startRadiusVar, 20.0f);
    EXPECT_EQ(c->endRadius, 21.0f);
    EXPECT_EQ(c->rotatePerSecond, 22.0f);
    EXPECT_EQ(c->rotatePerSecondVar, 23.0f);
    EXPECT_EQ(c->texture, "snowflake.png");
    // 1 and 771 are the OpenGL values of GL_ONE and GL_ONE_MINUS_SRC_ALPHA.
    EXPECT_EQ(c->blend, (engine::BlendFunc{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha}));
}

TEST_F(Particles, WithoutAnEmissionRateAFullEmitterIsEmittedOverOneLifespan) {
    const auto c = ParticleConfig::parse(plist("<key>maxParticles</key><integer>120</integer>"
                                               "<key>particleLifespan</key><real>4</real>"
                                               "<key>emitterType</key><integer>1</integer>"),
                                         nullptr);
    ASSERT_TRUE(c);
    // 120 particles over a lifespan of 4 s make 30 a second, the rate at which the first particles
    // die just as the emitter fills up.
    EXPECT_EQ(c->emissionRate, 30.0f);
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c->blend, engine::BlendFunc::additive()) << "no blend keys: the default";
}

TEST_F(Particles, ABadPlistIsAClearErrorAndAnEmptySystemNeverACrash) {
    struct Case {
        const char* what;
        std::string contents;
        const char* errorMentions;
    };
    // Each row breaks one thing, and errorMentions ties the message to the key or element at
    // fault. The count of 2000000000 still fits a 32-bit int, so it takes a limit on the count,
    // not an overflow check, to refuse it.
    const Case cases[] = {
        {"not XML", "this is not xml <<<", "XML"},
        {"unclosed XML", "<plist><dict><key>maxParticles</key>", "XML"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>", "<dict>"},
        {"empty file", "", "XML"},
        {"no maxParticles", plist("<key>duration</key><real>1</real>"), "maxParticles"},
        {"a number as a string", plist("<key>maxParticles</key><string>many</string>"), "maxParticles"},
        {"a real that is no number", plist("<key>maxParticles</key><integer>5</integer>"
                                           "<key>speed</key><real>fast</real>"), "speed"},
        {"an infinite real", plist("<key>maxParticles</key><integer>5</integer><key>angle</key><real>inf</real>"),
         "angle"},
        {"a fractional particle count", plist("<key>maxParticles</key><real>2.5</real>"), "maxParticles"},
        {"a negative particle count", plist("<key>maxParticles</key><integer>-3</integer>"), "maxParticles"},
        {"an absurd particle count", plist("<key>maxParticles</key><integer>2000000000</integer>"), "maxParticles"},
        {"an unknown emitter type", plist("<key>maxParticles</key><integer>5</integer>"
                                          "<key>emitterType</key><integer>2</integer>"), "emitterType"},
        {"a texture as a number", plist("<key>maxParticles</key><integer>5</integer>"
                                        "<key>textureFileName</key><real>1</real>"), "textureFileName"},
        {"a key without a value", plist("<key>maxParticles</key><integer>5</integer><key>speed</key>"), "speed"},
        {"a value without a key", plist("<integer>5</integer>"), "<key>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(c.contents, &error));
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;

        // The same contents now go through a file. The name is reused by all cases, so create has
        // to read the file anew each time.
        dir.write("bad.plist", c.contents);
        // A new capture for each case, so that the count below covers this one load.
        LogCapture log;
        auto system = ParticleSystem::create("bad.plist");
        ASSERT_TRUE(system);
        ASSERT_EQ(log.countWithTag("Particles"), 1u);
        EXPECT_TRUE(log.anyContains("Particles", "bad.plist"));
        // The log must carry the very text that parse returned, along with the file name, so that
        // a broken asset can be traced from the log alone.
        EXPECT_TRUE(log.anyContains("Particles", error));
        EXPECT_EQ(system->sourceFile(), "bad.plist");
        run(*system, 1.0);
        // A reset starts a working emitter again, but here there is no configuration to emit from,
        // so the system must stay empty and inactive after it too.
        system->resetSystem();
        run(*system, 1.0);
        EXPECT_TRUE(system->particles().empty());
        EXPECT_FALSE(system->isActive());
    }
}

TEST_F(Particles, AMissingPlistIsLoggedAndReportedAsAMissingAsset) {
    LogCapture log;
    auto system = ParticleSystem::create("Snow_Fall.plist");
    ASSERT_TRUE(system);
    EXPECT_TRUE(log.anyContains("Particles", "Snow_Fall.plist"));
    // The engine is new for this test, so the flag can only come from this load.
    EXPECT_TRUE(engine.anyAssetMissing());
    run(*system, 0.5);
    EXPECT_TRUE(system->particles().empty());
}

TEST_F(Particles, ALoadedPlistEmitsFromTheFilesSourcePosition) {
    dir.write("fx/good.plist", kFullPlist);
    auto system = ParticleSystem::create("fx/good.plist");
    // The file's source position becomes the position of the system itself.
    EXPECT_EQ(system->position(), (engine::Vec2{160, 240}));
    EXPECT_EQ(system->config().texture, "snowflake.png");
    run(*system, 0.5);
    // Lives are at least 1.25 s and the limit is 50, so no death and no full emitter disturbs the
    // count.
    EXPECT_EQ(system->particles().size(), 10u);  // 20 a second for half a second
}

TEST_F(Particles, TheSimulationIsDeterministicForASeed) {
    const auto runWithSeed = [&](std::uint64_t seed, ParticleConfig config) {
        // The seed has to be set before the system is made, so that whatever it draws, from its
        // construction on, starts from the same place.
        engine.random().setSeed(seed);
        ParticleSystem system(std::move(config));
        run(system, 2.0);
        return snapshot(system);
    };
    for (const ParticleConfig& config : {ParticleConfig::galaxy(), *ParticleConfig::parse(kFullPlist, nullptr)}) {
        const auto first = runWithSeed(7, config);
        // Two empty runs would be equal for any seed and prove nothing.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(runWithSeed(7, config), first);
        EXPECT_NE(runWithSeed(8, config), first);
    }
}

TEST_F(Particles, TheCountIsBoundedByMaxParticlesAndTheStorageNeverMoves) {
    // 1000 a second living about 5 s would come to some 5000 particles, far more than the 64
    // allowed, so the limit is what holds the count.
    ParticleSystem system(simpleGravity(64, 1000.0f, 5.0f, -1.0));
    run(system, 0.05);
    // Taken after three frames, when about 50 of the 64 particles exist. The remaining births
    // would move the storage if it grew on demand.
    const float* storage = system.particles().data();
    std::size_t most = 0;
    // 600 frames are 10 s, twice a particle's life, so dead particles are also replaced by new
    // ones while the address is watched.
    for (int frame = 0; frame < 600; ++frame) {
        system.tick(1.0 / 60.0, static_cast<std::uint64_t>(frame + 10));
        most = std::max(most, system.particles().size());
        ASSERT_LE(system.particles().size(), 64u);
        // The address is compared just when there are particles, since an empty range need not
        // point at the storage.
        if (!system.particles().empty()) {
            ASSERT_EQ(system.particles().data(), storage);
        }
    }
    EXPECT_EQ(most, 64u);
    EXPECT_TRUE(system.isActive()) << "an endless emitter keeps going";
}

TEST_F(Particles, AFiniteBurstEmitsTheSameWhateverTheFrameRateAndEndsByItself) {
    for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.1, 0.3}) {
        SCOPED_TRACE(dt);
        ParticleSystem system(simpleGravity(100, 20.0f, 1.0f, 0.6));
        std::size_t emitted = 0, before = 0;
        double t = 0;
        // Adding dt again and again can stop a rounding error short of 0.6; the slack of 1e-9
        // keeps that from running one frame too many.
        while (t < 0.6 - 1e-9) {
            // The frame number stays 1 throughout, so the emission must follow dt and not the
            // number.
            system.tick(dt, 1);
            t += dt;
            // A burst of life 1 s: nothing dies while it emits, so the count is what was emitted.
            emitted = system.particles().size();
            EXPECT_GE(emitted, before);
            before = emitted;
        }
        // With dt = 0.3 the burst is two frames of six births each, with dt = 1/60 it is 36 frames
        // with a birth every third one or so. Both must end at 12.
        EXPECT_EQ(emitted, 12u);  // 20 a second for 0.6 s
        // Activity is about emission: the system is inactive as soon as its duration is used up,
        // while all 12 particles still live.
        EXPECT_FALSE(system.isActive());
        run(system, 1.2, dt);
        EXPECT_TRUE(system.particles().empty());
    }
}

TEST_F(Particles, WhatIsDrawnOfASystemCoversAtMostSixteenScreens) {
    struct Case {
        const char* name;
        int count;
        float size;
        std::size_t drawn;  // 0: all of them
    };
    // The second row expects the area budget divided by one particle's 300 x 300, rounded down. A
    // particle of 5000 x 5000 is over the budget by itself and is still drawn, so the limit does
    // not bring a system with particles down to nothing.
    const Case cases[] = {
        {"a burst of the pack's kind", 300, 50.0f, 0},
        {"each limit at its top", 100000, 300.0f, static_cast<std::size_t>(ParticleSystem::kMaxDrawnArea / (300.0f * 300.0f))},
        {"one particle larger than the budget", 1, 5000.0f, 1},
        {"many of those", 1000, 5000.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 1e9 a second a single tick asks for over 16 million births, which fills even the
        // largest count at once, and a life of 1000 s keeps all of them alive.
        ParticleConfig config = simpleGravity(c.count, 1e9f, 1000.0f, -1.0);
        config.startSize = config.endSize = c.size;
        ParticleSystem system(config);
        system.tick(1.0 / 60.0, 1);
        ASSERT_EQ(system.particles().size(), static_cast<std::size_t>(c.count)) << "all live: the simulation keeps them";
        EXPECT_EQ(system.drawnParticles().size(), c.drawn == 0 ? system.particles().size() : c.drawn);
        // The drawn particles are the front part of the live ones, seen in the same storage and
        // not copied.
        EXPECT_EQ(system.drawnParticles().data(), system.particles().data());
    }
}

TEST_F(Particles, StopLetsParticlesDieOutAndResetStartsAfresh) {
    ParticleSystem system(simpleGravity(50, 30.0f, 0.5f, -1.0));
    run(system, 0.3);
    EXPECT_FALSE(system.particles().empty());
    system.stopSystem();
    // Longer than the life of 0.5 s, so that even a particle born in the last frame before the
    // stop has died.
    run(system, 0.6);
    EXPECT_TRUE(system.particles().empty());
    EXPECT_FALSE(system.isActive());
    system.resetSystem();
    // The reset takes effect at once, before any tick.
    EXPECT_TRUE(system.isActive());
    run(system, 0.3);
    EXPECT_FALSE(system.particles().empty());
}

TEST_F(Particles, ASystemSetToRemoveItselfLeavesTheTreeOnceItHasStoppedAndItsParticlesAreGone) {
    struct Case {
        const char* name;
        double duration;  // -1: endless
        bool autoRemove;
        int stopFrame;    // stopped before this frame; 0: never
        double leaves;    // seconds after it was added when it has left the tree (a frame or two of slack); 0: stays
    };
    // The expected time is the end of emission plus one life of 1 s: 0.5 + 1 for the burst, and 1
    // + 1 for the system stopped before frame 61, after 60 frames. The empty system has nothing to
    // wait for and goes in its first frame.
    const Case cases[] = {
        {"a 0.5 s burst of 1 s particles", 0.5, true, 0, 1.5},
        {"the same burst left to stay", 0.5, false, 0, 0},
        {"an endless system", -1, true, 0, 0},
        {"an endless system stopped at 1 s", -1, true, 61, 2.0},
        {"an empty system", 0.0, true, 0, 1.0 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameLoop loop{engine};
        auto scene = engine::Scene::create();
        // The director takes ownership of the scene below, so a plain pointer is kept for adding
        // the system and counting children.
        engine::Scene* stage = scene.get();
        engine.director().runWithScene(std::move(scene));
        // A step before the system is added, so that frame 1 below is the first one it lives
        // through.
        loop.step(1.0 / 60.0, nullptr);
        // 30 a second with lives of 1 s need about 30 places, so with 40 the limit does not hold
        // births back and shift the time of the last one.
        const ParticleConfig config = simpleGravity(c.duration == 0.0 ? 0 : 40, 30.0f, 1.0f, c.duration);
        ParticleSystem* system = stage->addChild(std::make_unique<ParticleSystem>(config));
        system->setAutoRemoveOnFinish(c.autoRemove);
        int left = 0;
        // Runs for up to 4 s, well beyond the latest expected removal at 2 s. The loop ends with
        // the frame in which the system leaves, since the tree owned it and `system` must not be
        // used after that.
        for (int frame = 1; frame <= 240 && left == 0; ++frame) {
            if (frame == c.stopFrame) system->stopSystem();
            loop.step(1.0 / 60.0, nullptr);
            if (stage->children().empty()) left = frame;
        }
        if (c.leaves == 0) {
            EXPECT_EQ(left, 0);
        } else {
            // For 1.5 s this accepts frames 90 to 92: leaving early would cut off live particles,
            // and the two frames above allow for rounding and for the order of work within a
            // frame.
            EXPECT_GE(left, static_cast<int>(std::lround(c.leaves * 60)));
            EXPECT_LE(left, static_cast<int>(std::lround(c.leaves * 60)) + 2);
        }
        // Lets go of this case's scene before its frame loop is destroyed and the next case puts
        // up its own.
        engine.director().clear();
    }
}

TEST_F(Particles, ParticlesMoveAndChangeAsConfigured) {
    // No variances: each particle follows its formula exactly.
    ParticleConfig up;
    up.maxParticles = 1;
    // With one place and 1000 births a second, the particle is born in the first 1 ms step, so
    // after 1 s of running its age is 1 s to within a step.
    up.emissionRate = 1000.0f;
    up.life = 2.0f;
    up.angle = 90.0f;  // counter-clockwise from +x: straight up
    up.speed = 100.0f;
    up.gravity = {0.0f, -100.0f};
    up.startSize = 20.0f;
    up.endSize = 0.0f;
    up.startColor = {1, 1, 1, 1};
    up.endColor = {0, 0, 0, 0};
    up.startSpin = 0.0f;
    up.endSpin = 90.0f;
    ParticleSystem gravity(up);
    // The small step keeps the error of stepwise integration well inside the tolerances below.
    run(gravity, 1.0, 0.001);
    ASSERT_EQ(gravity.particles().size(), 1u);
    const engine::Particle& g = gravity.particles()[0];
    EXPECT_NEAR(g.pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(g.pos.y, 50.0f, 0.5f);  // 100 t - 50 t^2 at t = 1
    // Half of the 2 s life is over, so size, alpha and rotation are each midway: 20 to 0 gives 10,
    // 1 to 0 gives 0.5 and 0 to 90 gives 45.
    EXPECT_NEAR(g.size, 10.0f, 0.1f);
    EXPECT_NEAR(g.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(g.rotation, 45.0f, 0.1f);

    ParticleConfig ring;
    ring.mode = ParticleConfig::Mode::Radius;
    ring.maxParticles = 1;
    ring.emissionRate = 1000.0f;
    ring.life = 2.0f;
    ring.angle = 0.0f;
    ring.startRadius = 100.0f;
    ring.endRadius = 0.0f;
    ring.rotatePerSecond = 90.0f;
    ring.endSize = -1.0f;  // keeps its start size
    ParticleSystem radius(ring);
    run(radius, 1.0, 0.001);
    ASSERT_EQ(radius.particles().size(), 1u);
    const engine::Particle& r = radius.particles()[0];
    // Halfway from 100 to 0. At 90 degrees a second the angle has gone from 0 to 90, which puts
    // the particle on the y axis at (0, 50).
    EXPECT_NEAR(r.radius, 50.0f, 0.2f);
    EXPECT_NEAR(r.pos.x, 0.0f, 0.5f);  // a quarter turn from +x, counter-clockwise
    EXPECT_NEAR(r.pos.y, 50.0f, 0.5f);
    // Compared exactly: with an end size of -1 the size does not change at all, so not even a
    // rounding error is allowed.
    EXPECT_EQ(r.size, ring.startSize);
}

TEST_F(Particles, TheGalaxySwirlsAdditivelyForever) {
    auto galaxy = ParticleSystem::createGalaxy();
    EXPECT_EQ(galaxy->config().blend, engine::BlendFunc::additive());
    EXPECT_EQ(galaxy->config().duration, -1.0);
    run(*galaxy, 10.0);
    EXPECT_TRUE(galaxy->isActive());
    EXPECT_GT(galaxy->particles().size(), 100u);
    const auto& c = galaxy->config();
    for (const engine::Particle& p : galaxy->particles()) {
        // No particle may be further out than the largest start radius; the extra unit allows for
        // rounding.
        ASSERT_LE(p.pos.length(), c.startRadius + c.startRadiusVar + 1.0f);
        ASSERT_GT(p.color.r, p.color.b) << "warm colours";
    }
}

TEST_F(Particles, DrawingHandsTheSystemToTheRenderer) {
    engine::NullRenderer renderer;
    auto system = ParticleSystem::createGalaxy();
    system->visit(renderer, engine::Affine::identity());
    // The renderer adds up the systems it is given, so the same count after the second visit shows
    // that an invisible system was not handed over.
    EXPECT_EQ(renderer.particleSystems, 1);
    system->setVisible(false);
    system->visit(renderer, engine::Affine::identity());
    EXPECT_EQ(renderer.particleSystems, 1);
}

// A renderer skips a system whose reach box misses its output, so every live particle's square must lie
// inside the box, whatever the ranges of the file and however long it has run.
TEST_F(Particles, EveryParticleStaysInsideTheReachBoxOfARadiusSystem) {
    struct Case {
        const char* name;
        float startRadius, startRadiusVar, endRadius, endRadiusVar, startSize, endSize;
        engine::Vec2 sourceVar;
    };
    // The rows put the greatest reach in different places: at the start (100 + 20), at the end
    // (200 + 40), and at a constant radius, where the end radius of -1 means the start radius is
    // kept and the spread of the source adds to the reach.
    const Case cases[] = {
        {"shrinking ring", 100, 20, 0, 0, 30, 5, {0, 0}},
        {"growing ring", 10, 5, 200, 40, 5, 60, {0, 0}},
        {"ring of constant radius and size", 80, 0, -1, 0, 20, -1, {30, 10}},
    };
    for (const Case& c : cases) {
        ParticleConfig ring;
        ring.mode = ParticleConfig::Mode::Radius;
        ring.maxParticles = 200;
        ring.emissionRate = 100.0f;
        ring.life = 1.5f;
        ring.lifeVar = 0.5f;
        ring.angleVar = 180.0f;
        ring.startRadius = c.startRadius;
        ring.startRadiusVar = c.startRadiusVar;
        ring.endRadius = c.endRadius;
        ring.endRadiusVar = c.endRadiusVar;
        ring.startSize = c.startSize;
        ring.startSizeVar = 4.0f;
        ring.endSize = c.endSize;
        ring.rotatePerSecond = 120.0f;
        ring.rotatePerSecondVar = 60.0f;
        ring.sourcePositionVar = c.sourceVar;
        ParticleSystem system(ring);
        // Taken once, before the first tick: the box has to follow from the configuration alone
        // and hold for the whole run.
        const engine::Rect box = system.reachBox();
        // 300 frames are 5 s and lives last 1 to 2 s, so several generations of particles pass
        // through.
        for (int frame = 0; frame < 300; ++frame) {
            run(system, 1.0 / 60.0);
            for (const engine::Particle& p : system.particles()) {
                // Half the diagonal of a square is its side times 0.70711, rounded up here. A
                // square turned by any angle stays within that distance of its centre, so size 30
                // needs about 21.2 on each side.
                const float half = p.size * 0.7072f;
                ASSERT_TRUE(box.contains(p.pos + engine::Vec2{half, half}) && box.contains(p.pos - engine::Vec2{half, half}))
                    << c.name << ": a particle at (" << p.pos.x << ", " << p.pos.y << ") size " << p.size;
            }
        }
    }
    auto galaxy = ParticleSystem::createGalaxy();
    run(*galaxy, 5.0);
    for (const engine::Particle& p : galaxy->particles()) ASSERT_TRUE(galaxy->reachBox().contains(p.pos));

    ParticleConfig falling;  // speeds and accelerations leave a gravity system's reach open
    ParticleSystem gravity(falling);
    // A point this far out must count as inside, so that a gravity system is not skipped on
    // account of its box.
    EXPECT_TRUE(gravity.reachBox().contains({1e9f, -1e9f}));
}

namespace {

// Every number of every live particle, in order, bit for bit.
std::vector<std::uint32_t> fullState(const ParticleSystem& system) {
    std::vector<std::uint32_t> out;
    // Bits are kept instead of floats because a NaN is unequal to itself as a float, and 0 and -0
    // compare equal. As integers, equal NaNs match and a changed sign of zero shows.
    const auto put = [&out](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
    for (const engine::Particle& p : system.particles()) {
        for (float v : {p.pos.x, p.pos.y, p.dir.x, p.dir.y, p.color.r, p.color.g, p.color.b, p.color.a,
                        p.deltaColor.r, p.deltaColor.a, p.size, p.deltaSize, p.rotation, p.deltaRotation, p.life,
                        p.radialAccel, p.tangentialAccel, p.angle, p.degreesPerSecond, p.radius, p.deltaRadius,
                        p.start.x, p.start.y})
            put(v);
    }
    return out;
}

// FNV-1a over the numbers.
std::uint64_t fingerprint(const std::vector<std::uint32_t>& values) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint32_t v : values) {
        // Takes the bytes by shifting, lowest first, so the result does not depend on the byte
        // order of the machine. The product wraps modulo 2^64, which is well defined for unsigned
        // numbers.
        for (int byte = 0; byte < 4; ++byte) {
            h ^= (v >> (8 * byte)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// A named configuration, shared by the test against recorded numbers and the one that varies how
// often a system is read.
struct Read_Case {
    const char* name;
    ParticleConfig config;
};

std::vector<Read_Case> readCases() {
    // 120 a second with lives of 3 s on average would need 360 places but has 300, so this emitter
    // fills up after 2.5 s and then runs at its limit. The order of the cases returned here is
    // that of the rows of recorded numbers and has to stay so.
    ParticleConfig longLived = simpleGravity(300, 120.0f, 3.0f, -1.0);
    longLived.lifeVar = 1.0f;
    longLived.radialAccel = 30.0f;
    longLived.tangentialAccelVar = 40.0f;
    longLived.gravity = {5.0f, -20.0f};
    longLived.startColorVar = {0.2f, 0.2f, 0.2f, 0.2f};
    longLived.endSize = 2.0f;
    longLived.endSizeVar = 1.0f;
    longLived.sourcePositionVar = {10.0f, 4.0f};
    ParticleConfig fullRing = ParticleConfig::galaxy();
    fullRing.maxParticles = 40;  // full most of the time: births wait for deaths
    ParticleConfig shortSpray = ParticleConfig::galaxy();
    // A base life of 0.01 s is shorter than most of the uneven frames, so particles can be born
    // and die within a single one. The 0.25 s frame alone asks for 150 births.
    shortSpray.life = 0.01f;
    shortSpray.emissionRate = 600.0f;
    shortSpray.maxParticles = 2000;
    // 4000 a second for 0.05 s ask for 200 particles where there is room for 80, so the limit cuts
    // the burst short.
    ParticleConfig burst = simpleGravity(80, 4000.0f, 1.5f, 0.05);
    burst.lifeVar = 1.4f;  // some born dead
    return {{"long-lived gravity", longLived},
            {"full radius emitter", fullRing},
            {"short-lived spray", shortSpray},
            {"burst", burst},
            {"galaxy", ParticleConfig::galaxy()}};
}

// Uneven frames, some longer than a particle's life.
constexpr double kUnevenFrames[] = {1.0 / 60.0, 1.0 / 30.0, 0.004, 1.0 / 60.0, 0.25, 1.0 / 60.0, 1.0 / 90.0};

}  // namespace

// The numbers of a system at three of its frames, with the engine's next draw, recorded from a simulation
// that stepped every particle every frame: a change to the simulation that moves any
// particle by one bit, or draws from the engine's source once more or less, shows here.
TEST_F(Particles, TheSimulationKeepsItsRecordedNumbersBitForBit) {
    const std::vector<Read_Case> cases = readCases();
    // One row for each case of readCases, in its order, and one column for each reading. The
    // burst's last two numbers are equal because by then no particle is left and nothing more is
    // drawn, so both hash the same single random number.
    const std::uint64_t recorded[][3] = {
        {7291441957983913846ull, 1821976310715148637ull, 17181768493139626515ull},    // long-lived gravity
        {15799813446905750098ull, 6623193907709919760ull, 17187266101511374081ull},   // full radius emitter
        {17779836392984645117ull, 13889180066849860782ull, 16990819108150216813ull},  // short-lived spray
        {4579168908420845667ull, 15698465327187751305ull, 15698465327187751305ull},   // burst (over by then)
        {7868624159211725677ull, 4341560025719075531ull, 15871639528285062442ull},    // galaxy
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        engine.random().setSeed(99);
        ParticleSystem system(cases[i].config);
        std::uint64_t got[3] = {};
        int k = 0;
        for (int f = 0; f < 400; ++f) {
            system.tick(kUnevenFrames[f % std::size(kUnevenFrames)], static_cast<std::uint64_t>(f + 1));
            // About 2, 8.5 and 20 s into the run. The burst's longest life is 2.9 s, so it still
            // has particles at the first reading and none at the second.
            if (f == 40 || f == 170 || f == 399) {
                std::vector<std::uint32_t> state = fullState(system);
                // Draws from a copy, which shows where the random source stands without moving it.
                // A draw from the engine itself would change every later birth.
                engine::Random after = engine.random();
                state.push_back(after.next());
                got[k++] = fingerprint(state);
            }
        }
        for (int j = 0; j < 3; ++j) EXPECT_EQ(got[j], recorded[i][j]) << cases[i].name << ", reading " << j;
    }
}

// A system works out only what is read; whenever it is read, and however rarely, it holds the numbers of a
// system read after every frame, and leaves the engine's random source where that one does.
TEST_F(Particles, WhatIsReadIsTheSameHoweverOftenTheSystemIsRead) {
    // 7 is the length of the pattern of uneven frames, so those readings fall at the same place in
    // it each time; the other intervals shift through it.
    const int readEvery[] = {3, 7, 64, 65, 200};
    const auto& frames = kUnevenFrames;
    for (const Read_Case& c : readCases()) {
        engine.random().setSeed(99);
        // This system runs to its end before the others start, since they all draw from the one
        // source of the engine. Each of the others then sets the seed again and goes through the
        // same sequence.
        ParticleSystem everyFrame(c.config);
        std::vector<std::vector<std::uint32_t>> states;
        std::vector<std::uint32_t> nextDraws;
        for (int f = 0; f < 400; ++f) {
            everyFrame.tick(frames[f % std::size(frames)], static_cast<std::uint64_t>(f + 1));
            states.push_back(fullState(everyFrame));
            engine::Random after = engine.random();
            nextDraws.push_back(after.next());
        }
        for (const int every : readEvery) {
            engine.random().setSeed(99);
            ParticleSystem seldom(c.config);
            for (int f = 0; f < 400; ++f) {
                seldom.tick(frames[f % std::size(frames)], static_cast<std::uint64_t>(f + 1));
                engine::Random after = engine.random();
                // Checked on every frame, also those without a reading: the random draws for
                // births may not be put off until someone reads the particles. Looking at the
                // source does not read the system.
                ASSERT_EQ(after.next(), nextDraws[f]) << c.name << ", read every " << every << ", frame " << f;
                // fullState is itself a reading, so it may be called on these frames alone;
                // calling it on others would make this system the same as the first.
                if ((f + 1) % every == 0) {
                    ASSERT_EQ(fullState(seldom), states[f]) << c.name << ", read every " << every << ", frame " << f;
                }
            }
        }
    }
}

// Particles at the emitter itself, and particles flung past the largest float (whose numbers turn infinite
// and then NaN), step as they do when the system is read only now and then, bit for bit, and stop nothing.
TEST_F(Particles, ParticlesAtTheEmitterOrBeyondTheLargestFloatStepAsWhenReadSeldom) {
    // Without speed, gravity or a spread of the source, each particle stays at the emitter, where
    // the radial and tangential pulls have no direction. Normalising that zero distance carelessly
    // would give 0/0 and NaN.
    ParticleConfig resting = simpleGravity(60, 90.0f, 2.0f, -1.0);
    resting.speed = resting.speedVar = 0.0f;
    resting.gravity = {0.0f, 0.0f};
    resting.radialAccel = 40.0f;
    resting.tangentialAccel = 25.0f;
    ParticleConfig flung = simpleGravity(60, 90.0f, 3.0f, -1.0);
    // Speeds reach 6e37 and the pull adds up to 1e38 a second, against a largest float of about
    // 3.4e38. The square of such a length overflows long before the position itself does.
    flung.speed = 3e37f;
    flung.speedVar = 3e37f;
    flung.radialAccel = 1e38f;
    flung.tangentialAccelVar = 1e38f;
    ParticleConfig someFlung = flung;  // the slow ones stay finite while the fast ones overflow
    someFlung.speed = 1e30f;
    // The speeds are spread almost evenly up to 3e38 either way, so slow and overflowing particles
    // stand side by side in one system.
    someFlung.speedVar = 3e38f;
    someFlung.radialAccel = 0.0f;
    struct Case {
        const char* name;
        ParticleConfig config;
        bool atTheEmitter;
    };
    const Case cases[] = {
        {"resting at the emitter", resting, true},
        {"all flung", flung, false},
        {"some flung", someFlung, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kFrames = 150, kReadEvery = 50;
        engine.random().setSeed(5);
        ParticleSystem everyFrame(c.config);
        std::vector<std::vector<std::uint32_t>> states;
        bool anyNotFinite = false;
        for (int f = 0; f < kFrames; ++f) {
            everyFrame.tick(1.0 / 60.0, static_cast<std::uint64_t>(f + 1));
            for (const engine::Particle& p : everyFrame.particles()) {
                // Collected over all frames and checked after the runs, to prove that the case
                // reached the numbers it is meant to test.
                anyNotFinite |= !std::isfinite(p.pos.x) || !std::isfinite(p.pos.y);
                if (c.atTheEmitter) {
                    ASSERT_EQ(p.pos, (engine::Vec2{0.0f, 0.0f}));
                }
            }
            // Keeps the states after frames 49, 99 and 149 as entries 0, 1 and 2, which the second
            // run finds again by f / kReadEvery.
            if (f % kReadEvery == kReadEvery - 1) states.push_back(fullState(everyFrame));
        }
        engine.random().setSeed(5);
        ParticleSystem seldom(c.config);
        for (int f = 0; f < kFrames; ++f) {
            seldom.tick(1.0 / 60.0, static_cast<std::uint64_t>(f + 1));
            if (f % kReadEvery == kReadEvery - 1) {
                ASSERT_EQ(fullState(seldom), states[f / kReadEvery]) << "frame " << f;
            }
        }
        // The flung cases must really have overflowed, or their comparison would show nothing new,
        // and the resting one must have stayed finite.
        EXPECT_EQ(anyNotFinite, !c.atTheEmitter);
    }
}

// Particles that live longer than the system keeps its steps for unread particles (256 steps, uneven ones
// here, so that a step read from the wrong place shows): read after a long while without reading, or never
// until the end, the numbers and the engine's source are those of a system read after every frame.
TEST_F(Particles, ParticlesLivingLongerThanTheStepLogAreTheSameHoweverSeldomRead) {
    // The uneven frames average about 0.05 s, so 256 steps are some 13 s. Lives here run from 12
    // to 28 s, which is roughly 240 to 560 steps, so most particles outlive the log.
    ParticleConfig slow = simpleGravity(200, 10.0f, 20.0f, -1.0);
    slow.lifeVar = 8.0f;
    slow.radialAccel = 12.0f;
    slow.tangentialAccelVar = 9.0f;
    slow.gravity = {1.0f, -3.0f};
    slow.endSize = 3.0f;
    ParticleConfig slowRing = ParticleConfig::galaxy();
    slowRing.life = 20.0f;
    slowRing.lifeVar = 8.0f;
    slowRing.emissionRate = 10.0f;
    struct Case {
        const char* name;
        int readEvery;  // frames; read once a frame after each such stretch
        int readFor;    // then read this many frames in a row
    };
    // 257 is one frame more than the 256 steps kept, so each stretch without reading just passes
    // the end of the log. The five readings in a row then check that stepping goes on correctly
    // after catching up.
    const Case cases[] = {
        {"read every 300 frames", 300, 1},
        {"read 5 frames in a row every 257 frames", 257, 5},
        {"read only at the end", 1000, 1},
    };
    constexpr int kFrames = 1000;
    for (const ParticleConfig& config : {slow, slowRing}) {
        // One reference run serves all three cases of a configuration, with each case starting
        // again from the same seed.
        engine.random().setSeed(31);
        ParticleSystem everyFrame(config);
        std::vector<std::vector<std::uint32_t>> states;
        std::vector<std::uint32_t> nextDraws;
        for (int f = 0; f < kFrames; ++f) {
            everyFrame.tick(kUnevenFrames[f % std::size(kUnevenFrames)], static_cast<std::uint64_t>(f + 1));
            states.push_back(fullState(everyFrame));
            engine::Random after = engine.random();
            nextDraws.push_back(after.next());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            engine.random().setSeed(31);
            ParticleSystem seldom(config);
            for (int f = 0; f < kFrames; ++f) {
                seldom.tick(kUnevenFrames[f % std::size(kUnevenFrames)], static_cast<std::uint64_t>(f + 1));
                engine::Random after = engine.random();
                // The source must agree on frames without a reading as well, also after the log
                // has run past its length.
                ASSERT_EQ(after.next(), nextDraws[f]) << "frame " << f;
                // With 300 and 1 this reads after 300, 600 and 900 frames, and with 1000 once,
                // after the last. With 257 and 5 it also reads the first four frames, since 1 to 4
                // are below 5, and then frames 257 to 261 of the count, and so on.
                if ((f + 1) % c.readEvery < c.readFor) {
                    ASSERT_EQ(fullState(seldom), states[f]) << "frame " << f;
                }
            }
        }
    }
}
