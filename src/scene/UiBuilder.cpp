/*
 * Builds the screens' widgets by layering a few steps over WidgetFactory. Group places an empty
 * rect, Picture and Label paint or write on such a rect, and the two button makers add a click
 * handler and a caption to a picture. Each call adds to the parent it is given and returns a
 * reference, so callers can adjust the widget or hang children on it. The builder itself keeps
 * nothing but the host.
 */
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
#include "engine/ui/WidgetFactory.h"
#include "scene/Palette.h"

#include <utility>

namespace scene {

namespace {

// Buttons are drawn with a darker lip under their face, so their captions sit a little above
// the middle of the picture.
constexpr float kCaptionLift = 0.05f;

using engine::ui::WidgetFactory;

}  // namespace

engine::GameObject& UiBuilder::Canvas(const std::string& name, int sortingOrder,
                                      engine::GameObject* parent) {
    return WidgetFactory::AddCanvas(m_host.scene(), name, sortingOrder, parent);
}

// The zero anchor makes `center` count from the parent's lower-left corner, and the half pivot
// makes it the widget's middle. Picture and Label rely on this for their own placement.
engine::ui::RectTransform& UiBuilder::Group(engine::GameObject& parent, const std::string& name,
                                            engine::Vec2 center, engine::Vec2 size) {
    return WidgetFactory::Place(parent, name, engine::Vec2(0.f), engine::Vec2(0.5f), center, size);
}

engine::ui::Image& UiBuilder::Backdrop(engine::GameObject& parent, const std::string& name,
                                       const engine::Color& color) {
    return WidgetFactory::Backdrop(parent, name, color);
}

engine::ui::Image& UiBuilder::Picture(engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, engine::Vec2 center,
                                      engine::Vec2 size, const engine::Color& tint) {
    engine::ui::Image& image = WidgetFactory::Paint(Group(parent, name, center, size), tint);
    image.sprite = Sprite(sprite);
    // Set on each picture so that decoration lying over a button does not swallow its presses;
    // PictureButton turns it back on.
    image.raycastTarget = false;
    return image;
}

engine::ui::Text& UiBuilder::Label(engine::GameObject& parent, const std::string& name,
                                   const std::string& text, engine::Vec2 center, engine::Vec2 size,
                                   int fontSize, const engine::Color& color,
                                   engine::ui::Alignment alignment) {
    // The screens' labels wrap at their width.
    return WidgetFactory::Write(Group(parent, name, center, size), text, fontSize, alignment, color,
                                true);
}

engine::ui::Text& UiBuilder::ShadowedLabel(engine::GameObject& parent, const std::string& name,
                                           const std::string& text, engine::Vec2 center,
                                           engine::Vec2 size, int fontSize) {
    // The shadow falls right and down in step with the text: font size 50 shifts it by 3 units
    // each way.
    const engine::Vec2 drop = engine::Vec2(1.f, -1.f) * (kShadowDrop * float(fontSize));
    // The shadow is a separate widget with its own copy of the text. A caller that later changes
    // the returned label has to change this one too, or the old words stay visible behind the new.
    Label(parent, name + "Shadow", text, center + drop, size, fontSize, palette::kTextShadow);
    return Label(parent, name, text, center, size, fontSize, palette::kWhite);
}

engine::ui::Button& UiBuilder::PictureButton(engine::GameObject& parent, const std::string& name,
                                             const std::string& sprite, engine::Vec2 center,
                                             engine::Vec2 size, std::function<void()> onClick) {
    engine::ui::Image& image = Picture(parent, name, sprite, center, size);
    // Picture has just switched this off, and without it the button would get no clicks.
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
    // The text scales with the button's height and is cut to a whole number: a height of 130 gives
    // 46.8, so 46.
    const int fontSize = int(size.y * 0.36f);
    // The caption is a child of the button, so its centre counts from the button's own corner. At
    // a height of 130 it sits at 71.5, which is 6.5 above the middle.
    Label(button.gameObject(), name + "Caption", caption,
          {size.x * 0.5f, size.y * (0.5f + kCaptionLift)}, size, fontSize);
    return button;
}

// The lookup happens while a widget is being built, so the sprites have to be registered before
// the screens are.
std::shared_ptr<engine::Sprite> UiBuilder::Sprite(const std::string& path) const {
    return m_host.resources().Get<engine::Sprite>(path);
}

}  // namespace scene
