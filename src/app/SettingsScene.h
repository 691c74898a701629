#pragma once

#include "engine/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
namespace ui {
class Image;
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

// The settings panel over the home screen: sound, reduced motion, full screen (only where the
// game has a window that can fill the screen), the player's name, the privacy policy and the
// version. Its close button and the back key close it; the back key first ends a name being
// edited. Every toggle shows its state at once and is kept by ZSettingsMgr.
class SettingsScene : public engine::Cloneable<SettingsScene> {
public:
    static inline SettingsScene* instance = nullptr;

    void Open();
    void Close();
    void ToggleSound();
    void ToggleReducedMotion();
    void ToggleFullscreen();
    void EditName();
    // The name field's edit was kept: it becomes the player's name.
    void SubmitName();
    void OpenPrivacyPolicy();

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    // The back key, and the full-screen tick (F11 may change the mode while the panel shows).
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Scene data.
    engine::ui::Image* m_imageSound = nullptr;
    engine::ui::Image* m_imageReducedMotion = nullptr;
    engine::ui::Image* m_imageFullscreen = nullptr;
    engine::GameObject* m_rowFullscreen = nullptr;
    engine::ui::TextField* m_fieldName = nullptr;
    engine::ui::Text* m_textVersion = nullptr;
    std::shared_ptr<engine::Sprite> m_spriteOn;
    std::shared_ptr<engine::Sprite> m_spriteOff;
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::string m_privacyPolicyURL;
    std::string m_versionText;

private:
    void Refresh();
    void ShowTick(engine::ui::Image* image, bool on) const;
    void PlayButtonSound() const;
};
