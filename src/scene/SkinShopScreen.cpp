// The skin shop: a grid of the skins over a dimmed backdrop, the worn one's name and rarity at
// the top, the gift and roulette offers at the bottom; and in the world, the gift box that the
// gift offer drops in front of the camera, with its burst of confetti.
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "control/GameSceneSupport.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/UiBuilder.h"
#include "shop/ShopScene.h"

#include <spdlog/spdlog.h>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// In front of the home screen (10), behind the coin counter (15).
constexpr int kShopSortingOrder = 12;
// The grid: four skins a row, three rows a page.
constexpr int kColumns = 4;
// Four cells and the three gaps between them take 4 * 160 + 3 * 10 = 670 units, which just fits
// the 680 of kViewSize; three rows take 3 * 176 + 2 * 10 = 548 of its 560. Changing one of these
// sizes means checking the others.
constexpr Vec2 kCell{160.f, 176.f};
constexpr Vec2 kSpacing{10.f, 10.f};
constexpr Vec2 kViewAt{360.f, 640.f};
constexpr Vec2 kViewSize{680.f, 560.f};
constexpr float kOffersY = 250.f;
constexpr Vec2 kOfferSize{300.f, 110.f};
// The gift box sits this far below the middle of the gift view, and drops onto it.
constexpr float kBoxBelowCentre = 22.f;
constexpr float kBoxSize = 0.36f;
const Color kBoxRed = pal::kRed;
const Color kRibbon = pal::kSun;

const Color kWornTint = pal::kSun;
const Color kOtherTint = pal::kWhite;

// Makes one cell of the grid. `index` must be a valid index into game.shop.m_listShopBirds, since
// the caption is read from there, so the skin records have to exist before the shop is built.
void BuildSkinButton(UiBuilder& ui, GameObject& grid, ShopScene& shop, const GameSceneParts& game,
                     int index) {
    GameObject& cell =
        ui.Group(grid, "btn_skin" + std::to_string(index), kCell * 0.5f, kCell).gameObject();
    // The 152-unit square spans y 20 to 172 of the 176-unit cell, which leaves the strip at the
    // bottom for the skin's name.
    engine::ui::Image& back =
        ui.Picture(cell, "skinBack", skin_sprites::kSlotUnlocked, {80.f, 96.f}, {152.f, 152.f});
    // Pictures let presses through unless told otherwise, and the cell has no picture of its own,
    // so the back is what catches the press for the cell's Button.
    back.raycastTarget = true;
    // The index is captured by value because the loop variable behind it is gone by the time of a
    // click.
    cell.AddComponent<engine::ui::Button>().onClick.AddListener(
        [index] { GameScene::instance->UseBird(index); });
    ZShopButton button;
    button.m_imageButtonImage = &back;
    button.m_imageCharacterPortrait =
        &ui.Picture(cell, "skinPortrait", skin_sprites::Skin(index), {80.f, 100.f}, {136.f, 136.f});
    button.m_imageButtonOverlay =
        &ui.Picture(cell, "skinLock", skin_sprites::kPadlock, {122.f, 56.f}, {56.f, 56.f});
    button.m_textLabel =
        &ui.Label(cell, "skinLabel", game.shop.m_listShopBirds[size_t(index)].m_textCharacterName,
                  {80.f, 12.f}, {160.f, 26.f}, 20, pal::kWhite);
    // Buttons are appended in the order of the skins, so entry i of m_listButtons belongs to skin
    // i.
    shop.m_listButtons.push_back(button);
}

// The list: a backdrop that hides the world, the title, and the scrolling grid of skins.
void BuildList(UiBuilder& ui, GameObject& root, ShopScene& shop, const GameSceneParts& game) {
    engine::ui::RectTransform& list =
        ui.Group(root, "objectShopContainer", kCanvas * 0.5f, kCanvas);
    GameObject& container = list.gameObject();
    // Taller than the screen, so the list's rise into place never shows its edge.
    engine::ui::Image& backdrop =
        ui.Picture(container, "shopBackdrop", sprites::kBar, {360.f, 640.f},
                   {kCanvas.x + 40.f, kCanvas.y + 200.f}, pal::kHomeSky);
    backdrop.sprite = nullptr;
    // Without this, presses between the buttons would fall through to whatever lies behind the
    // shop.
    backdrop.raycastTarget = true;
    ui.Picture(container, "shopHalo", sprites::kHalo, {360.f, 1020.f}, {900.f, 520.f},
               pal::Hex(0x6A5BD8, 0.6f));
    ui.Label(container, "textShopTitle", "SKINS", {360.f, 1120.f}, {400.f, 70.f}, 56);

    engine::ui::RectTransform& view = ui.Group(container, "skinGridView", kViewAt, kViewSize);
    engine::ui::ScrollView& scroll = view.gameObject().AddComponent<engine::ui::ScrollView>();
    // Rounds up so that a part-filled last row still counts: 24 skins give (24 + 3) / 4 = 6 rows,
    // and 25 would give 7.
    const int rows = (int(game.shop.m_listShopBirds.size()) + kColumns - 1) / kColumns;
    // Each row is counted with a gap, the last one too, so six rows make 6 * 186 = 1116 units,
    // with 10 spare under the last row.
    const float height = float(rows) * (kCell.y + kSpacing.y);
    engine::ui::RectTransform& content = ui.Group(
        view.gameObject(), "skinGrid", {kViewSize.x * 0.5f, kViewSize.y}, {kViewSize.x, height});
    // The grid hangs from its top edge, so the first row shows at the top of the view and extra
    // rows extend downwards. The position is set again after the pivot because it places the
    // pivot, not the centre.
    content.pivot = {0.5f, 1.f};
    content.SetAnchoredPosition({kViewSize.x * 0.5f, kViewSize.y});
    auto& grid = content.gameObject().AddComponent<engine::ui::GridLayout>();
    grid.cellSize = kCell;
    grid.spacing = kSpacing;
    grid.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = kColumns;
    grid.childAlignment = engine::ui::Alignment::UpperCenter;
    scroll.content = &content;
    for (int i = 0; i < int(game.shop.m_listShopBirds.size()); ++i) {
        BuildSkinButton(ui, content.gameObject(), shop, game, i);
    }
    shop.m_objectScroll = &scroll;
    shop.m_objectShopContainer = &container;
}

GameObject& BuildOffer(UiBuilder& ui, GameObject& root, const std::string& name,
                       const std::string& sprite, Vec2 at, std::function<void()> onClick) {
    return ui.PictureButton(root, name, sprite, at, kOfferSize, std::move(onClick)).gameObject();
}

// The gift spans x 45 to 345 and the roulette 375 to 675, mirrored about the canvas middle at 360.
void BuildOffers(UiBuilder& ui, GameObject& root, ShopScene& shop) {
    // The click goes through ShopScene::instance and must not capture `shop`: that is a local of
    // BuildSkinShop, copied into the real component at the end and then destroyed.
    GameObject& gift = BuildOffer(ui, root, "btn_gift", skin_sprites::kButtonGift,
                                  {195.f, kOffersY}, [] { ShopScene::instance->OpenGift(); });
    shop.m_textButtonPrice =
        &ui.Label(gift, "textButtonPrice", "", {190.f, 60.f}, {180.f, 60.f}, 44);
    shop.m_objectButton = &gift;

    GameObject& roulette =
        BuildOffer(ui, root, "btn_roulette", skin_sprites::kButtonRoulette, {525.f, kOffersY},
                   [] { GameScene::instance->ShowRoulette(); });
    ui.Label(roulette, "textRoulette", "SPIN", {190.f, 60.f}, {180.f, 60.f}, 44);
    shop.m_objectRoulette = &roulette;

    engine::ui::Button& unlock =
        ui.CaptionButton(root, "btn_unlocknow", sprites::kButtonGreen, "OPEN IT!",
                         {360.f, kOffersY}, kOfferSize, [] { ShopScene::instance->UnlockNow(); });
    shop.m_objectButtonUnlock = &unlock.gameObject();
    // This button spans x 210 to 510 on the same row and would cover parts of both offers, so it
    // starts hidden.
    shop.m_objectButtonUnlock->SetActive(false);

    ui.PictureButton(root, "btn_shopback", skin_sprites::kButtonBack, {650.f, kTopRowY},
                     {100.f, 100.f}, [] { ShopScene::instance->Back(); });
}

// The captions over the list and the gift: the worn skin's name (or the gift's call) and its
// rarity.
void BuildCaptions(UiBuilder& ui, GameObject& root, ShopScene& shop, GameSceneParts& game) {
    engine::ui::Text& name =
        ui.Label(root, "textSkinName", "", {360.f, 1010.f}, {640.f, 150.f}, 60);
    shop.m_textName = &name;
    // The shop and the game scene's widgets share this one Text, so whichever writes last decides
    // what it shows.
    game.widgets.m_textName = &name;
    shop.m_textRarity = &ui.Label(root, "textRarity", "", {360.f, 940.f}, {400.f, 50.f}, 38);
}

// The gift box in the world, in the middle of the gift view, with its confetti.
void BuildGiftBox(engine::Host& host, GameSceneParts& game, ShopScene& shop) {
    using namespace gamescene;
    const engine::Quat turn = engine::EulerDegrees(kGiftCameraRotation);
    const Vec3 forward = turn * Vec3(0.f, 0.f, 1.f);
    const Vec3 up = turn * Vec3(0.f, 1.f, 0.f);
    // Walks from the camera along its view direction by the negated z of its position, then down
    // along the camera's own up axis. For an unrotated camera at z = -100 that is 100 units
    // forward, onto the plane z = 0, and 22 units below the view's middle.
    const Vec3 place = kGiftCameraPosition - kGiftCameraPosition.z * forward - kBoxBelowCentre * up;
    engine::Scene& scene = host.scene();
    GameObject& box = scene.CreateObject("objectBox");
    box.transform().SetLocalPosition(place);
    box.AddComponent<engine::BoxRenderer>().size = Vec3(kBoxSize);
    box.GetComponent<engine::BoxRenderer>()->SetColor(kBoxRed);
    // Two ribbons round the box and a lid a little wider than it.
    const struct {
        const char* name;
        // The sizes step outwards so that no faces coincide and flicker: the box is 1 times
        // kBoxSize wide, the lid 1.08 and the ribbons 1.12. The lid's top is at 0.42 + 0.11 = 0.53
        // of the size and the ribbons' at 0.56, so the ribbons show over the lid.
        Vec3 size;
        Vec3 center;
        Color color;
    } parts[] = {
        {"boxLid",
         {kBoxSize * 1.08f, kBoxSize * 0.22f, kBoxSize * 1.08f},
         {0.f, kBoxSize * 0.42f, 0.f},
         pal::kRedDark},
        {"boxRibbonX", {kBoxSize * 0.2f, kBoxSize * 1.12f, kBoxSize * 1.12f}, Vec3(0.f), kRibbon},
        {"boxRibbonZ", {kBoxSize * 1.12f, kBoxSize * 1.12f, kBoxSize * 0.2f}, Vec3(0.f), kRibbon},
    };
    for (const auto& part : parts) {
        // The parts are children of the box, so they move, scale and hide with it.
        auto& renderer = scene.CreateObject(part.name, &box).AddComponent<engine::BoxRenderer>();
        renderer.size = part.size;
        renderer.center = part.center;
        renderer.SetColor(part.color);
    }
    box.SetActive(false);
    game.widgets.m_objectBox = &box;

    GameObject& burst = scene.CreateObject("particleCelebrate");
    // Lifted back by the box's drop, along the world's y, and 20 units towards negative z. The
    // burst is an object of its own, not a child, so moving or hiding the box leaves it alone.
    burst.transform().SetLocalPosition(place + Vec3(0.f, kBoxBelowCentre, -20.f));
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.maxParticles = 320;
    particles.startSpeed = 90.f;
    particles.startLifetime = 1.4f;
    particles.startSize = 5.f;
    particles.startColor = pal::kSun;
    particles.gravityModifier = 6.f;
    particles.shapeRadius = 10.f;
    particles.sortingOrder = 50;
    burst.SetActive(false);
    shop.m_particleCelebrate = &particles;
}

void SetLook(engine::Host& host, UiBuilder& ui, ShopScene& shop) {
    shop.m_colorBird = kWornTint;
    shop.m_colorNotbought = kOtherTint;
    shop.m_spriteLocked = ui.Sprite(skin_sprites::kSlotLocked);
    shop.m_spriteUnlocked = ui.Sprite(skin_sprites::kSlotUnlocked);
    shop.m_audioButton = SoundAt(host, sounds::kButton);
    shop.m_audioReward = SoundAt(host, sounds::kReward);
    shop.m_audioCelebrate = SoundAt(host, sounds::kApplause);
    shop.m_audioPop = SoundAt(host, sounds::kPop);
    shop.m_audioCharge = SoundAt(host, sounds::kCharge);
    shop.m_audioFall = SoundAt(host, sounds::kFall);
    shop.m_audioWrong = SoundAt(host, sounds::kWrong);
}

}  // namespace

// Fills a local ShopScene with pointers to the widgets as they are made, then creates the real
// component from it. The skin records in game.shop must be filled beforehand, because the grid
// takes its cell count and names from them.
void BuildSkinShop(engine::Host& host, GameSceneParts& game) {
    UiBuilder ui(host);
    GameObject& root = ui.Canvas("ShopScene", kShopSortingOrder);
    root.AddComponent<engine::ui::PressGuard>();
    game.widgets.m_objectShop = &root;
    ShopScene shop;
    BuildList(ui, root, shop, game);
    BuildCaptions(ui, root, shop, game);
    BuildOffers(ui, root, shop);
    // Made after the list, captions and offers, so the flash lies over them all when shown.
    engine::ui::Image& flash = ui.Backdrop(root, "objectFlash", pal::kWhite);
    flash.gameObject().SetActive(false);
    shop.m_objectFlash = &flash.gameObject();
    BuildGiftBox(host, game, shop);
    SetLook(host, ui, shop);
    game.shop.m_audioThrow = SoundAt(host, sounds::kThrow);
    // The component is a copy of `shop`, so each field has to be set before this line; later
    // changes to the local would not reach it. The copied pointers stay good because they point at
    // widgets, not into the local.
    ShopScene& panel = root.AddComponent<ShopScene>(shop);
    if (auto* mgr = host.scene().FindObjectOfType<ZGameMgr>(true)) {
        mgr->AddScene(&panel);
    } else {
        // The shop stays built without a manager, but it is not registered with one, so the error
        // is logged.
        spdlog::error("SkinShopScreen: no application manager to show the skin shop");
    }
    // Hides the canvas and all its widgets. The gift box and the confetti are world objects
    // outside this root, which is why BuildGiftBox switches them off separately.
    root.SetActive(false);
}

}  // namespace scene
