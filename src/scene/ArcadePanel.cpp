// The arcade: a full-screen panel of the maker's other games that slides up over the home
// screen. A featured game on top, a scrolling two-column grid of the others below, each with a
// badge ("NEW", "HOT", "SOON") while it is not installed, and the count of installed games.
#include "arcade/OrvoCadeBtn.h"
#include "arcade/OrvoCadeBtnTag.h"
#include "arcade/OrvocadeBGAnimation.h"
#include "arcade/RawImage.h"
#include "arcade/ZOrvoCade.h"
#include "arcade/ZOrvoCadeConstraints.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "scene/ArcadeArt.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"

#include <spdlog/spdlog.h>

namespace scene {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::WidgetFactory;
namespace pal = palette;

// In front of the home screen and its coin counter, behind the adverts (900 and up).
constexpr int kArcadeSortingOrder = 500;
// Also the top inset of the games region, so the list starts where the bar ends.
constexpr float kTopBarHeight = 150.f;
// The advert banner's strip at the bottom stays free.
constexpr float kBannerStrip = 110.f;
constexpr float kListInset = 20.f;
// Added to half the list's width to get the featured card's height: a list 680 wide gives 340 - 80
// = 260.
constexpr float kFeaturedOffset = -80.f;
constexpr float kGridSpacing = 20.f;
constexpr float kGridElementHeight = 40.f;
// A card's name runs along its bottom edge, the icon sits a little above the middle.
constexpr float kNameInset = 16.f;
// With the height below, the name takes the strip from 8 to 44 above the card's bottom edge.
constexpr float kNameBottom = 8.f;
constexpr float kNameHeight = 36.f;
constexpr int kNameSize = 26;
constexpr float kIconRaise = 18.f;

const engine::Color kPanelSky = pal::Hex(0x3B2F8F);
const engine::Color kTopBarColor = pal::Hex(0x2A2170);

// Badge styles by tag number: 0 is the featured game's and never shown.
const std::vector<TagProperties> kBadges = {
    {"", pal::kClear, pal::kWhite},
    {"NEW", pal::kGreen, pal::kWhite},
    {"HOT", pal::kRed, pal::kWhite},
    {"SOON", pal::kGreyDark, pal::kWhite},
};

// A game button: a white card that takes the press, the game's icon with its name below, and
// its badge in the upper-right corner. The cell (or the caller) gives the card its size.
OrvoCadeBtn& GameButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                        const std::string& cardSprite, float iconSize) {
    // The size of 200 is a placeholder until the card is laid out. The icon has no sprite and the
    // name no text yet; the OrvoCadeBtn gets pointers to these parts so that they can be filled in
    // per game.
    GameObject& card =
        WidgetFactory::Place(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(200.f))
            .gameObject();
    auto& face = card.AddComponent<engine::ui::Image>();
    face.sprite = ui.Sprite(cardSprite);
    auto& button = card.AddComponent<engine::ui::Button>();
    auto& game = card.AddComponent<OrvoCadeBtn>();
    // The press arrives at the card's Button and goes on to the OrvoCadeBtn of the same card, so
    // both must exist before they are joined.
    button.onClick.AddListener(&game, &OrvoCadeBtn::ButtonPressed);
    game.m_ButtonComponent = &button;

    GameObject& icon = WidgetFactory::Place(card, "icon", Vec2(0.5f), Vec2(0.5f),
                                            Vec2(0.f, kIconRaise), Vec2(iconSize))
                           .gameObject();
    auto& picture = icon.AddComponent<engine::ui::Image>();
    picture.preserveAspect = true;
    // The icon lies over the card and would otherwise take the press meant for the card's button;
    // the badge image is switched off for the same reason.
    picture.raycastTarget = false;
    game.m_ImageComponent = &picture;
    engine::ui::Text& title = WidgetFactory::Write(
        WidgetFactory::Band(card, "gameName", 0.f, {0.f, 0.f}, {kNameInset, kNameBottom},
                            2.f * kNameInset, kNameHeight),
        "", kNameSize, engine::ui::Alignment::MiddleCenter, pal::kInk);
    // A long name gets smaller letters instead of running out of its strip, which is the card's
    // width less 16 on each side.
    title.shrinkToFit = true;
    game.m_NameText = &title;

    // Anchor and pivot are both the upper-right corner, so the badge keeps its 10 and 12 units of
    // distance from the edges whatever size the card is given.
    GameObject& badge =
        WidgetFactory::Place(card, "tag", Vec2(1.f), Vec2(1.f), Vec2(-10.f, -12.f), {100.f, 40.f})
            .gameObject();
    auto& badgeImage = badge.AddComponent<engine::ui::Image>();
    badgeImage.sprite = ui.Sprite(arcade_art::kBadge);
    badgeImage.raycastTarget = false;
    auto& badgeText =
        WidgetFactory::Fill(badge, "tagText").gameObject().AddComponent<engine::ui::Text>();
    badgeText.SetFontSize(24);
    auto& tag = badge.AddComponent<OrvoCadeBtnTag>();
    tag.m_ImageComponent = &badgeImage;
    tag.m_TextComponent = &badgeText;
    // The tag is reached through the button, which lets a game's badge be set without searching
    // the card's children.
    game.gameTag = &tag;
    return game;
}

// Fills the bar at the top and leaves its rect and the installed count's label with the arcade, so
// both must live as long as the panel does.
void BuildTopBar(UiBuilder& ui, GameObject& root, ZOrvoCade& arcade) {
    auto& bar = WidgetFactory::Place(root, "topBar", {0.5f, 1.f}, {0.5f, 1.f}, Vec2(0.f),
                                     {engine::ui::Canvas::kWidth, kTopBarHeight});
    WidgetFactory::Backdrop(bar.gameObject(), "topBarFill", kTopBarColor);
    GameObject& top = bar.gameObject();
    ui.ShadowedLabel(top, "textArcadeTitle", "MORE GAMES", {370.f, 75.f}, {380.f, 70.f}, 48);
    ui.Picture(top, "installedBack", sprites::kPillSmall, {100.f, 88.f}, {160.f, 60.f},
               pal::kGlassDark);
    // "0/0" is a placeholder. The label shares its centre with the pill behind it, so the two have
    // to be moved together.
    arcade.Text_totalGamesDownload = &ui.Label(top, "Text_totalGamesDownload", "0/0", {100.f, 88.f},
                                               {160.f, 50.f}, 34, pal::kGoldLight);
    ui.Label(top, "textInstalled", "INSTALLED", {100.f, 36.f}, {160.f, 30.f}, 20,
             engine::Color(1.f, 1.f, 1.f, 0.7f));
    // The panel's instance is looked up at the press, so the callback holds no pointer to it. Code
    // 0 is what the close button sends.
    ui.PictureButton(top, "btn_arcade_close", arcade_art::kButtonClose, {646.f, 75.f}, {96.f, 96.f},
                     [] { ZOrvoCade::Instance()->ButtonCallback(0); });
    arcade.m_TopBarRect = &bar;
}

// The featured game on top of the list, the scrolling grid below it.
void BuildGameList(UiBuilder& ui, GameObject& root, ZOrvoCade& arcade) {
    // Everything between the banner's strip and the top bar; the list inside it is narrowed by a
    // further 20 units on each side.
    auto& region =
        WidgetFactory::Fill(root, "gamesRegion", {0.f, kBannerStrip}, {0.f, kTopBarHeight});
    auto& list = WidgetFactory::Fill(region.gameObject(), "gamesListMain", {kListInset, 0.f},
                                     {kListInset, 0.f});
    // Repeats the list's side insets by hand, because the featured card's height is needed here as
    // a plain number. A change to the insets above has to be made here too.
    const float listWidth = engine::ui::Canvas::kWidth - 2.f * kListInset;
    const float featuredHeight = listWidth * 0.5f + kFeaturedOffset;

    // The icon is 80 units smaller than the card is high, which leaves space for the name: a
    // height of 260 gives an icon of 180.
    OrvoCadeBtn& featured = GameButton(ui, list.gameObject(), "FeaturedGame",
                                       arcade_art::kFeaturedCard, featuredHeight - 80.f);
    // GameButton returns a centred card, so it is anchored again here along the list's top edge.
    // With the anchors at both sides a width of 0 means as wide as the list, and the top pivot
    // turns the -12 into a gap above the card.
    auto& featuredRect = *featured.gameObject().GetComponent<engine::ui::RectTransform>();
    featuredRect.anchorMin = {0.f, 1.f};
    featuredRect.anchorMax = {1.f, 1.f};
    featuredRect.pivot = {0.5f, 1.f};
    featuredRect.sizeDelta = {0.f, featuredHeight};
    featuredRect.SetAnchoredPosition({0.f, -12.f});
    ui.Label(featured.gameObject(), "textFeatured", "FEATURED", {90.f, featuredHeight - 30.f},
             {160.f, 36.f}, 24, pal::kInkSoft);

    // The scrolling part starts below the featured card with 12 units of space above and below
    // that card: 284 units down for a height of 260. The featured game therefore stays in place
    // while the grid scrolls.
    auto& view = WidgetFactory::Fill(list.gameObject(), "scrollGames", Vec2(0.f),
                                     {0.f, featuredHeight + 2.f * 12.f});
    auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollView>();
    auto& content = WidgetFactory::Place(view.gameObject(), "GameListCanvas", {0.5f, 1.f},
                                         {0.5f, 1.f}, Vec2(0.f), {0.f, 0.f});
    // Placed with no size, then stretched to the view's width. Its height comes from the grid, and
    // the pivot at the top makes it grow downwards as rows are added.
    content.anchorMin = {0.f, 1.f};
    content.anchorMax = {1.f, 1.f};
    auto& grid = content.gameObject().AddComponent<engine::ui::GridLayout>();
    grid.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.spacing = Vec2(kGridSpacing);
    grid.padding.bottom = 20;
    // Without this the content would keep its height of 0 and the scroll view would have nothing
    // to scroll.
    grid.fitHeightToContent = true;
    scroll.content = &content;

    // Gets the same offset that the featured card was sized with above, along with the rects and
    // the grid it works on. The grid's cell size is not set in this function.
    auto& constraints = root.AddComponent<ZOrvoCadeConstraints>();
    constraints.m_GamesListMainRect = &list;
    constraints.m_FeaturedImageLayoutElement = &featuredRect;
    constraints.m_ReferenceFeaturedGameOffset = kFeaturedOffset;
    constraints.m_GamesGridLayoutGroup = &grid;
    constraints.m_RefGridElementHeight = kGridElementHeight;

    // The grid's buttons are copies of this hidden one.
    OrvoCadeBtn& prefab = GameButton(ui, root, "PrefabBtn", arcade_art::kCard, 140.f);
    // The prefab hangs under the root and not under the grid's content, so it takes no cell there.
    // Being inactive, it is not shown, and a copy has to be made active if it comes out inactive
    // too.
    prefab.gameObject().SetActive(false);

    // The arcade finds its parts through these pointers, not by name, so a rebuilt widget has to
    // be handed over again.
    arcade.m_GamesRegionRect = &region;
    arcade.m_ScrollRect = &scroll;
    arcade.GameListCanvas = &content.gameObject();
    arcade.FeaturedGame = &featured;
    arcade.PrefabBtn = &prefab.gameObject();
}

void BuildBackdrop(UiBuilder& ui, GameObject& root) {
    GameObject& back = WidgetFactory::Backdrop(root, "arcadeBackground", kPanelSky).gameObject();
    auto& pattern = back.AddComponent<RawImage>();
    pattern.sprite = ui.Sprite(arcade_art::kPattern);
    // Six tiles across, and as many down as keep them square: the canvas's height over its width,
    // times six. On a canvas 720 by 1280 that would be about 10.7.
    pattern.uvRect.size = {6.f, 6.f * engine::ui::Canvas::kHeight / engine::ui::Canvas::kWidth};
    auto& scrolling = back.AddComponent<OrvocadeBGAnimation>();
    scrolling.m_scrollingSpeed = {0.05f, 0.05f};
    scrolling.m_ImageComponent = &pattern;
}

// The home screen's way in, left of its action button.
void BuildArcadeButton(UiBuilder& ui, GameSceneParts& game) {
    // The home screen must have been built first, as the button becomes its child. Without it the
    // panel is still made, and the log tells why there is no button to open it.
    if (!game.widgets.m_objectHomeShop) {
        spdlog::error("OrvoCade: no home screen to put the arcade button on");
        return;
    }
    ui.PictureButton(*game.widgets.m_objectHomeShop, "btn_arcade", arcade_art::kButtonArcade,
                     {86.f, kHomeBottomRowY}, {112.f, 112.f},
                     [] { GameScene::instance->GameButtonCallback(0); });
}

}  // namespace

// Registers the art before the first widget is built, since the builders below look their sprites
// up by path. `game` must already hold the home screen's widgets, which the last step needs.
void BuildArcadePanel(engine::Host& host, GameSceneParts& game) {
    arcade_art::RegisterArcadeArt(host);
    UiBuilder ui(host);
    GameObject& canvas = ui.Canvas("OrvoCade", kArcadeSortingOrder);
    auto& arcade = canvas.AddComponent<ZOrvoCade>();
    arcade.m_GraphicRaycaster = canvas.GetComponent<engine::ui::Canvas>();
    // The blocker is a child of the canvas and not of GameRoot, so moving or hiding the root
    // leaves it where it is.
    arcade.m_RaycastBlockerObj = &ui.Backdrop(canvas, "RaycastBlocker", pal::kDim).gameObject();

    GameObject& root = WidgetFactory::Fill(canvas, "GameRoot").gameObject();
    BuildBackdrop(ui, root);
    BuildGameList(ui, root, arcade);
    BuildTopBar(ui, root, arcade);
    arcade.GameRoot = &root;
    // A badge's number is its index in this list, so the entries of kBadges must keep their order.
    arcade.m_TagProperties = kBadges;
    arcade.audioButton = SoundAt(host, sounds::kButton);
    arcade.audioCloseBtn = SoundAt(host, sounds::kConfirm);
    BuildArcadeButton(ui, game);
}

}  // namespace scene
