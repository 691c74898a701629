#pragma once

#include "flight/StageBlock.h"

#include <array>

// A street block of one house with bushes on either side and a trash can.
class StageBlock_Generic : public engine::Cloneable<StageBlock_Generic, StageBlock> {
public:
    enum BlockObj { BushRight = 0, BushLeft = 1, Trash = 2 };

    void RefreshStageBlock() override;
    void RemapReferences(const engine::CloneMap& map) override;

    std::array<engine::Transform*, 3> m_BlockObjects{};
    engine::Renderer* m_HouseObjectRenderer = nullptr;
};
