#include "scene/UiBuilder.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Palette.h"

#include <utility>

namespace scene {

namespace {

// Buttons are drawn with a darker lip under their face, so their captions sit a little above
// the middle of the picture.
constexpr float kCaptionLift = 0.05f;

}  // namespace

engine::GameObject& UiBuilder::Child(engine::GameObject& parent, const std::string& name) {
    return m_host.scene().CreateObject(name, &parent);
}

engine::GameObject& UiBuilder::Canvas(const std::string& name, int sortingOrder,
                                      engine::GameObject* parent) {
    engine::GameObject& object = m_host.scene().CreateObject(name, parent);
    object.AddComponent<engine::ui::RectTransform>();
    object.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
    return object;
}

engine::ui::RectTransform& UiBuilder::Group(engine::GameObject& parent, const std::string& name,
                                            engine::Vec2 center, engine::Vec2 size) {
    auto& rect = Child(parent, name).AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = engine::Vec2(0.f);
    rect.pivot = engine::Vec2(0.5f);
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(center);
    return rect;
}

engine::ui::Image& UiBuilder::Backdrop(engine::GameObject& parent, const std::string& name,
                                       const engine::Color& color) {
    engine::GameObject& object = Child(parent, name);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

engine::ui::Image& UiBuilder::Picture(engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, engine::Vec2 center,
                                      engine::Vec2 size, const engine::Color& tint) {
    auto& image = Group(parent, name, center, size).gameObject().AddComponent<engine::ui::Image>();
    image.sprite = Sprite(sprite);
    image.SetColor(tint);
    image.raycastTarget = false;
    return image;
}

engine::ui::Text& UiBuilder::Label(engine::GameObject& parent, const std::string& name,
                                   const std::string& text, engine::Vec2 center, engine::Vec2 size,
                                   int fontSize, const engine::Color& color,
                                   engine::ui::Alignment alignment) {
    auto& label = Group(parent, name, center, size).gameObject().AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.alignment = alignment;
    return label;
}

engine::ui::Text& UiBuilder::ShadowedLabel(engine::GameObject& parent, const std::string& name,
                                           const std::string& text, engine::Vec2 center,
                                           engine::Vec2 size, int fontSize) {
    const engine::Vec2 drop = engine::Vec2(1.f, -1.f) * (kShadowDrop * float(fontSize));
    Label(parent, name + "Shadow", text, center + drop, size, fontSize, palette::kTextShadow);
    return Label(parent, name, text, center, size, fontSize, palette::kWhite);
}

engine::ui::Button& UiBuilder::PictureButton(engine::GameObject& parent, const std::string& name,
                                             const std::string& sprite, engine::Vec2 center,
                                             engine::Vec2 size, std::function<void()> onClick) {
    engine::ui::Image& image = Picture(parent, name, sprite, center, size);
    image.raycastTarget = true;
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::ui::Button& UiBuilder::CaptionButton(engine::GameObject& parent, const std::string& name,
                                             const std::string& sprite, const std::string& caption,
                                             engine::Vec2 center, engine::Vec2 size,
                                             std::function<void()> onClick) {
    engine::ui::Button& button =
        PictureButton(parent, name, sprite, center, size, std::move(onClick));
    const int fontSize = int(size.y * 0.36f);
    Label(button.gameObject(), name + "Caption", caption,
          {size.x * 0.5f, size.y * (0.5f + kCaptionLift)}, size, fontSize);
    return button;
}

std::shared_ptr<engine::Sprite> UiBuilder::Sprite(const std::string& path) const {
    return m_host.resources().Get<engine::Sprite>(path);
}

}  // namespace scene
