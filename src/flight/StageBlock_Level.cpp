/*
 * Refreshes a block by dressing its house, placing its first two objects right and left of the
 * street, and showing a single randomly picked person. Cloning remaps all of these pointers.
 */
#include "flight/StageBlock_Level.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kRightX = 38.2f;
constexpr float kLeftX = -32.2f;

}  // namespace

void StageBlock_Level::RefreshStageBlock() {
    DressHouse(m_HouseObjectRenderer);
    // With fewer than two entries neither is placed; entries beyond the second stay where they
    // are.
    if (m_BlockObjects.size() >= 2) {
        PlaceOnStreet(*m_BlockObjects[0], kRightX);
        PlaceOnStreet(*m_BlockObjects[1], kLeftX);
    }
    // Everyone is hidden first, so the previous refresh's pick doesn't remain beside the new one.
    for (engine::GameObject* person : m_PersonObjects) {
        person->SetActive(false);
    }
    if (!m_PersonObjects.empty()) {
        const int pick = host().random().RangeInt(0, int(m_PersonObjects.size()));
        m_PersonObjects[size_t(pick)]->SetActive(true);
    }
}

void StageBlock_Level::RemapReferences(const engine::CloneMap& map) {
    for (engine::Transform*& object : m_BlockObjects) {
        engine::Remap(object, map);
    }
    engine::Remap(m_HouseObjectRenderer, map);
    for (engine::GameObject*& person : m_PersonObjects) {
        engine::Remap(person, map);
    }
}
