/*
 * Works out a cell width from the basis rect, the element count and the grid's left inset, writes
 * it to the grid and has the canvases laid out. It runs once at creation; a later change of the
 * basis needs another call of GridHorizontalRectFix.
 */
#include "ui/UIGridHorizontalRectFix.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

void UIGridHorizontalRectFix::OnCreate() {
    GridHorizontalRectFix();
}

void UIGridHorizontalRectFix::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_RectBasis, map);
    engine::Remap(m_RectTransform, map);
    engine::Remap(m_GridLayoutGroup, map);
}

void UIGridHorizontalRectFix::GridHorizontalRectFix() {
    if (!m_GridLayoutGroup || !m_RectTransform) {
        return;
    }
    // The count is a divisor below, so zero has to stop here.
    if (!m_RectBasis || m_FixedElementCount <= 0) {
        spdlog::warn("UIGridHorizontalRectFix: '{}' needs a basis rect and an element count",
                     gameObject().name());
        return;
    }
    // Clamped like a minimum-then-maximum, so a reversed limit pair cannot misbehave.
    const float width =
        std::min(std::max(m_RectBasis->size().x, m_rectWidthLimit.x), m_rectWidthLimit.y);
    // Half the left inset in whole units, as the grid's insets are whole units.
    const int halfInset = m_GridLayoutGroup->padding.left / 2;
    // A width of 700 with 5 elements and a left inset of 21 gives 700 / 5 - 10 = 130.
    const float cell =
        width / static_cast<float>(m_FixedElementCount) - static_cast<float>(halfInset);
    m_GridLayoutGroup->cellSize = {cell, m_HeightReference > 0.f ? m_HeightReference : cell};
    engine::ui::UISystem::Of(host()).ForceUpdateCanvases();
}
