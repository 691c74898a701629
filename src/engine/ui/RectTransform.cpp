/*
 * Works out a widget's rect and its place on the canvas from anchors, pivot, size delta and
 * Transform. Nothing is cached: a query walks up through the parent rects again, ending at an
 * object with a Canvas or at one with no rect above it. The size from rect() and the position from
 * pivotInParent() meet in localToCanvas(), and the hit test and the canvas bounds are built on
 * that matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

const Vec2 kCanvasSize{Canvas::kWidth, Canvas::kHeight};

glm::mat3 Translation(Vec2 offset) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(offset, 1.f);
    return m;
}

// The canvas itself: a canvas-sized rect, its pivot placed on the canvas.
Rect CanvasRootRect(Vec2 pivot) {
    // The pivot is the origin, so a pivot of 0.5 puts the lower-left corner at minus half the
    // canvas size.
    return {-pivot * kCanvasSize, kCanvasSize};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3& local = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, local.z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    // Insets of 10 and 20 on one axis give a size delta of -30 and, with a pivot of 0.5, a
    // position of 10 * 0.5 - 20 * 0.5 = -5.
    sizeDelta = -(insetMin + insetMax);
    // The pivot sits at the same fraction of the inset box as of the anchor box.
    SetAnchoredPosition(insetMin * (Vec2(1.f) - pivot) - insetMax * pivot);
}

RectTransform* RectTransform::parentRect() const {
    // A canvas ends the chain even if its object has a parent, so a nested canvas is laid out on
    // its own.
    if (gameObject().GetComponent<Canvas>()) {
        return nullptr;
    }
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::parentLocalRect() const {
    const RectTransform* parent = parentRect();
    // Outside any rect (a stray widget) the parent is taken to be a canvas centred on its pivot.
    return parent ? parent->rect() : CanvasRootRect(Vec2(0.5f));
}

Rect RectTransform::rect() const {
    if (gameObject().GetComponent<Canvas>()) {
        return CanvasRootRect(pivot);
    }
    const Rect parent = parentLocalRect();
    // With a parent 800 wide, anchors 0.25 to 0.75 and a delta of -20, the width is 400 - 20 =
    // 380.
    const Vec2 size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    return {-pivot * size, size};
}

Vec2 RectTransform::pivotInParent() const {
    if (gameObject().GetComponent<Canvas>()) {
        return pivot * kCanvasSize;
    }
    const Rect parent = parentLocalRect();
    const Vec2 boxMin = parent.min + anchorMin * parent.size;
    const Vec2 boxSize = (anchorMax - anchorMin) * parent.size;
    return boxMin + boxSize * pivot + anchoredPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = parentLocalRect();
    // Solves the size formula of rect() for the delta: a width of 300 over a 400 wide anchor box
    // stores -100.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parent.size[i];
}

glm::mat3 RectTransform::localToCanvas() const {
    if (gameObject().GetComponent<Canvas>()) {
        return Translation(pivotInParent());
    }
    const RectTransform* parent = parentRect();
    const glm::mat3 above =
        parent ? parent->localToCanvas() : Translation(CanvasRootRect(Vec2(0.5f)).size * 0.5f);
    // Rotation and scale about the pivot; a turn about x or y shows as a squeeze.
    const Quat& rotation = transform().localRotation();
    const Vec3& scale = transform().localScale();
    // Only x and y of the turned axes are kept below, so a 60 degree turn about y halves the
    // width.
    const Vec3 xAxis = rotation * Vec3(scale.x, 0.f, 0.f);
    const Vec3 yAxis = rotation * Vec3(0.f, scale.y, 0.f);
    glm::mat3 local(1.f);
    local[0] = glm::vec3(xAxis.x, xAxis.y, 0.f);
    local[1] = glm::vec3(yAxis.x, yAxis.y, 0.f);
    local[2] = glm::vec3(pivotInParent(), 1.f);
    return above * local;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    const glm::mat3 m = localToCanvas();
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        // Scaled to nothing: no point lies inside.
        return Vec2(std::numeric_limits<float>::infinity());
    }
    return Vec2(glm::inverse(m) * glm::vec3(canvasPoint, 1.f));
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    return rect().Contains(CanvasToLocal(canvasPoint));
}

Rect RectTransform::canvasRect() const {
    const glm::mat3 m = localToCanvas();
    const Rect r = rect();
    // Under rotation any corner can be the outermost, so all four are transformed.
    const Vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : corners) {
        const Vec2 p(m * glm::vec3(corner, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

}  // namespace engine::ui
