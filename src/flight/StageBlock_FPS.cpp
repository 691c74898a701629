/*
 * Re-rolls a street block's scenery on each refresh: which buildings, cars and trash can are
 * visible, where they stand and which picture a car wears. The adjustable objects are offset
 * around a resting z that the first refresh records and later ones reuse, so that state must
 * survive between refreshes. The remap step redirects the scenery pointers when a block is cloned.
 */
#include "flight/StageBlock_FPS.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace {

// Shown when a draw from [0, 100) is above these.
constexpr int kBuildingShownAbove = 35;
constexpr int kCarShownAbove = 50;
constexpr int kTrashShownAbove = 35;
// The trash can's two places (local x, z) and the draw that picks the first.
constexpr engine::Vec2 kTrashNear{25.9f, -59.4f};
constexpr engine::Vec2 kTrashFar{-31.7f, -212.f};
constexpr int kTrashNearUpTo = 50;
// How far an adjustable object moves off its resting z.
constexpr float kSwayFrom = -10.9f;
constexpr float kSwayTo = 9.3f;

void SetLocalZ(engine::Transform& transform, float z) {
    engine::Vec3 position = transform.localPosition();
    position.z = z;
    transform.SetLocalPosition(position);
}

}  // namespace

void StageBlock_FPS::RefreshStageBlock() {
    engine::Random& random = host().random();
    for (const buildingStruct& building : m_Buildings) {
        engine::GameObject& object = building.BuildingRenderer()->gameObject();
        // Draws 36 to 99 pass, so a building shows in 64 of 100 cases.
        object.SetActive(random.RangeInt(0, 100) > kBuildingShownAbove);
        SetLocalZ(object.transform(),
                  random.RangeFloat(building.RandomZpos().x, building.RandomZpos().y));
    }
    for (engine::Renderer* car : m_Cars) {
        const bool shown = random.RangeInt(0, 100) > kCarShownAbove;
        car->gameObject().SetActive(shown);
        if (!shown) {
            // A hidden car keeps its former x and texture; both are drawn again when it next
            // shows.
            continue;
        }
        engine::Transform& transform = car->transform();
        engine::Vec3 position = transform.localPosition();
        position.x = random.RangeFloat(m_RandomCarXPos.x, m_RandomCarXPos.y);
        transform.SetLocalPosition(position);
        if (!m_carSprites.empty()) {
            const auto& sprite = m_carSprites[size_t(random.RangeInt(0, int(m_carSprites.size())))];
            car->material().mainTexture = sprite ? sprite->texture() : nullptr;
        }
    }
    if (m_TrashCan) {
        const bool shown = random.RangeInt(0, 100) > kTrashShownAbove;
        m_TrashCan->gameObject().SetActive(shown);
        if (shown) {
            const engine::Vec2 place =
                random.RangeInt(0, 100) <= kTrashNearUpTo ? kTrashNear : kTrashFar;
            // The place's second component is a z, so the height is read back and kept.
            const float y = m_TrashCan->localPosition().y;
            m_TrashCan->SetLocalPosition({place.x, y, place.y});
        }
    }
    for (adjustableObject& adjustable : m_adjustableObjects) {
        if (!m_isInit) {
            // Recorded before the first offset is applied. Reading it on later refreshes would add
            // offset to offset, and the object would drift. With a resting z of 10, the results
            // stay between 0.7 and 20.9.
            adjustable.SetNormalZpos(adjustable.Object()->localPosition().z);
        }
        SetLocalZ(*adjustable.Object(),
                  adjustable.NormalZpos() - random.RangeFloat(kSwayFrom, kSwayTo));
    }
    m_isInit = true;
}

void StageBlock_FPS::RemapReferences(const engine::CloneMap& map) {
    for (buildingStruct& building : m_Buildings) {
        engine::Remap(building.m_BuildingRenderer, map);
    }
    engine::Remap(m_TrashCan, map);
    for (engine::Renderer*& car : m_Cars) {
        engine::Remap(car, map);
    }
    for (adjustableObject& adjustable : m_adjustableObjects) {
        engine::Remap(adjustable.m_Object, map);
    }
}
