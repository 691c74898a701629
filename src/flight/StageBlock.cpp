/*
 * Shared dressing steps for the street blocks: one overwrites a house's material with a randomly
 * drawn one, the other stands an object at a given x and the common street height with a random
 * depth.
 */
#include "flight/StageBlock.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kDepthBehind = -30.f;
constexpr float kFarthestZ = -92.f;

}  // namespace

void StageBlock::DressHouse(engine::Renderer* house) {
    if (!house || m_HouseMaterials.empty()) {
        return;
    }
    const int pick = host().random().RangeInt(0, int(m_HouseMaterials.size()));
    // An empty entry leaves the house's former look.
    if (const auto& look = m_HouseMaterials[size_t(pick)]) {
        house->material() = *look;
    }
}

void StageBlock::PlaceOnStreet(engine::Transform& object, float x) {
    const float z = host().random().RangeFloat(object.position().z + kDepthBehind, kFarthestZ);
    object.SetLocalPosition({x, kStreetY, z});
}
