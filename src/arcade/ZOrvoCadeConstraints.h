#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {
class GridLayout;
class RectTransform;
}  // namespace engine::ui

// Keeps the arcade's featured game and its grid cells in proportion to the list's width:
// two columns, cells a little taller than half as wide.
class ZOrvoCadeConstraints : public engine::Cloneable<ZOrvoCadeConstraints> {
public:
    void OnStart() override;
    void Update() override;
    void FixConstraints();
    void RemapReferences(const engine::CloneMap& map) override;

    engine::ui::RectTransform* m_GamesListMainRect = nullptr;
    // The featured game's rect, whose height follows the width.
    engine::ui::RectTransform* m_FeaturedImageLayoutElement = nullptr;
    float m_ReferenceFeaturedGameOffset = 0.f;
    engine::ui::GridLayout* m_GamesGridLayoutGroup = nullptr;
    float m_RefGridElementHeight = 0.f;
};
