#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of random draws; a seed makes a run repeatable.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : m_engine(seed) {}

    void Seed(uint64_t seed) { m_engine.seed(seed); }
    // Uniform integer with a <= r < b; returns a when the range is empty.
    int RangeInt(int a, int b);
    // Uniform real between a and b, both included, in either order.
    float RangeFloat(float a, float b);
    // Uniform point inside the unit sphere.
    Vec3 InsideUnitSphere();

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
