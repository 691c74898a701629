#pragma once

#include "engine/Math.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Alignment.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Host;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace scene {

// The portrait canvas every screen is laid out on, and the height of the screens' top row of
// buttons.
inline constexpr engine::Vec2 kCanvas{engine::Viewport::kCanvasWidth,
                                      engine::Viewport::kCanvasHeight};
inline constexpr float kTopRowY = 1218.f;
// The home screen's bottom row, above the advert banner: the action button, the arcade's way
// in at its left and the menu's gift at its right.
inline constexpr float kHomeBottomRowY = 168.f;

// Makes the widgets of the authored screens in one style. Positions and sizes are canvas units
// (the 720 x 1280 portrait canvas, y up): a widget's position is where its centre sits,
// measured from the lower-left corner of its parent's rect.
class UiBuilder {
public:
    // Offset of the darker copy behind white text, per unit of font size.
    static constexpr float kShadowDrop = 0.06f;

    explicit UiBuilder(engine::Host& host) : m_host(host) {}

    // A screen-space canvas. One under another canvas is drawn and hit-tested on its own, in
    // front of canvases with a lower sorting order.
    engine::GameObject& Canvas(const std::string& name, int sortingOrder,
                               engine::GameObject* parent = nullptr);
    // An empty widget: a group of others, or the hit area of a button.
    engine::ui::RectTransform& Group(engine::GameObject& parent, const std::string& name,
                                     engine::Vec2 center, engine::Vec2 size);
    // A plain rectangle over the whole parent that keeps presses off whatever lies behind.
    engine::ui::Image& Backdrop(engine::GameObject& parent, const std::string& name,
                                const engine::Color& color);
    // A registered sprite ("Sprites/..."). Pictures let presses through to the play area;
    // buttons make their own pictures pressable.
    engine::ui::Image& Picture(engine::GameObject& parent, const std::string& name,
                               const std::string& sprite, engine::Vec2 center, engine::Vec2 size,
                               const engine::Color& tint = engine::Color(1.f));
    engine::ui::Text& Label(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Vec2 center, engine::Vec2 size,
                            int fontSize, const engine::Color& color = engine::Color(1.f),
                            engine::ui::Alignment alignment = engine::ui::Alignment::MiddleCenter);
    // White text over a darker copy of itself named `name` + "Shadow", made first so it sits
    // behind. Returns the white one.
    engine::ui::Text& ShadowedLabel(engine::GameObject& parent, const std::string& name,
                                    const std::string& text, engine::Vec2 center, engine::Vec2 size,
                                    int fontSize);
    // A pressable picture that calls `onClick` on a click.
    engine::ui::Button& PictureButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, engine::Vec2 center,
                                      engine::Vec2 size, std::function<void()> onClick);
    // A button with a text over its picture (the text does not take presses).
    engine::ui::Button& CaptionButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, const std::string& caption,
                                      engine::Vec2 center, engine::Vec2 size,
                                      std::function<void()> onClick);

    std::shared_ptr<engine::Sprite> Sprite(const std::string& path) const;

private:
    engine::Host& m_host;
};

}  // namespace scene
