/*
 * Scrolls a content rect by changing its anchored position. Drag reports and the glide after a
 * release both go through MoveContent, which limits the move on each axis and returns what it
 * refused; a refusal ends the glide on that axis. Setting a normalised position moves the content
 * directly instead. The dragging flag, set by a press and cleared by the release or by disabling,
 * holds back the glide in Update.
 */
#include "engine/ui/ScrollView.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Below this speed (viewport units per second) a glide stops.
constexpr float kRestSpeed = 1.f;
}  // namespace

Rect ScrollView::viewBounds() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    return own ? own->rect() : Rect{};
}

Rect ScrollView::contentBounds() const {
    const Rect local = content->rect();
    const Vec2 scale(content->transform().localScale());
    // Scaling happens about the content's pivot, so the corner offset is scaled before the pivot's
    // position is added.
    return {content->pivotInParent() + local.min * scale, local.size * scale};
}

float ScrollView::canvasScale() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) {
        return 1.f;
    }
    // The length of the matrix's first column is the canvas units per viewport unit. OnDrag
    // divides by it, hence the fallback to 1 for a zero scale.
    const float scale = glm::length(glm::vec2(own->localToCanvas()[0]));
    return scale > 0.f ? scale : 1.f;
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content) {
        return Vec2(0.f);
    }
    const Rect view = viewBounds();
    const Rect bounds = contentBounds();
    Vec2 position(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float travel = bounds.size[axis] - view.size[axis];
        // With a view from -100 to 100 and a content 600 wide starting at -300, travel is 400 and
        // the position is 200 / 400 = 0.5.
        position[axis] = travel > 0.f ? (view.min[axis] - bounds.min[axis]) / travel : 0.f;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content) {
        return;
    }
    const Rect view = viewBounds();
    const Rect bounds = contentBounds();
    Vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float travel = bounds.size[axis] - view.size[axis];
        // Content that fits the viewport has no travel and stays where it is on this axis.
        if (travel > 0.f) {
            const float wanted = view.min[axis] - std::clamp(position[axis], 0.f, 1.f) * travel;
            delta[axis] = wanted - bounds.min[axis];
        }
    }
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
    if (!content) {
        return delta;
    }
    const Rect view = viewBounds();
    const Rect bounds = contentBounds();
    const bool scrolls[2] = {horizontal, vertical};
    Vec2 applied(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) {
            continue;
        }
        // The target and its limits are for the content's left or bottom edge: a view from -100 to
        // 100 and a content of 600 allow -500 to -100.
        const float target = bounds.min[axis] + delta[axis];
        // The content covers the viewport; a content smaller than the viewport keeps to its
        // left or top edge.
        float lowest = view.max()[axis] - bounds.size[axis];
        float highest = view.min[axis];
        if (lowest > highest) {
            lowest = highest = axis == 0 ? view.min[axis] : view.max()[axis] - bounds.size[axis];
        }
        applied[axis] = std::clamp(target, lowest, highest) - bounds.min[axis];
    }
    content->SetAnchoredPosition(content->anchoredPosition() + applied);
    // An axis that does not scroll has its whole move refused.
    return delta - applied;
}

void ScrollView::OnPointerDown(const PointerEvent& /*event*/) {
    m_velocity = Vec2(0.f);
    m_dragging = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Vec2 delta = event.delta / canvasScale();
    MoveContent(delta);
    const float dt = host().time().unscaledDeltaTime;
    // A zero frame time would divide by zero, so the previous velocity stays.
    if (dt > 0.f) {
        m_velocity = delta / dt;
    }
}

void ScrollView::OnPointerUp(const PointerEvent& /*event*/, bool /*over*/) {
    m_dragging = false;
    if (!inertia) {
        m_velocity = Vec2(0.f);
    }
}

void ScrollView::Update() {
    if (m_dragging || glm::length(m_velocity) < kRestSpeed) {
        return;
    }
    const float dt = host().time().unscaledDeltaTime;
    const Vec2 refused = MoveContent(m_velocity * dt);
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(refused[axis]) > 0.f) {
            m_velocity[axis] = 0.f;
        }
    }
    // The power makes the decay independent of the frame rate: at 0.135, two half-second steps
    // leave about 0.367 * 0.367 = 0.135.
    m_velocity *= std::pow(decelerationRate, dt);
}

void ScrollView::OnDisable() {
    m_dragging = false;
    m_velocity = Vec2(0.f);
    UISystem::Of(host()).Forget(*this);
}

void ScrollView::RemapReferences(const CloneMap& map) {
    Remap(content, map);
}

}  // namespace engine::ui
