#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Alignment.h"

namespace engine::ui {

class RectTransform;

// Lays the active children of its rect out in cells of one size, row by row from the upper
// left (or column by column), as many per row as fit, or a fixed number of columns or rows.
// The UI system lays every grid out before it hit-tests and before it draws; ForceLayout()
// does it at once (after a change of cell size, say).
class GridLayout : public Cloneable<GridLayout> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };
    struct Padding {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    Vec2 cellSize{100.f};
    Vec2 spacing{0.f};
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    StartAxis startAxis = StartAxis::Horizontal;
    Alignment childAlignment = Alignment::UpperLeft;
    // Grows or shrinks the grid's own height to its rows (a scroll view's content).
    bool fitHeightToContent = false;

    void ForceLayout();
    // Columns and rows the current children take.
    glm::ivec2 gridSize() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int activeChildCount() const;
};

}  // namespace engine::ui
