#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

// The layout of a UI object inside its parent's rect, beside the object's Transform.
// Coordinates are canvas units with y up. The corners of the anchor box are fractions of the
// parent rect (0,0 lower left, 1,1 upper right); the object's size is the anchor box plus
// `sizeDelta`; its pivot (a fraction of its own rect) sits at the anchor box's pivot point
// plus the anchored position. The anchored position is the Transform's local position, so
// move tweens move widgets; the Transform's rotation and scale turn and scale the widget
// about its pivot. On a canvas's own object the rect is the whole canvas, whatever its anchors.
class RectTransform : public Cloneable<RectTransform> {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Anchor box and size in one call: a fixed-size box anchored to one point of the parent.
    void SetAnchors(Vec2 min, Vec2 max);
    // Stretches over the whole parent rect, with insets (left, bottom) and (right, top).
    void Stretch(Vec2 insetMin = Vec2(0.f), Vec2 insetMax = Vec2(0.f));

    // Own rect relative to the pivot, in own units.
    Rect rect() const;
    Vec2 size() const { return rect().size; }
    // Sets the width or height keeping the anchors (the anchor box plus a new size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Where the pivot sits in the parent's local space (the parent's pivot is its origin).
    Vec2 pivotInParent() const;
    // Own local space (pivot at the origin) to canvas units, through every rect above.
    glm::mat3 localToCanvas() const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // Bounds of the rect's four corners in canvas units.
    Rect canvasRect() const;

    // The rect above this one, or null at a canvas root.
    RectTransform* parentRect() const;
    // The canvas this widget draws on: its own or the nearest above.
    Canvas* canvas() const;

private:
    Rect parentLocalRect() const;
};

}  // namespace engine::ui
