#pragma once
// Where a particle system keeps its particles' numbers: one array a field (a structure of arrays), so that
// a step of every particle runs as loops over whole arrays that the compiler turns into vector code. A
// reader sees one particle at a time, gathered into a Particle, through a ParticleSpan.

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Particle {
    Vec2 pos;
    Vec2 dir;  // gravity mode: velocity
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float life = 0;  // seconds left
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode: degrees counter-clockwise around `start`
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    Vec2 start;  // birth point before any motion (node space): the emitter's origin plus the spread
};

class ParticleArrays {
public:
    // A Particle's numbers, one array each.
    enum class Field : std::size_t {
        posX, posY, dirX, dirY,
        colorR, colorG, colorB, colorA, deltaColorR, deltaColorG, deltaColorB, deltaColorA,
        size, deltaSize, rotation, deltaRotation, life, radialAccel, tangentialAccel,
        angle, degreesPerSecond, radius, deltaRadius, startX, startY,
    };
    static constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::startY) + 1;

    ParticleArrays() = default;
    // Room for `capacity` particles in one allocation, made here and never again.
    explicit ParticleArrays(std::size_t capacity)
        : stride_((capacity + 3) / 4 * 4), values_(stride_ * kFieldCount) {}  // each array 16-byte aligned

    float* operator[](Field f) { return values_.data() + static_cast<std::size_t>(f) * stride_; }
    const float* operator[](Field f) const { return values_.data() + static_cast<std::size_t>(f) * stride_; }
    // The numbers of the particle in slot `i`, and the other way round.
    Particle get(std::size_t i) const;
    void set(std::size_t i, const Particle& p);
    // Every number of slot `from` into slot `to`.
    void copy(std::size_t from, std::size_t to) {
        for (std::size_t f = 0; f < kFieldCount; ++f) values_[f * stride_ + to] = values_[f * stride_ + from];
    }
    // The start of the storage, which stays where it is for the arrays' life.
    const float* data() const { return values_.data(); }

private:
    std::size_t stride_ = 0;  // floats from one field's array to the next
    std::vector<float> values_;
};

inline Particle ParticleArrays::get(std::size_t i) const {
    const auto at = [this, i](Field f) { return (*this)[f][i]; };
    using enum Field;
    Particle p;
    p.pos = {at(posX), at(posY)};
    p.dir = {at(dirX), at(dirY)};
    p.color = {at(colorR), at(colorG), at(colorB), at(colorA)};
    p.deltaColor = {at(deltaColorR), at(deltaColorG), at(deltaColorB), at(deltaColorA)};
    p.size = at(size);
    p.deltaSize = at(deltaSize);
    p.rotation = at(rotation);
    p.deltaRotation = at(deltaRotation);
    p.life = at(life);
    p.radialAccel = at(radialAccel);
    p.tangentialAccel = at(tangentialAccel);
    p.angle = at(angle);
    p.degreesPerSecond = at(degreesPerSecond);
    p.radius = at(radius);
    p.deltaRadius = at(deltaRadius);
    p.start = {at(startX), at(startY)};
    return p;
}

inline void ParticleArrays::set(std::size_t i, const Particle& p) {
    const auto put = [this, i](Field f, float v) { (*this)[f][i] = v; };
    using enum Field;
    put(posX, p.pos.x);
    put(posY, p.pos.y);
    put(dirX, p.dir.x);
    put(dirY, p.dir.y);
    put(colorR, p.color.r);
    put(colorG, p.color.g);
    put(colorB, p.color.b);
    put(colorA, p.color.a);
    put(deltaColorR, p.deltaColor.r);
    put(deltaColorG, p.deltaColor.g);
    put(deltaColorB, p.deltaColor.b);
    put(deltaColorA, p.deltaColor.a);
    put(size, p.size);
    put(deltaSize, p.deltaSize);
    put(rotation, p.rotation);
    put(deltaRotation, p.deltaRotation);
    put(life, p.life);
    put(radialAccel, p.radialAccel);
    put(tangentialAccel, p.tangentialAccel);
    put(angle, p.angle);
    put(degreesPerSecond, p.degreesPerSecond);
    put(radius, p.radius);
    put(deltaRadius, p.deltaRadius);
    put(startX, p.start.x);
    put(startY, p.start.y);
}

// The first `size` particles of a system's arrays, read one Particle at a time (by value).
class ParticleSpan {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Particle;
        using difference_type = std::ptrdiff_t;
        using reference = Particle;
        using pointer = void;
        Iterator() = default;
        Iterator(const ParticleArrays* arrays, std::size_t i) : arrays_(arrays), i_(i) {}
        Particle operator*() const { return arrays_->get(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const ParticleArrays* arrays_ = nullptr;
        std::size_t i_ = 0;
    };

    ParticleSpan(const ParticleArrays& arrays, std::size_t size) : arrays_(&arrays), size_(size) {}
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Particle operator[](std::size_t i) const { return arrays_->get(i); }
    Iterator begin() const { return {arrays_, 0}; }
    Iterator end() const { return {arrays_, size_}; }
    // Where the numbers are kept (the same for every span of one system).
    const float* data() const { return arrays_->data(); }

private:
    const ParticleArrays* arrays_;
    std::size_t size_;
};

}  // namespace engine
