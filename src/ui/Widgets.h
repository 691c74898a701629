#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <string>

// Setters for widgets a scene may leave unwired: a missing widget is passed over, so a screen
// built without one of its parts still runs.
namespace widgets {

inline void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

inline void SetColor(engine::ui::Text* text, const engine::Color& color) {
    if (text) {
        text->SetColor(color);
    }
}

inline void Show(engine::GameObject* object, bool visible) {
    if (object) {
        object->SetActive(visible);
    }
}

inline void ShowTextObject(engine::ui::Text* text, bool visible) {
    if (text) {
        text->gameObject().SetActive(visible);
    }
}

}  // namespace widgets
