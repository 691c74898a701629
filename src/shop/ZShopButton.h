#pragma once

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The widgets of one skin's button in the skin shop's grid.
struct ZShopButton {
    engine::ui::Text* m_textLabel = nullptr;
    // Background: the locked or unlocked sprite, tinted for the worn skin.
    engine::ui::Image* m_imageButtonImage = nullptr;
    // The padlock over a skin not owned yet.
    engine::ui::Image* m_imageButtonOverlay = nullptr;
    engine::ui::Image* m_imageCharacterPortrait = nullptr;
};
