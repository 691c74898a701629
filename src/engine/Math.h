#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA colour with components from 0 to 1.
using Color = glm::vec4;

// Euler angles in degrees, applied Z first, then X, then Y (the usual convention of game
// editors: a 2D rotation is a pure Z angle).
Quat EulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& rotation);

// Angle wrapped into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
