/*
 * Refreshes a block with one house and three fixed slots: the house gets a random material, and
 * each filled slot is put at its own x with a random depth. Cloning remaps the same pointers.
 */
#include "flight/StageBlock_Generic.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kBushRightX = 38.2f;
constexpr float kBushLeftX = -32.2f;
constexpr float kTrashX = 19.2f;

}  // namespace

void StageBlock_Generic::RefreshStageBlock() {
    DressHouse(m_HouseObjectRenderer);
    for (auto [slot, x] : {std::pair{BushRight, kBushRightX}, std::pair{BushLeft, kBushLeftX},
                           std::pair{Trash, kTrashX}}) {
        // An empty slot is skipped without affecting the others.
        if (engine::Transform* object = m_BlockObjects[slot]) {
            PlaceOnStreet(*object, x);
        }
    }
}

void StageBlock_Generic::RemapReferences(const engine::CloneMap& map) {
    for (engine::Transform*& object : m_BlockObjects) {
        engine::Remap(object, map);
    }
    engine::Remap(m_HouseObjectRenderer, map);
}
