/*
 * Draws numbers and points from one shared engine, so each call advances the sequence that later
 * calls see.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Random::RangeInt(int a, int b) {
    if (b <= a) {
        return a;
    }
    // The distribution includes both ends, hence b - 1: (0, 3) gives 0, 1 or 2. The check above
    // also keeps b - 1 from overflowing.
    return std::uniform_int_distribution<int>(a, b - 1)(m_engine);
}

float Random::RangeFloat(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // uniform_real_distribution is half-open; stepping the upper bound makes it closed.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, INFINITY))(m_engine);
}

Vec3 Random::InsideUnitSphere() {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (;;) {
        const Vec3 p(unit(m_engine), unit(m_engine), unit(m_engine));
        // Points of the cube outside the sphere are drawn again, which keeps the density even;
        // about 52% of tries pass.
        if (glm::dot(p, p) <= 1.f) {
            return p;
        }
    }
}

}  // namespace engine
