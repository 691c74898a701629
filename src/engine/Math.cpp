/*
 * Converts between Euler angles in degrees and quaternions, using one rotation order both ways and
 * wrapping extracted angles into [0, 360).
 */
#include "engine/Math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat EulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y; ToEulerDegrees must extract
    // in the matching YXZ order.
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign: -390 gives -30, which becomes 330.
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0) {
        wrapped += 360.f;
    }
    // fmod of a value just below 0 can round back to 360
    return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace engine
