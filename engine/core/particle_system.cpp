#include "engine/core/particle_system.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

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

// |v| as the C library's hypotf gives it for finite input: the squares summed in double and rounded once.
// Inline and without a branch, so that a loop of them is vector code.
float finiteLength(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// |v| as hypotf gives it for any input: non-finite input goes to hypotf.
float length(float x, float y) {
    const double dx = x, dy = y;
    if (!std::isfinite(dx * dx + dy * dy)) return std::hypot(x, y);
    return finiteLength(x, y);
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

using Field = ParticleArrays::Field;

// A number that changes at its own rate over a particle's life; sizes and radii stop at 0.
struct Rate {
    Field value, perSecond;
    bool atLeastZero;
};

// The fading of every particle: colour, size and spin.
constexpr Rate kFading[] = {
    {Field::colorR, Field::deltaColorR, false}, {Field::colorG, Field::deltaColorG, false},
    {Field::colorB, Field::deltaColorB, false}, {Field::colorA, Field::deltaColorA, false},
    {Field::size, Field::deltaSize, true},      {Field::rotation, Field::deltaRotation, false},
};
// The motion of a radius-mode particle on its circle.
constexpr Rate kCircling[] = {{Field::angle, Field::degreesPerSecond, false}, {Field::radius, Field::deltaRadius, true}};

float stepped(float value, float perSecond, float step, bool atLeastZero) {
    const float v = value + perSecond * step;
    return atLeastZero ? std::max(0.0f, v) : v;
}

// One step of a rate for the particles [0, n).
void stepAll(float* __restrict value, const float* __restrict perSecond, std::size_t n, float step, bool atLeastZero) {
    if (atLeastZero) {
        for (std::size_t i = 0; i < n; ++i) value[i] = stepped(value[i], perSecond[i], step, true);
    } else {
        for (std::size_t i = 0; i < n; ++i) value[i] = stepped(value[i], perSecond[i], step, false);
    }
}

// One step of `rates` for the particles [0, n), an array at a time.
void stepRates(ParticleArrays& particles, std::span<const Rate> rates, std::size_t n, float step) {
    for (const Rate& rate : rates) stepAll(particles[rate.value], particles[rate.perSecond], n, step, rate.atLeastZero);
}

// The unit vector from the emitter (the node's origin) to a particle at (x, y), `distance` from it; zero at
// the origin.
Vec2 radialOf(float x, float y, float distance) {
    return distance > 0.0f ? Vec2{x, y} * (1.0f / distance) : Vec2{};
}

// The same for a finite position. Its distance is never NaN or negative, so its bits are zero exactly at
// the origin: chosen by an integer mask, a loop of these is vector code, where a float comparison would
// keep a branch in it.
void finiteRadialOf(float x, float y, float& radialX, float& radialY) {
    const float distance = finiteLength(x, y);
    const float inverse = 1.0f / distance;
    const std::uint32_t keep = __builtin_bit_cast(std::uint32_t, distance) != 0 ? ~0u : 0u;
    radialX = __builtin_bit_cast(float, __builtin_bit_cast(std::uint32_t, x * inverse) & keep);
    radialY = __builtin_bit_cast(float, __builtin_bit_cast(std::uint32_t, y * inverse) & keep);
}

// One step of a particle's motion: radial and tangential accelerations act around the emitter. Written out
// a coordinate at a time, so that a loop of these is vector code.
void moveByGravity(float& x, float& y, float& dirX, float& dirY, float radialAccel, float tangentialAccel,
                   float radialX, float radialY, float step, float gravityX, float gravityY) {
    // The tangential unit vector is (-radialY, radialX).
    const float accelX = radialX * radialAccel + -radialY * tangentialAccel + gravityX;
    const float accelY = radialY * radialAccel + radialX * tangentialAccel + gravityY;
    dirX = dirX + accelX * step;
    dirY = dirY + accelY * step;
    x = x + dirX * step;
    y = y + dirY * step;
}

// One step of a particle on its own, gathered from the arrays (a catch-up, a position that is not finite):
// the arithmetic of the loops over the arrays.
inline void moveByGravity(Particle& p, float step, Vec2 gravity) {
    const Vec2 radial = radialOf(p.pos.x, p.pos.y, length(p.pos.x, p.pos.y));
    moveByGravity(p.pos.x, p.pos.y, p.dir.x, p.dir.y, p.radialAccel, p.tangentialAccel, radial.x, radial.y, step,
                  gravity.x, gravity.y);
}

// As kCircling.
void moveOnCircle(Particle& p, float step) {
    p.angle = stepped(p.angle, p.degreesPerSecond, step, false);
    p.radius = stepped(p.radius, p.deltaRadius, step, true);
}

// As kFading.
void fade(Particle& p, float step) {
    p.color.r = stepped(p.color.r, p.deltaColor.r, step, false);
    p.color.g = stepped(p.color.g, p.deltaColor.g, step, false);
    p.color.b = stepped(p.color.b, p.deltaColor.b, step, false);
    p.color.a = stepped(p.color.a, p.deltaColor.a, step, false);
    p.size = stepped(p.size, p.deltaSize, step, true);
    p.rotation = stepped(p.rotation, p.deltaRotation, step, false);
}

// The particles [0, n), all at finite positions: one loop of vector code, given arrays that do not overlap.
void moveAllByGravity(float* __restrict x, float* __restrict y, float* __restrict dirX, float* __restrict dirY,
                      const float* __restrict radialAccel, const float* __restrict tangentialAccel, std::size_t n,
                      float step, Vec2 gravity) {
    const float gravityX = gravity.x, gravityY = gravity.y;
    for (std::size_t i = 0; i < n; ++i) {
        float radialX, radialY;
        finiteRadialOf(x[i], y[i], radialX, radialY);
        moveByGravity(x[i], y[i], dirX[i], dirY[i], radialAccel[i], tangentialAccel[i], radialX, radialY, step,
                      gravityX, gravityY);
    }
}

// The first slot from `i` on, below `n`, whose particle has no life left; `n` when there is none.
std::size_t firstDead(const float* life, std::size_t i, std::size_t n) {
    while (i < n && !(life[i] <= 0.0f)) ++i;
    return i;
}

bool positionsFinite(const ParticleArrays& particles, std::size_t n) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const float* x = particles[Field::posX];
    const float* y = particles[Field::posY];
    unsigned notFinite = 0;
    for (std::size_t i = 0; i < n; ++i) {
        notFinite |= static_cast<unsigned>(!(std::fabs(x[i]) <= kMax)) | static_cast<unsigned>(!(std::fabs(y[i]) <= kMax));
    }
    return notFinite == 0;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config) : config_(std::move(config)) {
    ContentServices* content = boundContent();
    assert(content && "a particle system was made with no engine");
    random_ = content ? &content->random() : nullptr;
    // Without a random source there is nothing to emit with.
    config_.maxParticles = random_ ? std::max(config_.maxParticles, 0) : 0;
    capacity_ = static_cast<std::size_t>(config_.maxParticles);
    particles_ = ParticleArrays(capacity_);
    owed_.resize(capacity_);
    due_.reserve(capacity_);
    catchUpScratch_.resize(std::min(capacity_, kCatchUpGroup));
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
        if (count_ < capacity_) emitCounter_ += emitTime;
        // The epsilon lets frame times that sum to a whole number of intervals (1/60 s steps) count in full.
        while (count_ < capacity_ && emitCounter_ + kTimeEpsilon >= interval) {
            emit(eager);
            emitCounter_ -= interval;
        }
        // A full emitter does not save up a burst for when room frees.
        if (count_ == capacity_) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (active_ && config_.duration >= 0.0 && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();

    // The deaths: every particle ages at once; then the last live particle takes a dead one's slot and is
    // looked at in its turn; the arrays never reallocate.
    float* life = particles_[Field::life];
    for (std::size_t i = 0; i < count_; ++i) life[i] -= step;
    for (std::size_t i = firstDead(life, 0, count_); i < count_; i = firstDead(life, i, count_)) {
        --count_;
        particles_.copy(count_, i);
        owed_[i] = owed_[count_];
    }
    // Not stepping now, a survivor whose oldest owed step would leave the log with the next one is brought up
    // to date; while the log holds every owed step, none is.
    due_.clear();
    if (!eager && stepsTaken_ - owedFrom_ >= kStepLog) {
        std::uint64_t owedFrom = stepsTaken_;  // the due ones are brought up to this step
        for (std::size_t i = 0; i < count_; ++i) {
            const std::uint64_t first = firstOwedStep(owed_[i]);
            if (stepsTaken_ - first >= kStepLog) {
                due_.push_back(static_cast<std::uint32_t>(i));
            } else {
                owedFrom = std::min(owedFrom, first);
            }
        }
        owedFrom_ = owedFrom;
    }
    if (!eager) {
        catchUp(due_);
        owing_ = count_ > 0;
        return;
    }
    // Then the motion and fading of the survivors, a number at a time across them all.
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        if (positionsFinite(particles_, count_)) {
            moveAllByGravity(particles_[Field::posX], particles_[Field::posY], particles_[Field::dirX],
                             particles_[Field::dirY], particles_[Field::radialAccel],
                             particles_[Field::tangentialAccel], count_, step, config_.gravity);
        } else {
            for (std::size_t i = 0; i < count_; ++i) {
                Particle p = particles_.get(i);
                moveByGravity(p, step, config_.gravity);
                particles_.set(i, p);
            }
        }
    } else {
        stepRates(particles_, kCircling, count_, step);
    }
    stepRates(particles_, kFading, count_, step);
    syncedAt_ = stepsTaken_;
    owedFrom_ = syncedAt_;
}

void ParticleSystem::emit(bool now) {
    const std::size_t i = count_++;
    Owed& owed = owed_[i];
    owed.at = stepsTaken_ - 1;
    owed.drawn = now;
    owedFrom_ = std::min(owedFrom_, owed.at);
    if (now) {
        Particle p;
        drawStart(config_, *random_, p);
        particles_.set(i, p);
        return;
    }
    // The life now, for the deaths; the rest of the birth's draws are made from a copy of the source when
    // the particle is first needed, and the source leaps over them.
    owed.draws = *random_;
    particles_[Field::life][i] = drawLife(config_, *random_);
    random_->leap(leapPastStart_);
}

void ParticleSystem::catchUp(std::span<const std::uint32_t> indices) const {
    // A group at a time, gathered into the scratch space: particles are stepped apart from one another.
    for (std::size_t first = 0; first < indices.size(); first += catchUpScratch_.size()) {
        catchUpGroup(indices.subspan(first, std::min(catchUpScratch_.size(), indices.size() - first)));
    }
}

void ParticleSystem::catchUpGroup(std::span<const std::uint32_t> indices) const {
    std::uint64_t from = stepsTaken_;
    for (std::size_t j = 0; j < indices.size(); ++j) {
        const std::uint32_t i = indices[j];
        Owed& owed = owed_[i];
        Particle& p = catchUpScratch_[j];
        if (owesStart(owed)) {
            Random draws = owed.draws;
            drawStart(config_, draws, p);
            p.life = particles_[Field::life][i];
        } else {
            p = particles_.get(i);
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
        for (std::size_t j = 0; j < indices.size(); ++j) {
            if (owed_[indices[j]].at > k) continue;
            Particle& p = catchUpScratch_[j];
            if (gravity) {
                moveByGravity(p, step, pull);
            } else {
                moveOnCircle(p, step);
            }
            fade(p, step);
        }
    }
    for (std::size_t j = 0; j < indices.size(); ++j) {
        particles_.set(indices[j], catchUpScratch_[j]);
        owed_[indices[j]].at = stepsTaken_;
    }
}

void ParticleSystem::catchUp() const {
    readSinceStep_ = true;
    if (owing_) {
        owing_ = false;
        due_.clear();
        for (std::size_t i = 0; i < count_; ++i) due_.push_back(static_cast<std::uint32_t>(i));
        catchUp(due_);
        syncedAt_ = stepsTaken_;
        owedFrom_ = syncedAt_;
    }
    if (!placed_ && config_.mode == ParticleConfig::Mode::Radius) placeOnCircles();
    placed_ = true;
}

void ParticleSystem::placeOnCircles() const {
    float* x = particles_[Field::posX];
    float* y = particles_[Field::posY];
    const float* startX = particles_[Field::startX];
    const float* startY = particles_[Field::startY];
    const float* angle = particles_[Field::angle];
    const float* radius = particles_[Field::radius];
    for (std::size_t i = 0; i < count_; ++i) {
        const float a = radians(angle[i]);
        x[i] = startX[i] + std::cos(a) * radius[i];
        y[i] = startY[i] + std::sin(a) * radius[i];
    }
}

ParticleSpan ParticleSystem::particles() const {
    catchUp();
    return {particles_, count_};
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

ParticleSpan ParticleSystem::drawnParticles() const {
    catchUp();
    const float* size = particles_[Field::size];
    // The squares summed in double, several sums side by side: one well inside the budget shows quickly
    // that the sum below, in float and in order, stays inside it too (its rounding, at most 1 + n / 2^24 of
    // the total, cannot double it for up to 2^20 particles).
    if (count_ <= (std::size_t{1} << 20)) {
        constexpr std::size_t kSums = 8;
        double sums[kSums] = {};
        std::size_t i = 0;
        for (; i + kSums <= count_; i += kSums) {
            for (std::size_t k = 0; k < kSums; ++k) sums[k] += static_cast<double>(size[i + k]) * size[i + k];
        }
        for (; i < count_; ++i) sums[0] += static_cast<double>(size[i]) * size[i];
        double total = 0.0;
        for (const double s : sums) total += s;
        if (total <= 0.5 * kMaxDrawnArea) return {particles_, count_};
    }
    float area = 0.0f;
    std::size_t n = 0;
    while (n < count_) {
        area += size[n] * size[n];
        if (n > 0 && !(area <= kMaxDrawnArea)) break;
        ++n;
    }
    return {particles_, n};
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) const { renderer.drawParticles(*this, toWorld); }

}  // namespace engine
