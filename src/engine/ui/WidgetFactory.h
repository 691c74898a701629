#pragma once

#include "engine/Math.h"
#include "engine/ui/Alignment.h"

#include <string>

namespace engine {
class VectorSprite;
}

namespace engine {

class GameObject;
class Scene;

namespace ui {

class Button;
class Image;
class RectTransform;
class Text;

// Makes the widgets of screens built in code: each is a child object with a RectTransform,
// painted with an Image or written with a Text. Positions and sizes are canvas units, y up.
class WidgetFactory {
public:
    // An object with a screen-space canvas: drawn and hit-tested on its own, in front of
    // canvases with a lower sorting order.
    static GameObject& AddCanvas(Scene& scene, std::string name, int sortingOrder,
                                 GameObject* parent = nullptr);
    // A fixed-size widget whose pivot sits `position` from one anchor point of its parent.
    static RectTransform& Place(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot,
                                Vec2 position, Vec2 size);
    // A widget as wide as its parent less `insets`, `height` high, anchored to the parent's
    // width at the height fraction `anchorY`; its pivot sits `position` from the parent's left
    // edge at that height.
    static RectTransform& Band(GameObject& parent, std::string name, float anchorY, Vec2 pivot,
                               Vec2 position, float insets, float height);
    // A widget over the whole of its parent, less insets (left, bottom) and (right, top).
    static RectTransform& Fill(GameObject& parent, std::string name, Vec2 insetMin = Vec2(0.f),
                               Vec2 insetMax = Vec2(0.f));

    static Image& Paint(RectTransform& rect, const Color& color);
    // A plain rectangle over the whole parent that keeps presses off whatever lies behind.
    static Image& Backdrop(GameObject& parent, std::string name, const Color& color);
    // A label on `rect`. Unless it wraps, a long line runs past the rect.
    static Text& Write(RectTransform& rect, const std::string& text, int size, Alignment alignment,
                       const Color& color, bool wrap = false);
    // A centred single-line label named "Label" over the whole of `rect`.
    static Text& Caption(RectTransform& rect, const std::string& text, int size,
                         const Color& color);
    // A button painted in one colour.
    static Button& PaintButton(RectTransform& rect, const Color& color);
    // The round red button with a white cross that closes every full-screen panel.
    static VectorSprite CloseButtonArt();
    // `rect` as that close button.
    static Button& CloseButton(RectTransform& rect);
};

}  // namespace ui
}  // namespace engine
