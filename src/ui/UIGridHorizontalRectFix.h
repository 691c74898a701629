#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::ui {
class GridLayout;
class RectTransform;
}  // namespace engine::ui

// Sizes the cells of a one-row grid so that `m_FixedElementCount` of them span the width of
// `m_RectBasis` (held within `m_rectWidthLimit`), when the object is created.
class UIGridHorizontalRectFix : public engine::Cloneable<UIGridHorizontalRectFix> {
public:
    engine::ui::RectTransform* m_RectBasis = nullptr;
    engine::ui::RectTransform* m_RectTransform = nullptr;
    // (min, max) of the width taken from the basis.
    engine::Vec2 m_rectWidthLimit{0.f};
    engine::ui::GridLayout* m_GridLayoutGroup = nullptr;
    int m_FixedElementCount = 0;
    // Cell height when above 0; otherwise cells are square.
    float m_HeightReference = 0.f;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void GridHorizontalRectFix();
};
