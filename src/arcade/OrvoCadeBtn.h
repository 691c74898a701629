#pragma once

#include "arcade/OrvocadeData.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class OrvoCadeBtnTag;

// One game of the arcade: its icon, its name, its badge while it is not installed, and a press
// that launches it or opens its store page.
class OrvoCadeBtn : public engine::Cloneable<OrvoCadeBtn> {
public:
    // Shows `p_data`: its icon and badge; a game no longer available is greyed out and
    // cannot be pressed.
    void Initialize(OrvocadeData p_data);
    // The badge shows only while the game is not installed.
    void RefreshGameButtonData();
    void ButtonPressed();

    void RemapReferences(const engine::CloneMap& map) override;

    OrvocadeData data;
    OrvoCadeBtnTag* gameTag = nullptr;
    engine::ui::Button* m_ButtonComponent = nullptr;
    engine::ui::Image* m_ImageComponent = nullptr;
    engine::ui::Text* m_NameText = nullptr;
};
