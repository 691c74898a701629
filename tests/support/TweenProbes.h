#pragma once
// What the tests of moving and tinting objects tween and read back.

#include "engine/Behaviour.h"
#include "engine/ColorTarget.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace support {

// A behaviour that only holds a colour, for colour and alpha tweens.
class Tint : public engine::Cloneable<Tint>, public engine::ColorTarget {
public:
    engine::Color color() const override { return m_color; }
    void SetColor(const engine::Color& c) override { m_color = c; }
    engine::Color m_color{1.f};
};

// The object's local z rotation in degrees, from -180 to 180.
inline float SignedZ(const engine::GameObject& o) {
    const float z = o.transform().localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
}

}  // namespace support
