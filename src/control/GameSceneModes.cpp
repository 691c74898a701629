/*
 * Moves the game from one mode to another and runs the mode-select list and the camera's look. The
 * buttons lead to SelectMode or ChangeMode, which share SwitchMode: it records the new index,
 * saves it and unloads the old mode, and its caller then stores the returned mode as the active
 * one. Two fields therefore describe the mode, the index m_currentMode and the pointer
 * m_scriptGamesceneInstance, and they differ while SwitchMode runs. Colour codes are parsed in
 * full before anything is painted, so a bad code leaves the old colour.
 */
#include "control/GameScene.h"

#include "app/PrefsKeys.h"
#include "control/GameSceneSupport.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "flight/KVCharacter.h"
#include "services/ZAnalytics.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>
#include <string_view>

// Mode switching, the mode-select list and the camera's colours.

using namespace gamescene;

namespace {

// The pole modes' view: wide, a little behind and left of the character, at the height of
// the poles' gaps.
constexpr float kPoleCameraSize = 140.f;
// Only x is relative to the character; ResetCamera uses y and z as world coordinates. A character
// at x = 100 puts the camera at (58, 36.78, -254), whatever its height.
const engine::Vec3 kPoleCameraFromCharacter{-42.f, 36.78f, -254.f};

// "RRGGBB" or "RRGGBBAA" (an HTML colour code without its "#") as a colour.
std::optional<engine::Color> ParseColorCode(std::string_view code) {
    // The length check also guarantees that each two-character read below stays inside the view.
    if (code.size() != 6 && code.size() != 8) {
        return std::nullopt;
    }
    engine::Color color{1.f};
    for (size_t channel = 0; channel * 2 < code.size(); ++channel) {
        unsigned value = 0;
        const char* first = code.data() + channel * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so "1G" would
        // pass as 1 without the check on end. "FF8000" gives 1, 128/255 (about 0.5) and 0, and the
        // fourth channel keeps its starting value.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        color[int(channel)] = float(value) / 255.f;
    }
    return color;
}

std::optional<engine::Color> ColorFromCode(const std::string& code) {
    const auto color = ParseColorCode(code);
    if (!color) {
        spdlog::warn("GameScene: colour code '#{}' is not RRGGBB or RRGGBBAA; colour kept", code);
    }
    return color;
}

}  // namespace

bool GameScene::IsModeOffered(int mode) const {
    return mode >= 0 && mode < int(m_modes.m_listGamesceneInstance.size()) &&
           m_modes.m_listGamesceneInstance[size_t(mode)] != nullptr;
}

// Steps forward and wraps past the end, skipping empty entries: with modes 0 and 2 offered out of
// three, 2 leads to 0 and 0 to 2. With a single offered mode it returns that one. The list must
// hold at least one offered mode, or the loop has no end.
int GameScene::NextOfferedMode() const {
    const int count = int(m_modes.m_listGamesceneInstance.size());
    int mode = m_modes.m_currentMode;
    do {
        mode = (mode + 1) % count;
    } while (!IsModeOffered(mode));
    return mode;
}

// The caller must pass an offered mode and store the result in m_scriptGamesceneInstance, which
// still points at the old mode on return. ResetScore comes before ResetModeText because both write
// the level text and the mode's own caption has to win.
KVGamesceneInstance& GameScene::SwitchMode(int mode) {
    KVGamesceneInstance* previous = m_modes.m_scriptGamesceneInstance;
    m_modes.m_currentMode = mode;
    ActivateMode(mode);
    ResetScore();
    ZAnalytics::Instance()->SendModesButton();
    host().prefs().SetInt(prefskeys::kMode.name, mode);
    ResetModeText();
    previous->Gamescene_Unloadlevel();
    return *m_modes.m_listGamesceneInstance[size_t(mode)];
}

void GameScene::ChangeMode(int /*p_modeSelected*/) {
    SelectMode(NextOfferedMode());
}

void GameScene::SelectMode(int mode) {
    if (!IsModeOffered(mode)) {
        spdlog::warn("GameScene: mode {} is not offered; staying in mode {}", mode,
                     m_modes.m_currentMode);
        return;
    }
    spdlog::warn("Change Mode!");
    // The pointer has to change before ActiveMode() is asked to set up, or the old mode would be
    // set up again.
    m_modes.m_scriptGamesceneInstance = &SwitchMode(mode);
    ActiveMode().Gamescene_Setuplevel(true);
    PlaySound(m_sounds.m_audioButton);
    SetupLevel();
    CloseModeSelect();
}

void GameScene::ChangeMode() {
    m_modes.m_scriptGamesceneInstance = &SwitchMode(NextOfferedMode());
    SetupLevel();
    ActiveMode().Gamescene_Setuplevel(false);
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::ResetModeText() {
    SetText(m_widgets.m_textLevel,
            m_modes.m_listGamesceneInstance[size_t(m_modes.m_currentMode)]->CounterCaption());
}

void GameScene::FPSMode_setModeBlocks(bool _set) {
    if (IsModeOffered(m_modes.m_currentMode)) {
        m_modes.m_listGamesceneInstance[size_t(m_modes.m_currentMode)]->isGameModeBlocks(_set);
    }
}

void GameScene::ShowModeSelect() {
    Show(m_widgets.m_objectShop, false);
    Show(m_widgets.m_objectModeSelect, true);
    m_eState = GAME_STATE::START;
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::CloseModeSelect() {
    m_eState = GAME_STATE::IDLE;
    Show(m_widgets.m_rootUIScore, true);
    Show(m_widgets.m_rootUIBestScore, true);
    Show(m_widgets.m_rootMain, true);
    SetupLevel();
    PlaySound(m_sounds.m_audioButton);
}

// Returns true when the back press was used up here, so the caller can tell whether to look
// further. The list is hidden here because CloseModeSelect does not hide it itself.
bool GameScene::CloseModeSelectByBack() {
    if (!m_widgets.m_objectModeSelect || !m_widgets.m_objectModeSelect->activeSelf()) {
        return false;
    }
    m_widgets.m_objectModeSelect->SetActive(false);
    CloseModeSelect();
    return true;
}

// The two codes are independent: an empty one leaves its target alone without a warning, while a
// malformed one is logged and also changes nothing.
void GameScene::CamBkgColorSetByHexCode(const std::string& _hexCode,
                                        const std::string& _cloudsHexCode) {
    if (!_hexCode.empty()) {
        engine::Camera* camera = engine::Camera::Main();
        if (const auto color = ColorFromCode(_hexCode); color && camera) {
            camera->backgroundColor = *color;
        }
    }
    if (!_cloudsHexCode.empty()) {
        if (const auto color = ColorFromCode(_cloudsHexCode)) {
            for (engine::Renderer* cloud : m_widgets.m_listCloudRenderers) {
                cloud->material().color = *color;
            }
        }
    }
}

void GameScene::ResetCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !m_widgets.m_scriptCharacter) {
        return;
    }
    camera->orthographicSize = kPoleCameraSize;
    // A tween still moving the camera would pull it away from the position set below.
    host().tweens().Cancel(camera->gameObject());
    const float x = m_widgets.m_scriptCharacter->transform().position().x;
    camera->transform().SetPosition(
        {x + kPoleCameraFromCharacter.x, kPoleCameraFromCharacter.y, kPoleCameraFromCharacter.z});
}

engine::ui::RectTransform* GameScene::getScorePanelRect() const {
    return m_widgets.m_rootUIScore
               ? m_widgets.m_rootUIScore->GetComponent<engine::ui::RectTransform>()
               : nullptr;
}
