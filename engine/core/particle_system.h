#pragma once
// A particle emitter node. The simulation runs on the engine's random source, one step per frame, and
// allocates nothing after creation. Particles live in the system's own node space.
//
// What nobody reads is not worked out. A system read since its last step (drawn) steps every particle each
// frame; one nobody reads only ages its particles (their lives decide the deaths, and the deaths how many
// are born), while a particle's start values and motion wait until the particles are read or its owed
// steps fill the log of recent steps. The numbers read are those of a system stepping every particle every
// frame, and the engine's random source is left where that one's draws leave it; a particle that dies
// unread costs little more than its life's arithmetic.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/particle_arrays.h"
#include "engine/core/particle_config.h"
#include "engine/core/random.h"

namespace engine {

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleConfig config);
    // Loads a plist through the engine's files. A missing or malformed file is logged and gives an empty
    // system that emits nothing (never null).
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::unique_ptr<ParticleSystem> createGalaxy();
    const char* kind() const override { return "Particles"; }

    const ParticleConfig& config() const { return config_; }
    const std::string& sourceFile() const { return sourceFile_; }
    ParticleSpan particles() const;
    std::size_t liveCount() const { return count_; }
    // The particles drawn this frame: the live ones, cut where their squares together would cover more than
    // kMaxDrawnArea (at least one is drawn). A file's sizes and counts, each inside its limits, cannot make
    // one system's frame cost more than a few screens' worth of drawing.
    ParticleSpan drawnParticles() const;
    // In the system's own units: sixteen screens of the 768 x 1024 design.
    static constexpr float kMaxDrawnArea = 16.0f * 768.0f * 1024.0f;
    // A box in node space that every live particle's square lies inside, from the file's ranges (radius
    // mode); in gravity mode, where speeds and accelerations leave it open, an endless box. A renderer
    // skips a system whose box misses its output: such a system's particles cannot reach the screen.
    Rect reachBox() const;
    // Emitting; live particles go on until their life ends either way.
    bool isActive() const { return active_; }
    // Stops emitting; the particles already out live their life.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    // Once it has stopped emitting and its last particle has died (a one-shot burst that is over, or a
    // stopped system), the system takes itself out of its parent, so that effects made again and again
    // do not pile up in the tree. Off by default; only a system in a director's tree removes itself.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool autoRemovesOnFinish() const { return autoRemoveOnFinish_; }

protected:
    void advance(double dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) const override;

private:
    // Steps kept for particles not yet moved (about four seconds at 60 frames a second); a particle whose
    // oldest owed step is about to leave the log is moved then.
    static constexpr std::size_t kStepLog = 256;
    // What a particle still owes of its simulation.
    struct Owed {
        Random draws{0};       // the engine's source as it stood at the particle's birth
        std::uint64_t at = 0;  // the first logged step not yet applied to it
        bool drawn = false;    // its start values are drawn (all but its life, which is kept up each frame)
    };
    // A particle born now, its start values drawn `now` or when first needed.
    void emit(bool now);
    // Brings every live particle up to the last step (start values, motion), then places radius-mode
    // particles on their circles; the system counts as read.
    void catchUp() const;
    // The start values and steps owed by the particles at `indices`; a group of at most kCatchUpGroup.
    void catchUp(std::span<const std::uint32_t> indices) const;
    void catchUpGroup(std::span<const std::uint32_t> indices) const;
    static constexpr std::size_t kCatchUpGroup = 64;
    // What a particle owes, given that every particle had every step at step syncedAt_: a particle born
    // before then owes nothing from before it.
    bool owesStart(const Owed& owed) const { return !owed.drawn && owed.at >= syncedAt_; }
    std::uint64_t firstOwedStep(const Owed& owed) const { return std::max(owed.at, syncedAt_); }
    // Radius mode keeps angle and radius and works out the positions only when they are read: the same
    // numbers as a step computing them each frame, without a sine and a cosine a particle a frame.
    void placeOnCircles() const;
    ParticleConfig config_;
    std::string sourceFile_;
    Random* random_;                   // the engine's seeded source, bound when the system was made
    Random::Leap leapPastStart_;       // over the draws of a particle's start values after its life
    mutable ParticleArrays particles_;        // room for maxParticles, fixed; brought up to date when read
    mutable std::vector<Owed> owed_;          // one a particle, moved with it
    mutable std::vector<std::uint32_t> due_;  // scratch: the particles to bring up to date
    mutable std::vector<Particle> catchUpScratch_;  // a group being brought up to date, gathered
    std::array<float, kStepLog> steps_{};      // the last steps, by step number modulo kStepLog
    std::uint64_t stepsTaken_ = 0;
    mutable std::uint64_t syncedAt_ = 0;  // every live particle had every step up to this one
    // At most the first owed step of any live particle: while the log still holds it, no particle is due.
    mutable std::uint64_t owedFrom_ = 0;
    mutable bool owing_ = false;          // some live particle may owe start values or steps
    mutable bool placed_ = true;          // radius mode: positions worked out since the last step
    mutable bool readSinceStep_ = false;
    std::size_t capacity_ = 0;  // maxParticles
    std::size_t count_ = 0;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
