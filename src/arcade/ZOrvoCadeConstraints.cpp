/*
 * Sizes the featured game and the grid cells from the list's current width, once at the start and
 * again on each update, so a changed width is followed.
 */
#include "arcade/ZOrvoCadeConstraints.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

void ZOrvoCadeConstraints::OnStart() {
    FixConstraints();
    // Lays the canvases out at once with the sizes just set.
    engine::ui::UISystem::Of(host()).ForceUpdateCanvases();
}

void ZOrvoCadeConstraints::Update() {
    FixConstraints();
}

void ZOrvoCadeConstraints::FixConstraints() {
    if (!m_GamesListMainRect) {
        return;
    }
    const float half = m_GamesListMainRect->rect().width() * 0.5f;
    if (m_FeaturedImageLayoutElement) {
        m_FeaturedImageLayoutElement->SetSizeWithCurrentAnchors(
            engine::ui::RectTransform::Axis::Vertical, half + m_ReferenceFeaturedGameOffset);
    }
    if (m_GamesGridLayoutGroup) {
        // Each of two columns gives up half the gap between them. A list 600 wide with spacing 20
        // gives cells of 300 - 10 = 290, and two cells plus the gap fill 600 again; the height is
        // the reference height plus 145.
        const float width = half - m_GamesGridLayoutGroup->spacing.x * 0.5f;
        m_GamesGridLayoutGroup->cellSize = {width, m_RefGridElementHeight + width * 0.5f};
    }
}

void ZOrvoCadeConstraints::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_GamesListMainRect, map);
    engine::Remap(m_FeaturedImageLayoutElement, map);
    engine::Remap(m_GamesGridLayoutGroup, map);
}
