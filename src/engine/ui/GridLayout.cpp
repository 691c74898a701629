/*
 * Arranges a rect's active children in equal cells. ForceLayout() asks gridSize() for the columns
 * and rows, may resize its own rect to fit them, then places the block by the alignment and walks
 * the children in order. Counting and placing share LaidOutChild(), so they agree on which
 * children take a cell. Enabling registers the grid with the UISystem and disabling removes it.
 */
#include "engine/ui/GridLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Rounds up for a positive b: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

RectTransform* LaidOutChild(const Transform* child) {
    const GameObject& object = child->gameObject();
    return object.activeSelf() && !object.destroyed() ? object.GetComponent<RectTransform>()
                                                      : nullptr;
}

}  // namespace

int GridLayout::activeChildCount() const {
    int count = 0;
    for (const Transform* child : transform().children()) {
        count += LaidOutChild(child) ? 1 : 0;
    }
    return count;
}

glm::ivec2 GridLayout::gridSize() const {
    const int count = activeChildCount();
    // Leaving early also keeps the line length below from becoming zero and then being divided by.
    if (count == 0) {
        return {0, 0};
    }
    const bool rowsFirst = startAxis == StartAxis::Horizontal;
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = CeilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = CeilDiv(count, rows);
    } else {
        // As many cells along the start axis as the padded rect holds.
        const RectTransform* own = gameObject().GetComponent<RectTransform>();
        const Vec2 size = own ? own->size() : Vec2(0.f);
        const int axis = rowsFirst ? 0 : 1;
        const float space =
            size[axis] - static_cast<float>(rowsFirst ? padding.left + padding.right
                                                      : padding.top + padding.bottom);
        // A line of n cells has n - 1 gaps, so one spacing is added to the space before dividing:
        // 320 units with cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps an exact
        // fit from being lost to rounding, and a step of zero or less puts every child on one
        // line.
        const float step = cellSize[axis] + spacing[axis];
        const int fit = step <= 0.f ? count
                                    : std::max(1, static_cast<int>(std::floor(
                                                      (space + spacing[axis] + 0.001f) / step)));
        (rowsFirst ? columns : rows) = fit;
        (rowsFirst ? rows : columns) = CeilDiv(count, fit);
    }
    // A short list does not take the empty cells of its first line.
    int& along = rowsFirst ? columns : rows;
    int& across = rowsFirst ? rows : columns;
    // Lines run along the start axis even when the other axis is fixed. Four children in 3 fixed
    // columns, filled vertically, need 2 rows, and then only 2 columns are used.
    along = std::min(along, count);
    across = std::min(across, CeilDiv(count, along));
    return {columns, rows};
}

void GridLayout::ForceLayout() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const glm::ivec2 grid = gridSize();
    if (grid.x == 0) {
        return;
    }
    const Vec2 required = Vec2(grid) * cellSize + Vec2(grid - 1) * spacing;
    // Has to come before the size is read below, so that the alignment works with the new height.
    if (fitHeightToContent) {
        own->SetSizeWithCurrentAnchors(
            RectTransform::Axis::Vertical,
            required.y + static_cast<float>(padding.top + padding.bottom));
    }
    // The block of cells sits in the padded rect by the child alignment; offsets are measured
    // from the upper-left corner, rightwards and downwards.
    const Vec2 size = own->size();
    const Vec2 available = size - Vec2(static_cast<float>(padding.left + padding.right),
                                       static_cast<float>(padding.top + padding.bottom));
    // The alignment shares out the spare room: 400 available and 320 required leave 80, so a
    // centred block starts 40 past the left padding. A block larger than the room gives a negative
    // share and sticks out.
    const Vec2 start{static_cast<float>(padding.left) +
                         (available.x - required.x) * HorizontalFactor(childAlignment),
                     static_cast<float>(padding.top) +
                         (available.y - required.y) * VerticalFactorFromTop(childAlignment)};
    const int perLine = startAxis == StartAxis::Horizontal ? grid.x : grid.y;

    int index = 0;
    for (Transform* childTransform : transform().children()) {
        RectTransform* child = LaidOutChild(childTransform);
        if (!child) {
            continue;
        }
        // With 3 cells per line, index 4 is the second cell of the second line; the start axis
        // decides which of the two numbers is the column.
        const int along = index % perLine;
        const int across = index / perLine;
        const glm::ivec2 cell = startAxis == StartAxis::Horizontal ? glm::ivec2(along, across)
                                                                   : glm::ivec2(across, along);
        const Vec2 offset = start + Vec2(cell) * (cellSize + spacing);
        child->SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
        child->sizeDelta = cellSize;
        // The position is that of the child's pivot, and y is negated because offsets run
        // downwards: a cell 100 high at offset 0 with a pivot y of 0.5 lands at -50.
        child->SetAnchoredPosition({offset.x + cellSize.x * child->pivot.x,
                                    -(offset.y + cellSize.y * (1.f - child->pivot.y))});
        // Reached only by children that were placed, so skipped ones leave no gap.
        ++index;
    }
}

void GridLayout::OnEnable() {
    UISystem::Of(host()).Register(*this);
}

void GridLayout::OnDisable() {
    UISystem::Of(host()).Unregister(*this);
}

}  // namespace engine::ui
