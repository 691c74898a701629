#pragma once

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// A camera rising by one unit a second over a lava floor that rises faster, a little faster
// again every fifth level.
class CameraLavaMode : public engine::Cloneable<CameraLavaMode> {
public:
    static constexpr int kResetSpeed = 3;
    static constexpr float kFloorRestHeight = -46.f;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void StartLava(int p_curLevel);
    void StopLava() { m_isLavaRising = false; }
    void Reset();

    engine::GameObject* m_floorObject = nullptr;
    bool m_isLavaRising = false;
    int m_curLevel = 0;
    int INIT_LAVA_SPEED = 2;
};
