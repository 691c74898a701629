#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

// A pooled piece of the street under the pole modes. It re-randomises its scenery every time
// it becomes active (and the modes refresh it again right after placing it), so a few copies
// make a varied street.
class StageBlock : public engine::Behaviour {
public:
    void OnEnable() override { RefreshStageBlock(); }

    virtual void RefreshStageBlock() = 0;

    // The local height the refresh stands ground scenery at: a block's art lifts the pictures
    // of those pieces from there onto its street.
    static constexpr float kStreetY = -42.f;

    const std::vector<std::shared_ptr<const engine::Material>>& HouseMaterials() const {
        return m_HouseMaterials;
    }

    std::vector<std::shared_ptr<const engine::Material>> m_HouseMaterials;

protected:
    // Gives `house` (when present) a random material of the block's house materials.
    void DressHouse(engine::Renderer* house);
    // Puts a piece of ground scenery at local x `x`, on the street, at a random depth.
    void PlaceOnStreet(engine::Transform& object, float x);
};
