#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

// A viewport (its own rect) over a larger content rect (a direct child) that a drag moves,
// kept inside the viewport's edges, gliding on after the release. Children are clipped to
// the viewport. The normalised position is 0 at the left / bottom end of the content and 1
// at the right / top end.
class ScrollView : public Cloneable<ScrollView>, public PointerHandler {
public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
    bool clipContent = true;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vec2(0.f); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    bool handlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // The content's rect in the viewport's local space.
    Rect contentBounds() const;
    Rect viewBounds() const;
    // Moves the content by `delta` viewport units on the scrolling axes, kept in bounds;
    // returns the part of the move that was refused.
    Vec2 MoveContent(Vec2 delta);
    float canvasScale() const;

    Vec2 m_velocity{0.f};
    bool m_dragging = false;
};

}  // namespace engine::ui
