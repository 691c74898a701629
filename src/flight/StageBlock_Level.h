#pragma once

#include "flight/StageBlock.h"

#include <vector>

namespace engine {
class GameObject;
}

// A street block of one house, two bushes and one of its people, chosen afresh each time.
class StageBlock_Level : public engine::Cloneable<StageBlock_Level, StageBlock> {
public:
    void RefreshStageBlock() override;
    void RemapReferences(const engine::CloneMap& map) override;

    std::vector<engine::Transform*> m_BlockObjects;
    engine::Renderer* m_HouseObjectRenderer = nullptr;
    std::vector<engine::GameObject*> m_PersonObjects;
};
