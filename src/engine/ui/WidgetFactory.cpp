/*
 * Builds screen widgets out of game objects in two steps: Place, Band or Fill makes a child with
 * its RectTransform, then Paint, Write or a button method adds components to that rect. The
 * methods keep no state, so the object tree holds the whole result. Creation order matters there,
 * since hit testing takes later siblings before earlier ones. Components are added without looking
 * for an existing one, so painting suits a freshly made rect.
 */
#include "engine/ui/WidgetFactory.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <utility>

namespace engine::ui {

GameObject& WidgetFactory::AddCanvas(Scene& scene, std::string name, int sortingOrder,
                                     GameObject* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

RectTransform& WidgetFactory::Place(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot,
                                    Vec2 position, Vec2 size) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
    // Both anchors are the same point, so the parent's size adds nothing and sizeDelta is the
    // widget's full size.
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& WidgetFactory::Band(GameObject& parent, std::string name, float anchorY, Vec2 pivot,
                                   Vec2 position, float insets, float height) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
    rect.SetAnchors({0.f, anchorY}, {1.f, anchorY});
    rect.pivot = pivot;
    // The anchors span the parent's width, so sizeDelta.x is a difference from it: insets of 40 in
    // a parent 1000 wide give a band 960 wide.
    rect.sizeDelta = {-insets, height};
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& WidgetFactory::Fill(GameObject& parent, std::string name, Vec2 insetMin,
                                   Vec2 insetMax) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
    rect.Stretch(insetMin, insetMax);
    return rect;
}

Image& WidgetFactory::Paint(RectTransform& rect, const Color& color) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Image& WidgetFactory::Backdrop(GameObject& parent, std::string name, const Color& color) {
    // No handler is added, so a press stops here unless an ancestor has one.
    return Paint(Fill(parent, std::move(name)), color);
}

Text& WidgetFactory::Write(RectTransform& rect, const std::string& text, int size,
                           Alignment alignment, const Color& color, bool wrap) {
    auto& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetWrap(wrap);
    label.alignment = alignment;
    label.SetColor(color);
    return label;
}

Text& WidgetFactory::Caption(RectTransform& rect, const std::string& text, int size,
                             const Color& color) {
    // The label gets a child of its own, so a press that hits it climbs to a handler on `rect`.
    return Write(Fill(rect.gameObject(), "Label"), text, size, Alignment::MiddleCenter, color);
}

Button& WidgetFactory::PaintButton(RectTransform& rect, const Color& color) {
    Paint(rect, color);
    return rect.gameObject().AddComponent<Button>();
}

VectorSprite WidgetFactory::CloseButtonArt() {
    constexpr Color kRed{1.f, 0.302f, 0.369f, 1.f};
    constexpr Color kRedDark{0.788f, 0.165f, 0.231f, 1.f};
    constexpr Color kWhite{1.f};
    VectorSprite sheet({1.f, 1.f}, 128);
    // The two discs are 0.06 apart, so the red one, drawn second, leaves a dark rim on one side.
    sheet.Circle({0.f, -0.03f}, 0.47f, kRedDark);
    sheet.Circle({0.f, 0.03f}, 0.47f, kRed);
    for (const float angle : {45.f, -45.f}) {
        // The corner radius is half the bar's thickness of 0.14, which makes the ends round.
        sheet.RoundedRect({0.f, 0.03f}, {0.56f, 0.14f}, 0.07f, kWhite, Color(0.f), 0.f, angle);
    }
    return sheet;
}

Button& WidgetFactory::CloseButton(RectTransform& rect) {
    Image& image = Paint(rect, Color(1.f));
    image.sprite = CloseButtonArt().Rasterise();
    image.preserveAspect = true;
    return rect.gameObject().AddComponent<Button>();
}

}  // namespace engine::ui
