// The roulette: every skin in a grid (owned ones bright and spinning, the others dark
// silhouettes), a spin button with the price, a stop button while the highlight runs, and a
// showcase of the skin won with "take it" and "spin again".
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Confetti.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/UiBuilder.h"
#include "shop/CasinoShop.h"
#include "ui/ZRotator.h"

#include <spdlog/spdlog.h>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// In front of the skin shop (12), behind the coin counter (15).
constexpr int kRouletteSortingOrder = 13;
// Six cells of 108 with a gap of 6 take 684 units, so the grid's width is set here together with
// kCell and kSpacing; a wider cell needs fewer columns.
constexpr int kColumns = 6;
constexpr Vec2 kCell{108.f, 108.f};
constexpr Vec2 kSpacing{6.f, 8.f};
constexpr Vec2 kGridAt{360.f, 700.f};
constexpr Vec2 kButtonSize{300.f, 110.f};
// Spin, stop and the two choices after a win all stand at this height, which is why stop and the
// choices start hidden.
constexpr float kButtonsY = 250.f;
// Owned skins turn like coins on their slots; the won one turns slower, larger.
constexpr float kSlotSpin = 180.f;
constexpr float kShowcaseSpin = 90.f;
constexpr Vec2 kShowcaseSize{400.f, 400.f};

// Serves twice: as the slots' first tint and as the colour the panel gets for unselected slots, so
// both agree before the first spin.
const Color kNotSelected = pal::kGlassLight;
const Color kSelected = pal::kSun;

// Skin `index` has the same name in the grid and in the showcase; only the parent tells the two
// objects apart.
std::string BottleName(int index) {
    return "bottle" + std::to_string(index);
}

// Turns about the vertical axis only, so a flat picture narrows and widens like a coin instead of
// wheeling round.
void AddSpin(GameObject& object, float speed) {
    object.AddComponent<ZRotator>().speed = {0.f, speed, 0.f};
}

// Makes one slot per skin, all in the same look, and files slot and picture in the panel's two
// lists. The index is the skin's number throughout, so entry i of both lists must stay skin i.
void BuildGrid(UiBuilder& ui, GameObject& root, CasinoShop& casino, int skins) {
    // Rounds up so that a part-filled last row counts: 13 skins give 18 / 6 = 3 rows, 12 give 17 /
    // 6 = 2, and none gives 0.
    const int rows = (skins + kColumns - 1) / kColumns;
    const Vec2 size{float(kColumns) * (kCell.x + kSpacing.x), float(rows) * (kCell.y + kSpacing.y)};
    engine::ui::RectTransform& area = ui.Group(root, "rouletteGrid", kGridAt, size);
    auto& grid = area.gameObject().AddComponent<engine::ui::GridLayout>();
    grid.cellSize = kCell;
    grid.spacing = kSpacing;
    grid.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = kColumns;
    for (int i = 0; i < skins; ++i) {
        engine::ui::Image& slot =
            ui.Picture(area.gameObject(), "rouletteSlot" + std::to_string(i),
                       skin_sprites::kSlotUnlocked, kCell * 0.5f, kCell, kNotSelected);
        // The picture is a child of its slot and a little smaller (about 93 of 108), so it turns
        // by itself while the slot stays still as a frame.
        GameObject& bottle = ui.Picture(slot.gameObject(), BottleName(i), skin_sprites::Skin(i),
                                        kCell * 0.5f, kCell * 0.86f)
                                 .gameObject();
        AddSpin(bottle, kSlotSpin);
        casino.m_listOfButtons.push_back(&slot);
        casino.m_objectBottles.push_back(&bottle);
    }
}

// The skin won, spinning over a dimmed screen, with the two choices under it.
void BuildShowcase(UiBuilder& ui, GameObject& root, CasinoShop& casino, int skins) {
    engine::ui::RectTransform& stage = ui.Group(root, "casinoCam", kCanvas * 0.5f, kCanvas);
    stage.Stretch();
    ui.Backdrop(stage.gameObject(), "casinoDim", pal::kDim);
    ui.Picture(stage.gameObject(), "casinoHalo", sprites::kHalo, {360.f, 720.f}, {640.f, 640.f});
    ui.ShadowedLabel(stage.gameObject(), "textCasinoWon", "YOU WON!", {360.f, 960.f},
                     {600.f, 100.f}, 80);
    GameObject& models =
        ui.Group(stage.gameObject(), "casinoBottles", {360.f, 700.f}, kShowcaseSize).gameObject();
    // The models lie on one spot, all hidden, so that the winner can be shown by activating one.
    // No list of them is kept: the group is the panel's only way to them, with its children made
    // in skin order.
    for (int i = 0; i < skins; ++i) {
        GameObject& model = ui.Picture(models, BottleName(i), skin_sprites::Skin(i),
                                       kShowcaseSize * 0.5f, kShowcaseSize)
                                .gameObject();
        AddSpin(model, kShowcaseSpin);
        model.SetActive(false);
    }
    casino.m_casinoBottles = &models;
    casino.m_particleSuccess = &BuildConfetti(ui, stage.gameObject(), "particleSuccess");
    casino.m_casinoCam = &stage.gameObject();
    stage.gameObject().SetActive(false);

    // The choices hang on the root, not on the stage, so hiding the stage leaves them as they are;
    // they need their own field and their own SetActive. Positions inside are the group's own:
    // centres 185 and 515 with 300 wide buttons span 35 to 335 and 365 to 665, a gap of 30.
    GameObject& choices =
        ui.Group(root, "casinoButtons", {360.f, kButtonsY}, {700.f, kButtonSize.y}).gameObject();
    // The press handlers go through CasinoShop::instance because the `casino` passed in here is a
    // local of BuildRoulette, gone long before a press.
    ui.CaptionButton(choices, "btn_accept", sprites::kButtonGreen, "TAKE IT", {185.f, 55.f},
                     kButtonSize, [] { CasinoShop::instance->Accept(); });
    ui.CaptionButton(choices, "btn_reroll", skin_sprites::kButtonRoulette, "  AGAIN", {515.f, 55.f},
                     kButtonSize, [] { CasinoShop::instance->Reroll(); });
    casino.m_casinoButtons = &choices;
    choices.SetActive(false);
}

void BuildControls(UiBuilder& ui, GameObject& root, CasinoShop& casino) {
    GameObject& spin =
        ui.PictureButton(root, "btn_spin", skin_sprites::kButtonRoulette, {360.f, kButtonsY},
                         kButtonSize, [] { CasinoShop::instance->StartRoullete(); })
            .gameObject();
    // A child of the spin button, so the price disappears with it.
    casino.m_textPrice = &ui.Label(spin, "textCasinoPrice", "", {190.f, 60.f}, {200.f, 60.f}, 36);
    casino.m_objectUnlockButton = &spin;
    engine::ui::Button& stop =
        ui.CaptionButton(root, "btn_stop", sprites::kButtonGreen, "STOP", {360.f, kButtonsY},
                         kButtonSize, [] { CasinoShop::instance->StopRoullete(); });
    casino.m_objectStopButton = &stop.gameObject();
    // Stop covers exactly the place of spin, so only one of the two may be active at a time.
    casino.m_objectStopButton->SetActive(false);
    ui.PictureButton(root, "btn_rouletteback", skin_sprites::kButtonBack, {650.f, kTopRowY},
                     {100.f, 100.f}, [] { CasinoShop::instance->Back(); });
}

void SetSounds(engine::Host& host, CasinoShop& casino) {
    casino.m_audioButton = SoundAt(host, sounds::kButton);
    casino.m_audioSuccess = SoundAt(host, sounds::kSuccess);
    casino.m_audioOvation = SoundAt(host, sounds::kApplause);
    casino.m_audioIterate = SoundAt(host, sounds::kIterate);
    casino.m_audioWrong = SoundAt(host, sounds::kWrong);
}

}  // namespace

// Needs the shop's skin list filled and the application manager built beforehand.
void BuildRoulette(engine::Host& host, const GameSceneParts& game) {
    UiBuilder ui(host);
    GameObject& root = ui.Canvas("CasinoShop", kRouletteSortingOrder);
    root.AddComponent<engine::ui::PressGuard>();
    ui.Backdrop(root, "rouletteBackdrop", pal::Hex(0x3A2A8F));
    ui.Picture(root, "rouletteHalo", sprites::kHalo, {360.f, 700.f}, {1000.f, 900.f},
               pal::Hex(0x8C6BFF, 0.5f));
    ui.ShadowedLabel(root, "textRouletteTitle", "SKIN ROULETTE", {360.f, 1080.f}, {660.f, 90.f},
                     64);
    ui.Label(root, "textRouletteHint", "Spin once, stop when you like. Spin again is free!",
             {360.f, 420.f}, {620.f, 60.f}, 28, Color(1.f, 1.f, 1.f, 0.8f));
    // A plain value that collects the references while the widgets are made; it is not the
    // component on the root.
    CasinoShop casino;
    casino.m_colorNotSelected = kNotSelected;
    casino.m_colorSelected = kSelected;
    // Read once: a skin added to the list later gets neither a slot nor a showcase model.
    const int skins = int(game.shop.m_listShopBirds.size());
    BuildGrid(ui, root, casino, skins);
    BuildControls(ui, root, casino);
    BuildShowcase(ui, root, casino, skins);
    SetSounds(host, casino);
    // The component is copied from the filled value, so it starts with its fields set; anything
    // written to `casino` after this line would not reach it.
    CasinoShop& panel = root.AddComponent<CasinoShop>(casino);
    if (auto* mgr = host.scene().FindObjectOfType<ZGameMgr>(true)) {
        // Registers the component, which lives on with the root, and not the local it was copied
        // from.
        mgr->AddScene(&panel);
    } else {
        // Without a manager the panel is still built and hidden, but it is not registered as a
        // scene.
        spdlog::error("RouletteScreen: no application manager to show the roulette");
    }
    root.SetActive(false);
}

}  // namespace scene
