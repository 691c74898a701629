/*
 * Takes the smaller of two widths, the canvas less its margins and the fixed limit, and gives it
 * to the rect.
 */
#include "ui/UIWidthLimiter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <spdlog/spdlog.h>

#include <algorithm>

void UIWidthLimiter::OnStart() {
    setSizeFix();
}

void UIWidthLimiter::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_CanvasReference, map);
    engine::Remap(m_RectTransform, map);
}

void UIWidthLimiter::setSizeFix() {
    if (!m_CanvasReference || !m_RectTransform) {
        spdlog::warn("UIWidthLimiter: '{}' needs a canvas reference and a rect",
                     gameObject().name());
        return;
    }
    // With margins of 80 and a limit of 900, a canvas 1080 wide gives 900 and one 720 wide gives
    // 640.
    const float width = std::min(m_CanvasReference->size().x - m_Margins, m_widthLimit);
    m_RectTransform->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
}
