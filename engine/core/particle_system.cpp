#include "engine/core/particle_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/content_services.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/log.h"
#include "engine/core/renderer.h"

namespace engine {

namespace {

// Uniform in [-1, 1), from the engine's seeded source.
float randomMinus1To1(Random& random) {
    return static_cast<float>(random.next() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }

// |v| as the C library's hypotf gives it (the squares summed in double and rounded once), inline: the
// call and its latency were a large part of a frame's particle step. Non-finite input goes to hypotf.
float length(Vec2 v) {
    const double x = v.x, y = v.y;
    const double squared = x * x + y * y;
    if (!std::isfinite(squared)) return std::hypot(v.x, v.y);
    return static_cast<float>(std::sqrt(squared));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F randomColor(Random& r, const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * randomMinus1To1(r)), clamp01(base.g + var.g * randomMinus1To1(r)),
            clamp01(base.b + var.b * randomMinus1To1(r)), clamp01(base.a + var.a * randomMinus1To1(r))};
}

ParticleConfig emptyConfig() {
    ParticleConfig c;
    c.maxParticles = 0;
    c.emissionRate = 0.0f;
    c.duration = 0.0;
    return c;
}

float drawLife(const ParticleConfig& c, Random& r) { return std::max(0.0f, c.life + c.lifeVar * randomMinus1To1(r)); }

// The start values of a particle born with the source at `r`: every draw of a birth, in order, its life
// first. The position is the birth point; radius mode places it on its circle when it is read.
void drawStart(const ParticleConfig& c, Random& r, Particle& p) {
    p = Particle{};
    p.life = drawLife(c, r);
    // Rates of change over the particle's life; a particle with no life dies on its first step.
    const float perSecond = p.life > 0.0f ? 1.0f / p.life : 0.0f;

    p.start = {c.sourcePositionVar.x * randomMinus1To1(r), c.sourcePositionVar.y * randomMinus1To1(r)};
    p.pos = p.start;

    p.color = randomColor(r, c.startColor, c.startColorVar);
    const Color4F end = randomColor(r, c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1(r));
    if (c.endSize != -1.0f) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1(r));
        p.deltaSize = (endSize - p.size) * perSecond;
    }
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1(r);
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1(r);
    p.deltaRotation = (endSpin - p.rotation) * perSecond;

    const float angleDegrees = c.angle + c.angleVar * randomMinus1To1(r);
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float angle = radians(angleDegrees);
        const float speed = c.speed + c.speedVar * randomMinus1To1(r);
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1(r);
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1(r);
    } else {
        p.radius = std::max(0.0f, c.startRadius + c.startRadiusVar * randomMinus1To1(r));
        if (c.endRadius != -1.0f) {
            const float endRadius = std::max(0.0f, c.endRadius + c.endRadiusVar * randomMinus1To1(r));
            p.deltaRadius = (endRadius - p.radius) * perSecond;
        }
        p.angle = angleDegrees;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1(r);
    }
}

// How many draws a birth takes: a fixed number for a configuration.
std::uint64_t drawsPerBirth(const ParticleConfig& c) {
    Random drawn(1), counted(1);
    Particle scratch;
    drawStart(c, drawn, scratch);
    std::uint64_t draws = 0;
    while (!(counted == drawn)) {
        counted.next();
        ++draws;
    }
    return draws;
}

void fade(Particle& p, float step) {
    p.color.r += p.deltaColor.r * step;
    p.color.g += p.deltaColor.g * step;
    p.color.b += p.deltaColor.b * step;
    p.color.a += p.deltaColor.a * step;
    p.size = std::max(0.0f, p.size + p.deltaSize * step);
    p.rotation += p.deltaRotation * step;
}

// One step of a particle's motion and fading. Radial and tangential accelerations act around the emitter,
// the node's origin: `radial` is the unit vector from it to the particle (zero at the origin).
void moveByGravity(Particle& p, float step, Vec2 gravity, Vec2 radial) {
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
    p.dir = p.dir + accel * step;
    p.pos = p.pos + p.dir * step;
    fade(p, step);
}

void moveOnCircle(Particle& p, float step) {
    p.angle += p.degreesPerSecond * step;
    p.radius = std::max(0.0f, p.radius + p.deltaRadius * step);
    fade(p, step);
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config) : config_(std::move(config)) {
    ContentServices* content = boundContent();
    assert(content && "a particle system was made with no engine");
    random_ = content ? &content->random() : nullptr;
    // Without a random source there is nothing to emit with.
    config_.maxParticles = random_ ? std::max(config_.maxParticles, 0) : 0;
    particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    owed_.resize(particles_.size());
    due_.reserve(particles_.size());
    distances_.resize(particles_.size());
    inverses_.resize(particles_.size());
    if (random_) leapPastStart_ = random_->leapOver(drawsPerBirth(config_) - 1);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const auto makeEmpty = [&plistFile] {
        auto system = std::make_unique<ParticleSystem>(emptyConfig());
        system->sourceFile_ = plistFile;
        system->active_ = false;
        return system;
    };
    ContentServices* content = boundContent();
    const auto text = content ? content->files().readText(plistFile) : std::nullopt;
    if (!text) {
        logWarning("Particles", "cannot load %s: the file is not in any asset directory or cannot be read; "
                   "showing nothing in its place", plistFile.c_str());
        if (content) content->reportMissingAsset(plistFile);
        return makeEmpty();
    }
    std::string error;
    auto config = ParticleConfig::parse(*text, &error);
    if (!config) {
        logWarning("Particles", "cannot load %s: %s; showing nothing in its place", plistFile.c_str(), error.c_str());
        if (content) content->reportBadAsset(plistFile);
        return makeEmpty();
    }
    auto system = std::make_unique<ParticleSystem>(std::move(*config));
    system->sourceFile_ = plistFile;
    system->setPosition(system->config_.sourcePosition);
    return system;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createGalaxy() {
    return std::make_unique<ParticleSystem>(ParticleConfig::galaxy());
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0;
}

void ParticleSystem::resetSystem() {
    active_ = config_.maxParticles > 0;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    count_ = 0;
}

void ParticleSystem::advance(double dt) {
    if (dt <= 0.0) return;
    // Removed nodes live to the end of the frame in a director's tree; outside one the removal would free
    // this system under its own call.
    if (autoRemoveOnFinish_ && !active_ && count_ == 0 && parent() && director()) {
        removeFromParent();
        return;
    }
    // A system read since its last step is likely read after this one too (it is being drawn): it steps
    // every particle now, in loops made for it. One nobody read only ages its particles.
    const bool eager = readSinceStep_ && !owing_;
    readSinceStep_ = false;
    placed_ = false;
    const float step = static_cast<float>(dt);
    // Logged first: the particles born in this step move by it too.
    steps_[stepsTaken_ % kStepLog] = step;
    ++stepsTaken_;
    if (active_ && config_.emissionRate > 0.0f) {
        // Emit only for the part of this step that lies inside the emission duration, so a burst gives the
        // same number of particles however the time is sliced into frames.
        const bool endless = config_.duration < 0.0;
        const double emitTime = endless ? dt : std::clamp(config_.duration - elapsed_, 0.0, dt);
        const double interval = 1.0 / config_.emissionRate;
        if (count_ < particles_.size()) emitCounter_ += emitTime;
        // The epsilon lets frame times that sum to a whole number of intervals (1/60 s steps) count in full.
        while (count_ < particles_.size() && emitCounter_ + kTimeEpsilon >= interval) {
            emit(eager);
            emitCounter_ -= interval;
        }
        // A full emitter does not save up a burst for when room frees.
        if (count_ == particles_.size()) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (active_ && config_.duration >= 0.0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();

    // The deaths: the last live particle takes a dead one's slot and is looked at in its turn, so every
    // particle ages once; the array never reallocates. Not stepping now, a survivor whose oldest owed step
    // would leave the log with the next one is brought up to date.
    due_.clear();
    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.life -= step;
        if (p.life <= 0.0f) {
            --count_;
            p = particles_[count_];
            owed_[i] = owed_[count_];
            continue;
        }
        if (!eager && stepsTaken_ - firstOwedStep(owed_[i]) >= kStepLog) due_.push_back(static_cast<std::uint32_t>(i));
        ++i;
    }
    if (!eager) {
        catchUp(due_);
        owing_ = count_ > 0;
        return;
    }
    // Then the motion of the survivors, each on its own: a loop without branches between particles keeps
    // the square roots and divisions of several particles in flight at once.
    const std::span<Particle> live(particles_.data(), count_);
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        const Vec2 gravity = config_.gravity;
        // The distances and their inverses first, in a loop of their own, where no step waits for another.
        for (std::size_t i = 0; i < live.size(); ++i) {
            const float distance = length(live[i].pos);
            distances_[i] = distance;
            inverses_[i] = distance > 0.0f ? 1.0f / distance : 0.0f;
        }
        for (std::size_t i = 0; i < live.size(); ++i) {
            Particle& p = live[i];
            const Vec2 radial = distances_[i] > 0.0f ? p.pos * inverses_[i] : Vec2{};
            moveByGravity(p, step, gravity, radial);
        }
    } else {
        for (Particle& p : live) moveOnCircle(p, step);
    }
    syncedAt_ = stepsTaken_;
}

void ParticleSystem::emit(bool now) {
    Particle& p = particles_[count_];
    Owed& owed = owed_[count_];
    ++count_;
    owed.at = stepsTaken_ - 1;
    owed.drawn = now;
    if (now) {
        drawStart(config_, *random_, p);
        return;
    }
    // The life now, for the deaths; the rest of the birth's draws are made from a copy of the source when
    // the particle is first needed, and the source leaps over them.
    owed.draws = *random_;
    p.life = drawLife(config_, *random_);
    random_->leap(leapPastStart_);
}

void ParticleSystem::catchUp(std::span<const std::uint32_t> indices) const {
    if (indices.empty()) return;
    std::uint64_t from = stepsTaken_;
    for (const std::uint32_t i : indices) {
        Owed& owed = owed_[i];
        if (owesStart(owed)) {
            Particle& p = particles_[i];
            const float lifeLeft = p.life;
            Random draws = owed.draws;
            drawStart(config_, draws, p);
            p.life = lifeLeft;
        }
        owed.at = firstOwedStep(owed);
        owed.drawn = true;
        from = std::min(from, owed.at);
    }
    // Step by step across the particles, so that several particles' steps are in flight at once; each
    // particle takes its own steps in order, as a system stepping every frame would.
    const bool gravity = config_.mode == ParticleConfig::Mode::Gravity;
    const Vec2 pull = config_.gravity;
    for (std::uint64_t k = from; k < stepsTaken_; ++k) {
        const float step = steps_[k % kStepLog];
        for (const std::uint32_t i : indices) {
            if (owed_[i].at > k) continue;
            Particle& p = particles_[i];
            if (gravity) {
                const float distance = length(p.pos);
                const Vec2 radial = distance > 0.0f ? p.pos * (1.0f / distance) : Vec2{};
                moveByGravity(p, step, pull, radial);
            } else {
                moveOnCircle(p, step);
            }
        }
    }
    for (const std::uint32_t i : indices) owed_[i].at = stepsTaken_;
}

void ParticleSystem::catchUp() const {
    readSinceStep_ = true;
    if (owing_) {
        owing_ = false;
        due_.clear();
        for (std::size_t i = 0; i < count_; ++i) due_.push_back(static_cast<std::uint32_t>(i));
        catchUp(due_);
        syncedAt_ = stepsTaken_;
    }
    if (!placed_ && config_.mode == ParticleConfig::Mode::Radius) placeOnCircles();
    placed_ = true;
}

void ParticleSystem::placeOnCircles() const {
    for (std::size_t i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        const float a = radians(p.angle);
        p.pos = p.start + Vec2{std::cos(a), std::sin(a)} * p.radius;
    }
}

std::span<const Particle> ParticleSystem::particles() const {
    catchUp();
    return {particles_.data(), count_};
}

Rect ParticleSystem::reachBox() const {
    constexpr float kFar = std::numeric_limits<float>::max() / 4.0f;
    constexpr Rect kEndless{{-kFar, -kFar}, {2.0f * kFar, 2.0f * kFar}};
    const ParticleConfig& c = config_;
    if (c.mode == ParticleConfig::Mode::Gravity) return kEndless;
    // Radius and size run in a straight line from their start to their end over a particle's life, so the
    // larger end bounds them; the square's half diagonal covers any spin.
    const float startRadius = c.startRadius + std::fabs(c.startRadiusVar);
    const float endRadius = c.endRadius == -1.0f ? 0.0f : c.endRadius + std::fabs(c.endRadiusVar);
    const float startSize = c.startSize + std::fabs(c.startSizeVar);
    const float endSize = c.endSize == -1.0f ? 0.0f : c.endSize + std::fabs(c.endSizeVar);
    const float reach = std::max({startRadius, endRadius, 0.0f}) + std::max({startSize, endSize, 0.0f}) * 0.75f;
    // A margin for the rounding of the per-frame sums.
    const float rx = (std::fabs(c.sourcePositionVar.x) + reach) * 1.01f + 1.0f;
    const float ry = (std::fabs(c.sourcePositionVar.y) + reach) * 1.01f + 1.0f;
    if (!std::isfinite(rx) || !std::isfinite(ry)) return kEndless;
    return {{-rx, -ry}, {2.0f * rx, 2.0f * ry}};
}

std::span<const Particle> ParticleSystem::drawnParticles() const {
    catchUp();
    float area = 0.0f;
    std::size_t n = 0;
    while (n < count_) {
        area += particles_[n].size * particles_[n].size;
        if (n > 0 && !(area <= kMaxDrawnArea)) break;
        ++n;
    }
    return {particles_.data(), n};
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) const { renderer.drawParticles(*this, toWorld); }

}  // namespace engine
