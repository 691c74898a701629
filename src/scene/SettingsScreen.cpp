// The settings panel over the home screen: a card of rows (sound, reduced motion, full screen,
// the player's name), the privacy policy link and the version, closed by its cross. The
// settings themselves live on an object of their own, read before anything plays.
#include "app/PrefsKeys.h"
#include "app/SettingsScene.h"
#include "app/ZSettingsMgr.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"

#include <functional>
#include <string>

namespace scene {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Alignment;
namespace pal = palette;

// In front of the home screen (10) and its coin counter (15), behind the privacy notice (20).
constexpr int kSettingsSortingOrder = 16;
constexpr Vec2 kRowSize{520.f, 96.f};
constexpr float kRowLeft = 100.f;
constexpr float kRowTop = 880.f;
constexpr float kRowStep = 110.f;

// A row that is one button: its caption on the left, whatever shows its state on the right.
GameObject& Row(UiBuilder& ui, GameObject& card, const std::string& name,
                const std::string& caption, int index, std::function<void()> onClick) {
    const float y = kRowTop - kRowStep * float(index);
    GameObject& row = ui.Group(card, name, {360.f, y}, kRowSize).gameObject();
    row.AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
    ui.Picture(row, name + "Back", sprites::kPillSmall, kRowSize * 0.5f, kRowSize,
               pal::Hex(0xEEF1FA));
    ui.Label(row, name + "Caption", caption, {kRowLeft + 130.f, kRowSize.y * 0.5f}, {300.f, 60.f},
             34, pal::kInk, Alignment::MiddleLeft);
    return row;
}

engine::ui::Image& Tick(UiBuilder& ui, GameObject& row, const std::string& name) {
    return ui.Picture(row, name, sprites::kCheckOff, {kRowSize.x - 56.f, kRowSize.y * 0.5f},
                      {68.f, 68.f});
}

void BuildToggles(UiBuilder& ui, GameObject& card, SettingsScene& panel) {
    GameObject& sound =
        Row(ui, card, "btn_sound", "Sound", 0, [] { SettingsScene::instance->ToggleSound(); });
    panel.m_imageSound = &Tick(ui, sound, "imageSound");
    GameObject& motion = Row(ui, card, "btn_reducedmotion", "Reduced motion", 1,
                             [] { SettingsScene::instance->ToggleReducedMotion(); });
    panel.m_imageReducedMotion = &Tick(ui, motion, "imageReducedMotion");
    // Last, so that where no window can fill the screen its empty place is at the bottom.
    GameObject& fullscreen = Row(ui, card, "btn_fullscreen", "Full screen", 3,
                                 [] { SettingsScene::instance->ToggleFullscreen(); });
    panel.m_imageFullscreen = &Tick(ui, fullscreen, "imageFullscreen");
    panel.m_rowFullscreen = &fullscreen;
}

// The name on the leaderboards: a press on the row starts typing, Enter keeps it.
void BuildNameRow(UiBuilder& ui, GameObject& card, SettingsScene& panel) {
    GameObject& row =
        Row(ui, card, "btn_playername", "Name", 2, [] { SettingsScene::instance->EditName(); });
    engine::ui::Text& name = ui.Label(row, "textPlayerName", "", {kRowSize.x - 150.f, 48.f},
                                      {300.f, 60.f}, 34, pal::kBlue, Alignment::MiddleRight);
    name.shrinkToFit = true;
    auto& field = name.gameObject().AddComponent<engine::ui::TextField>();
    field.maxLength = prefskeys::kPlayerNameLength;
    field.onSubmit.AddListener([] { SettingsScene::instance->SubmitName(); });
    panel.m_fieldName = &field;
}

void BuildFooter(UiBuilder& ui, GameObject& card, SettingsScene& panel) {
    engine::ui::Text& link = ui.Label(card, "btn_settings_privacy", "Privacy Policy",
                                      {360.f, 400.f}, {520.f, 60.f}, 32, pal::kBlue);
    link.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(
        [] { SettingsScene::instance->OpenPrivacyPolicy(); });
    panel.m_textVersion =
        &ui.Label(card, "textVersion", "", {360.f, 320.f}, {520.f, 50.f}, 26, pal::kInkSoft);
    panel.m_privacyPolicyURL = kPrivacyPolicyUrl;
    panel.m_versionText = engine::kVersionText;
}

}  // namespace

void BuildSettings(engine::Host& host) {
    host.scene().CreateObject("GameSettings").AddComponent<ZSettingsMgr>();

    UiBuilder ui(host);
    GameObject& root = ui.Canvas("objectSettings", kSettingsSortingOrder);
    SettingsScene& panel = root.AddComponent<SettingsScene>();
    ui.Backdrop(root, "settingsDim", pal::kDim);
    ui.Picture(root, "settingsCard", sprites::kCardPrivacy, {360.f, 660.f}, {640.f, 860.f});
    ui.Label(root, "settingsTitle", "SETTINGS", {360.f, 1010.f}, {400.f, 70.f}, 52, pal::kInk);
    ui.PictureButton(root, "btn_settingsclose", sprites::kButtonPanelClose, {606.f, 1010.f},
                     {96.f, 96.f}, [] { SettingsScene::instance->Close(); });
    BuildToggles(ui, root, panel);
    BuildNameRow(ui, root, panel);
    BuildFooter(ui, root, panel);
    panel.m_spriteOn = ui.Sprite(sprites::kCheckOn);
    panel.m_spriteOff = ui.Sprite(sprites::kCheckOff);
    panel.m_audioButton = SoundAt(host, sounds::kButton);
    root.SetActive(false);
}

}  // namespace scene
