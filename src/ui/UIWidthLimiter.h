#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

// Keeps a rect no wider than `m_widthLimit` and within the canvas width less `m_Margins`,
// set when the object first becomes active.
class UIWidthLimiter : public engine::Cloneable<UIWidthLimiter> {
public:
    engine::ui::RectTransform* m_CanvasReference = nullptr;
    engine::ui::RectTransform* m_RectTransform = nullptr;
    float m_widthLimit = 0.f;
    float m_Margins = 0.f;

    void OnStart() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void setSizeFix();
};
