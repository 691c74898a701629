// The mode-select list: a column of cards, one per mode this build offers, each with the mode's
// colour, name and best score, over a dimmed play screen. A card takes the player to its mode;
// the close button goes back to play in the mode there was. Two round buttons of the play
// screen open the list and go straight to the next mode.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/ModeSelectManager.h"
#include "modes/ModesEntry.h"
#include "scene/ModeRoster.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::VectorSprite;
namespace pal = palette;

constexpr const char* kEntryCard = "Sprites/ModeEntryCard";
constexpr const char* kButtonModes = "Sprites/ButtonModes";
constexpr const char* kButtonNextMode = "Sprites/ButtonNextMode";
constexpr const char* kButtonClose = "Sprites/ButtonClose";
constexpr const char* kModeDot = "Sprites/ModeDot";

// In front of the home screen (10), behind the coin counter (15).
constexpr int kModeSelectSortingOrder = 12;
// Top to bottom, clear of each other: the coin counter's row, the title, seven cards and the
// close button, which stays above the advert banner along the bottom edge.
constexpr Vec2 kTitleAt{360.f, 1096.f};
constexpr Vec2 kTitleBox{600.f, 100.f};
constexpr Vec2 kEntrySize{600.f, 100.f};
constexpr float kEntrySpacing = 112.f;
constexpr float kColumnCentreY = 621.f;
constexpr float kCloseButtonY = 164.f;
// A card's row: the mode's dot in a dark ring (it shows on every tint), its name, its best.
constexpr float kDotX = 56.f;
constexpr float kRing = 52.f;
constexpr float kDot = 40.f;
constexpr float kNameLeft = 100.f;
constexpr float kNameWidth = 300.f;
constexpr float kBestWidth = 170.f;
constexpr float kCardInset = 20.f;
constexpr float kRoundButton = 92.f;
// The play screen's mode buttons sit in a column at the left, under the coin counter.
constexpr Vec2 kModesButtonAt{64.f, 1112.f};
constexpr Vec2 kNextModeButtonAt{64.f, 1008.f};

// Darker than the other panels' dim: the play screen's hints stay out of the list's way.
constexpr Color kListDim = pal::Hex(0x0E1130, 0.86f);
// Entry tints: white cards, the current mode's in sunshine, new modes in mint.
constexpr Color kDefaultTint = pal::kWhite;
constexpr Color kSelectedTint = pal::kSun;
constexpr Color kNewModeTint = pal::kGreenLight;

// A round white button with a soft lip; the glyph is drawn centred on its face.
VectorSprite RoundButton(float diameter) {
    VectorSprite sheet({diameter, diameter}, int(diameter));
    const float radius = diameter * 0.5f - 3.f;
    sheet.Circle({0.f, -3.f}, radius, pal::kButtonLip);
    sheet.Circle({0.f, 3.f}, radius, pal::kButtonFace);
    return sheet;
}

// Four coloured tiles: the modes.
VectorSprite ModesButton() {
    VectorSprite sheet = RoundButton(kRoundButton);
    const Color tiles[] = {pal::kSun, pal::kBlue, pal::kGreen, pal::kOrange};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{i % 2 == 0 ? -12.f : 12.f, i < 2 ? 15.f : -9.f};
        sheet.RoundedRect(at, {20.f, 20.f}, 5.f, tiles[i]);
    }
    return sheet;
}

// Two arrows chasing each other round: the next mode.
VectorSprite NextModeButton() {
    VectorSprite sheet = RoundButton(kRoundButton);
    const Vec2 c{0.f, 3.f};
    sheet.Circle(c, 24.f, pal::kInk);
    sheet.Circle(c, 14.f, pal::kButtonFace);
    sheet.Polygon(
        {c + Vec2(-30.f, 0.f), c + Vec2(30.f, 0.f), c + Vec2(30.f, 8.f), c + Vec2(-30.f, -8.f)},
        pal::kButtonFace);
    sheet.Polygon({c + Vec2(10.f, 12.f), c + Vec2(32.f, 12.f), c + Vec2(21.f, -2.f)}, pal::kInk);
    sheet.Polygon({c + Vec2(-10.f, -12.f), c + Vec2(-32.f, -12.f), c + Vec2(-21.f, 2.f)},
                  pal::kInk);
    return sheet;
}

VectorSprite CloseButton() {
    VectorSprite sheet = RoundButton(kRoundButton);
    for (const float angle : {45.f, -45.f}) {
        sheet.RoundedRect({0.f, 3.f}, {46.f, 12.f}, 6.f, pal::kInk, Color(0.f), 0.f, angle);
    }
    return sheet;
}

// A white card with a darker lip, tinted by the list.
VectorSprite EntryCard() {
    VectorSprite sheet(kEntrySize, int(kEntrySize.x));
    const Vec2 face{kEntrySize.x, kEntrySize.y - 8.f};
    sheet.RoundedRect({0.f, -4.f}, face, 30.f, Color(0.82f, 0.82f, 0.86f, 1.f));
    sheet.RoundedRect({0.f, 4.f}, face, 30.f, pal::kWhite);
    return sheet;
}

void RegisterModeSelectArt(engine::Host& host) {
    VectorSprite dot({52.f, 52.f}, 52);
    dot.Circle({0.f, 0.f}, 25.f, pal::kWhite, Color(0.f, 0.f, 0.f, 0.15f), 4.f);
    for (const auto& [path, sheet] :
         {std::pair{kEntryCard, EntryCard()}, std::pair{kButtonModes, ModesButton()},
          std::pair{kButtonNextMode, NextModeButton()}, std::pair{kButtonClose, CloseButton()},
          std::pair{kModeDot, dot}}) {
        host.resources().Add<engine::Sprite>(path, sheet.Rasterise());
    }
}

// Going back to play shows the play screen's blocks again; opening the list hides them.
void ShowPlayBlocks(const GameSceneWidgets& widgets, bool visible) {
    for (GameObject* block :
         {widgets.m_rootUIScore, widgets.m_rootUIBestScore, widgets.m_rootMain}) {
        if (block) {
            block->SetActive(visible);
        }
    }
}

ModesEntry& BuildEntry(UiBuilder& ui, GameObject& panel, const RosterMode& mode, float y) {
    GameObject& entry =
        ui.Group(panel, "btn_mode" + std::to_string(mode.number), {360.f, y}, kEntrySize)
            .gameObject();
    auto& script = entry.AddComponent<ModesEntry>();
    script.m_strSaveFile = mode.saveName();
    script.m_objectImage = &ui.Picture(entry, "imageMode" + std::to_string(mode.number), kEntryCard,
                                       kEntrySize * 0.5f, kEntrySize, kDefaultTint)
                                .gameObject();
    const float middle = kEntrySize.y * 0.5f + 4.f;
    const std::string suffix = std::to_string(mode.number);
    ui.Picture(entry, "modeRing" + suffix, kModeDot, {kDotX, middle}, Vec2(kRing), pal::kInk);
    ui.Picture(entry, "modeColor" + suffix, kModeDot, {kDotX, middle}, Vec2(kDot), mode.color);
    // One line each, drawn smaller rather than wrapped when a name or a best is long.
    engine::ui::Text& name = ui.Label(entry, "textModeName" + suffix, mode.title(),
                                      {kNameLeft + kNameWidth * 0.5f, middle}, {kNameWidth, 60.f},
                                      36, pal::kInk, engine::ui::Alignment::MiddleLeft);
    script.m_textBestScore =
        &ui.Label(entry, "textModeBest" + suffix, "BEST 0",
                  {kEntrySize.x - kCardInset - kBestWidth * 0.5f, middle}, {kBestWidth, 50.f}, 30,
                  pal::kInkSoft, engine::ui::Alignment::MiddleRight);
    for (engine::ui::Text* text : {&name, script.m_textBestScore}) {
        text->SetWrap(false);
        text->shrinkToFit = true;
    }
    const int number = mode.number;
    entry.AddComponent<engine::ui::Button>().onClick.AddListener([&panel, number] {
        panel.SetActive(false);
        GameScene::instance->SelectMode(number);
    });
    return script;
}

void BuildList(UiBuilder& ui, GameSceneParts& game) {
    GameObject& panel = ui.Canvas("objectModeSelect", kModeSelectSortingOrder);
    panel.AddComponent<engine::ui::PressGuard>();
    ui.Backdrop(panel, "modeSelectDim", kListDim);
    ui.ShadowedLabel(panel, "textModeSelectTitle", "MODES", kTitleAt, kTitleBox, 84);
    auto& list = panel.AddComponent<ModeSelectManager>();
    list.m_selcetedColor = kSelectedTint;
    list.m_defaultColor = kDefaultTint;
    list.m_newModeDefaultColor = kNewModeTint;
    list.m_listOfModeEntries.assign(kModeRoster.size(), nullptr);
    const auto offered = std::ranges::count_if(kModeRoster, &RosterMode::offered);
    float y = kColumnCentreY + 0.5f * kEntrySpacing * float(offered - 1);
    for (const RosterMode& mode : kModeRoster) {
        if (mode.offered()) {
            list.m_listOfModeEntries[size_t(mode.number)] = &BuildEntry(ui, panel, mode, y);
            y -= kEntrySpacing;
        }
    }
    ui.PictureButton(panel, "btn_modeselect_close", kButtonClose, {360.f, kCloseButtonY},
                     Vec2(kRoundButton), [&panel] {
                         panel.SetActive(false);
                         GameScene::instance->CloseModeSelect();
                     });
    game.widgets.m_objectModeSelect = &panel;
    panel.SetActive(false);
}

void BuildPlayScreenButtons(UiBuilder& ui, GameSceneParts& game) {
    if (!game.widgets.m_rootMain) {
        return;
    }
    ui.PictureButton(*game.widgets.m_rootMain, "btn_modes", kButtonModes, kModesButtonAt,
                     Vec2(kRoundButton), [] {
                         ShowPlayBlocks(GameScene::instance->widgets(), false);
                         GameScene::instance->ShowModeSelect();
                     });
    game.widgets.m_objectChangeModeBtn =
        &ui.PictureButton(*game.widgets.m_rootMain, "btn_changemode", kButtonNextMode,
                          kNextModeButtonAt, Vec2(kRoundButton),
                          [] { GameScene::instance->ChangeMode(0); })
             .gameObject();
}

}  // namespace

void BuildModeSelect(engine::Host& host, GameSceneParts& game) {
    RegisterModeSelectArt(host);
    UiBuilder ui(host);
    BuildList(ui, game);
    BuildPlayScreenButtons(ui, game);
}

}  // namespace scene
