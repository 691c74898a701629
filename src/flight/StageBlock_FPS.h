#pragma once

#include "engine/Math.h"
#include "flight/StageBlock.h"

#include <memory>
#include <vector>

namespace engine {
class Renderer;
class Sprite;
class Transform;
}  // namespace engine

// A building of a street block and the range of local z it may stand at.
struct buildingStruct {
    engine::Renderer* m_BuildingRenderer = nullptr;
    engine::Vec2 m_RandomZpos{0.f};

    engine::Renderer* BuildingRenderer() const { return m_BuildingRenderer; }
    engine::Vec2 RandomZpos() const { return m_RandomZpos; }
};

// Scenery that sways around the local z it had on the block's first refresh.
struct adjustableObject {
    float m_NormalZpos = 0.f;
    engine::Transform* m_Object = nullptr;

    float NormalZpos() const { return m_NormalZpos; }
    void SetNormalZpos(float z) { m_NormalZpos = z; }
    engine::Transform* Object() const { return m_Object; }
};

// A street block of buildings, parked cars, a trash can and other scenery.
class StageBlock_FPS : public engine::Cloneable<StageBlock_FPS, StageBlock> {
public:
    void RefreshStageBlock() override;
    void RemapReferences(const engine::CloneMap& map) override;

    std::vector<buildingStruct> m_Buildings;
    engine::Transform* m_TrashCan = nullptr;
    std::vector<engine::Renderer*> m_Cars;
    engine::Vec2 m_RandomCarXPos{0.f};
    std::vector<adjustableObject> m_adjustableObjects;
    bool m_isInit = false;
    std::vector<std::shared_ptr<engine::Sprite>> m_carSprites;
};
