/*
 * Turns presses on the settings panel into changes of ZSettingsMgr or of the host's display, then
 * redraws the panel from them. The panel keeps no copy of a setting: a toggle writes the flipped
 * value to its owner, and Refresh reads back what the owner now holds. Update polls for the escape
 * key and for full-screen changes made outside the panel. Widgets and both manager singletons may
 * be null; the step that needs them is then skipped.
 */
#include "app/SettingsScene.h"

#include "app/ZAudioMgr.h"
#include "app/ZSettingsMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

void SettingsScene::OnCreate() {
    instance = this;
}

// Clears the registration only if it is still this panel's, so that destroying an old panel does
// not unregister a newer one.
void SettingsScene::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingsScene::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_imageSound, map);
    engine::Remap(m_imageReducedMotion, map);
    engine::Remap(m_imageFullscreen, map);
    engine::Remap(m_rowFullscreen, map);
    engine::Remap(m_fieldName, map);
    engine::Remap(m_textVersion, map);
}

void SettingsScene::Open() {
    gameObject().SetActive(true);
    PlayButtonSound();
}

void SettingsScene::Close() {
    gameObject().SetActive(false);
    PlayButtonSound();
}

void SettingsScene::OnEnable() {
    Refresh();
}

void SettingsScene::Update() {
    // While the name is being edited, the short circuit below leaves the key press unconsumed and
    // the panel open.
    const bool editing = m_fieldName && m_fieldName->editing();
    if (!editing && host().input().ConsumeKeyDown("escape")) {
        Close();
        return;
    }
    ShowTick(m_imageFullscreen, host().display().fullscreen());
}

void SettingsScene::ToggleSound() {
    if (ZSettingsMgr* settings = ZSettingsMgr::instance) {
        settings->SetSound(!settings->sound());
    }
    Refresh();
    PlayButtonSound();
}

void SettingsScene::ToggleReducedMotion() {
    if (ZSettingsMgr* settings = ZSettingsMgr::instance) {
        settings->SetReducedMotion(!settings->reducedMotion());
    }
    Refresh();
    PlayButtonSound();
}

void SettingsScene::ToggleFullscreen() {
    engine::Display& display = host().display();
    display.SetFullscreen(!display.fullscreen());
    Refresh();
    PlayButtonSound();
}

void SettingsScene::EditName() {
    if (m_fieldName) {
        m_fieldName->Begin();
    }
}

// Refresh runs after the store, so the field ends up showing the name the manager holds, even
// where that differs from the typed text.
void SettingsScene::SubmitName() {
    if (ZSettingsMgr* settings = ZSettingsMgr::instance; settings && m_fieldName) {
        settings->SetPlayerName(m_fieldName->value());
    }
    Refresh();
}

void SettingsScene::OpenPrivacyPolicy() {
    host().platform().OpenURL(m_privacyPolicyURL);
}

void SettingsScene::Refresh() {
    const ZSettingsMgr* settings = ZSettingsMgr::instance;
    ShowTick(m_imageSound, settings && settings->sound());
    ShowTick(m_imageReducedMotion, settings && settings->reducedMotion());
    ShowTick(m_imageFullscreen, host().display().fullscreen());
    if (m_rowFullscreen) {
        m_rowFullscreen->SetActive(host().display().canFullscreen());
    }
    // A toggle pressed during an edit also lands here; setting the value then would overwrite the
    // half-typed name.
    if (m_fieldName && settings && !m_fieldName->editing()) {
        m_fieldName->SetValue(settings->playerName());
    }
    if (m_textVersion) {
        m_textVersion->SetText(m_versionText);
    }
}

void SettingsScene::ShowTick(engine::ui::Image* image, bool on) const {
    if (image) {
        image->sprite = on ? m_spriteOn : m_spriteOff;
    }
}

void SettingsScene::PlayButtonSound() const {
    if (ZAudioMgr* audio = ZAudioMgr::Instance()) {
        audio->PlaySFX(m_audioButton);
    }
}
