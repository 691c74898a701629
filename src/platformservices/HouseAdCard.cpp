/*
 * Builds a house advert as a tree of widgets in two stages. Create makes the canvas and the fixed
 * frame: the game button, an empty holder for faces, the badge and, on full-screen kinds, the
 * controls. AddGame then fills the holder with one face per game, and ShowFace switches between
 * them by turning their objects on and off. The card keeps plain pointers to widgets in its own
 * tree, so a clone has to have them remapped.
 */
#include "platformservices/HouseAdCard.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "platformservices/CardColors.h"

#include <fmt/format.h>

#include <cctype>

namespace platformservices {

using engine::CloneMap;
using engine::Color;
using engine::GameObject;
using engine::Remap;
using engine::Scene;
using engine::SceneBuild;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

using ui::Alignment;
using ui::RectTransform;
using ui::WidgetFactory;
using namespace card_colors;

const Color kBannerBackground{0.11f, 0.12f, 0.17f, 1.f};
const Color kBackdrop{0.03f, 0.04f, 0.07f, 0.9f};
const Color kSubtleLight{0.72f, 0.74f, 0.8f, 1.f};
const Color kCallToAction{0.18f, 0.72f, 0.36f, 1.f};
const Color kAdBadge{1.f, 0.8f, 0.15f, 1.f};
const Color kControl{0.2f, 0.21f, 0.26f, 0.92f};
const Color kWhite{1.f};

// Left edge of the banner's texts, right of its icon; room kept for the "GET" pill.
constexpr float kBannerTextLeft = 104.f;
// The pill is 104 wide and stands 16 from the right edge, which takes 120; the other 16 are the
// gap before it.
constexpr float kBannerTextRight = 136.f;

const char* RootName(HouseAdCard::Kind kind) {
    switch (kind) {
        case HouseAdCard::Kind::Banner:
            return "HouseAdBanner";
        case HouseAdCard::Kind::Interstitial:
            return "HouseAdInterstitial";
        case HouseAdCard::Kind::Video:
            return "HouseAdVideo";
    }
    return "HouseAd";
}

// The first character of a UTF-8 text, upper case when it is an ASCII letter.
std::string Initial(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // Takes in the continuation bytes, whose top two bits are 10. In a two-byte character such as
    // C3 A9, A9 & C0 is 80, so both bytes are kept; cutting between them would leave invalid
    // UTF-8.
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    std::string initial = text.substr(0, length);
    // The cast matters because toupper is undefined for negative values, which bytes above 7F are
    // where char is signed.
    initial[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(initial[0])));
    return initial;
}

// How an icon sits in its parent: `anchor` is passed for both of the anchor arguments of Place,
// and `letterSize` applies only when there is no sprite.
struct IconLayout {
    Vec2 anchor;
    Vec2 position;
    float side;
    int letterSize;
};
// In a strip 100 high, a side of 76 leaves 12 above and below. The icon ends at 14 + 76 = 90,
// short of the texts at 104.
constexpr IconLayout kBannerIcon{{0.f, 0.5f}, {14.f, 0.f}, 76.f, 44};
constexpr IconLayout kCardIcon{{0.5f, 1.f}, {0.f, -70.f}, 280.f, 160};

// The colour is chosen while `sprite` still holds the picture. After the move the parameter is
// empty, so the letter depends on `image.sprite` instead.
void Icon(GameObject& parent, const IconLayout& layout, const std::string& title,
          const Color& accent, std::shared_ptr<Sprite> sprite) {
    RectTransform& rect = WidgetFactory::Place(parent, "Icon", layout.anchor, layout.anchor,
                                               layout.position, Vec2(layout.side));
    ui::Image& image = WidgetFactory::Paint(rect, sprite ? kWhite : accent);
    image.preserveAspect = true;
    image.sprite = std::move(sprite);
    if (!image.sprite) {
        WidgetFactory::Caption(rect, Initial(title), layout.letterSize, kWhite);
    }
}

// The banner's texts beside its icon; gives the title.
ui::Text& BannerTexts(GameObject& face, const HouseAdCatalog::Game& game) {
    // Both margins go to Band as one sum, 104 + 136 = 240. The two lines meet at the strip's
    // middle: the title takes 44 of the 50 above it, the description 2 + 32 = 34 of the 50 below.
    constexpr float kInsets = kBannerTextLeft + kBannerTextRight;
    // One line each between the icon and the button: a long one is drawn smaller, never cut.
    WidgetFactory::Write(
        WidgetFactory::Band(face, "Line", 0.5f, {0.f, 1.f}, {kBannerTextLeft, -2.f}, kInsets, 32.f),
        game.description, 22, Alignment::UpperLeft, kSubtleLight)
        .shrinkToFit = true;
    ui::Text& title = WidgetFactory::Write(
        WidgetFactory::Band(face, "Title", 0.5f, {0.f, 0.f}, {kBannerTextLeft, 0.f}, kInsets, 44.f),
        game.title, 34, Alignment::LowerLeft, kLight);
    title.shrinkToFit = true;
    return title;
}

// The card's texts under its icon; gives the title.
ui::Text& CardTexts(GameObject& face, const HouseAdCatalog::Game& game) {
    // Measured down from the panel's top, the icon ends at 70 + 280 = 350, the title runs from 380
    // to 452 and this text from 470 to 620. The play button starts at 820 - 56 - 104 = 660, so a
    // change to one height has to be checked against the next.
    WidgetFactory::Write(
        WidgetFactory::Place(face, "Line", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -470.f}, {520.f, 150.f}),
        game.description, 32, Alignment::UpperCenter, kMuted, true);
    return WidgetFactory::Write(
        WidgetFactory::Place(face, "Title", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -380.f}, {560.f, 72.f}),
        game.title, 54, Alignment::MiddleCenter, kInk);
}

}  // namespace

HouseAdCard& HouseAdCard::Create(Scene& scene, Kind kind, int sortingOrder) {
    SceneBuild build(scene);
    GameObject& root = WidgetFactory::AddCanvas(scene, RootName(kind), sortingOrder);
    root.SetKeepOnLoad(true);
    HouseAdCard& card = root.AddComponent<HouseAdCard>();
    // Set before building, because BuildFullScreen and later AddGame choose their widgets by it.
    card.m_kind = kind;
    if (kind == Kind::Banner) {
        card.BuildBanner(root);
    } else {
        card.BuildFullScreen(root);
    }
    return card;
}

// Has to be called before the pill and badge are added to the same body. Faces arrive later, but
// inside this earlier child they stay behind those two.
GameObject& HouseAdCard::FaceHolder(GameObject& body) {
    m_faceHolder = &WidgetFactory::Fill(body, "Faces").gameObject();
    return *m_faceHolder;
}

// The pill and the badge are painted without buttons of their own; the strip is the one button
// here. No close button or countdown is made, so those pointers stay null.
void HouseAdCard::BuildBanner(GameObject& root) {
    RectTransform& strip =
        WidgetFactory::Band(root, "btn_game", 0.f, {0.5f, 0.f}, Vec2(0.f), 0.f, kBannerHeight);
    m_gameButton = &WidgetFactory::PaintButton(strip, kBannerBackground);
    GameObject& body = strip.gameObject();

    FaceHolder(body);

    RectTransform& get =
        WidgetFactory::Place(body, "Get", {1.f, 0.5f}, {1.f, 0.5f}, {-16.f, 0.f}, {104.f, 56.f});
    WidgetFactory::Paint(get, kCallToAction);
    WidgetFactory::Caption(get, "GET", 28, kWhite);
    RectTransform& badge =
        WidgetFactory::Place(body, "AdBadge", {0.f, 1.f}, {0.f, 1.f}, {0.f, 0.f}, {36.f, 20.f});
    WidgetFactory::Paint(badge, kAdBadge);
    WidgetFactory::Caption(badge, "Ad", 14, kInk);
}

// The backdrop is added first so that everything else lies in front of it. The badge and the
// closing control hang on the root rather than on the panel, which keeps them out of the game's
// button.
void HouseAdCard::BuildFullScreen(GameObject& root) {
    WidgetFactory::Backdrop(root, "Backdrop", kBackdrop);
    // Its big game button comes up where the player was just tapping.
    root.AddComponent<ui::PressGuard>().seconds = kPressGuardSeconds;

    RectTransform& panel = WidgetFactory::Place(root, "btn_game", Vec2(0.5f), Vec2(0.5f),
                                                {0.f, -30.f}, {600.f, 820.f});
    m_gameButton = &WidgetFactory::PaintButton(panel, kPanel);
    GameObject& body = panel.gameObject();
    FaceHolder(body);
    RectTransform& play = WidgetFactory::Place(body, "PlayFree", {0.5f, 0.f}, {0.5f, 0.f},
                                               {0.f, 56.f}, {400.f, 104.f});
    WidgetFactory::Paint(play, kCallToAction);
    WidgetFactory::Caption(play, "PLAY FREE", 44, kWhite);

    RectTransform& badge =
        WidgetFactory::Place(root, "AdBadge", {0.f, 1.f}, {0.f, 1.f}, {24.f, -24.f}, {72.f, 40.f});
    WidgetFactory::Paint(badge, kAdBadge);
    WidgetFactory::Caption(badge, "Ad", 26, kInk);

    // Both kinds put their closing control in `m_closeButton`, so a caller that treats closing and
    // skipping differently has to look at kind(). The countdown starts out empty until
    // ShowCountdown is first called.
    if (m_kind == Kind::Interstitial) {
        RectTransform& close = WidgetFactory::Place(root, "btn_close", Vec2(1.f), Vec2(1.f),
                                                    {-24.f, -24.f}, Vec2(88.f));
        m_closeButton = &WidgetFactory::PaintButton(close, kControl);
        WidgetFactory::Caption(close, "X", 48, kWhite);
    } else {
        m_countdown =
            &WidgetFactory::Write(WidgetFactory::Place(root, "Countdown", {0.5f, 1.f}, {0.5f, 1.f},
                                                       {0.f, -28.f}, {380.f, 64.f}),
                                  "", 36, Alignment::MiddleCenter, kWhite);
        RectTransform& skip = WidgetFactory::Place(root, "btn_skip", Vec2(1.f), Vec2(1.f),
                                                   {-24.f, -24.f}, {160.f, 76.f});
        m_closeButton = &WidgetFactory::PaintButton(skip, kControl);
        WidgetFactory::Caption(skip, "SKIP", 34, kWhite);
    }
}

// Needs the face holder that Create has made. `accent` shows only when `icon` is null.
void HouseAdCard::AddGame(const HouseAdCatalog::Game& game, const Color& accent,
                          std::shared_ptr<Sprite> icon) {
    SceneBuild build(scene());
    GameObject& face = WidgetFactory::Fill(*m_faceHolder, game.gameName).gameObject();
    const bool banner = m_kind == Kind::Banner;
    Icon(face, banner ? kBannerIcon : kCardIcon, game.title, accent, std::move(icon));
    ui::Text& title = banner ? BannerTexts(face, game) : CardTexts(face, game);
    // Tested before the face is added, so only the first one starts active, in line with `m_shown`
    // starting at 0.
    face.SetActive(m_faces.empty());
    m_faces.push_back({&face, game.bundleId, &title});
}

// An index past the end is ignored, which also covers a card with no faces. The old face is hidden
// before the new one is shown; the other way round, asking for the face already shown would leave
// it hidden.
void HouseAdCard::ShowFace(size_t face) {
    if (face >= m_faces.size()) {
        return;
    }
    m_faces[m_shown].root->SetActive(false);
    m_shown = face;
    m_faces[m_shown].root->SetActive(true);
}

// Can be called every frame: the text is formatted anew only when the number changes. The shown
// value starts at -1, so a first call with 0 still writes "Reward in 0". Kinds without a countdown
// ignore the call.
void HouseAdCard::ShowCountdown(int seconds) {
    if (m_countdown && seconds != m_countdownShown) {
        m_countdownShown = seconds;
        m_countdown->SetText(fmt::format("Reward in {}", seconds));
    }
}

// The card sits on its canvas root, so destroying that object takes all its widgets along. The
// event is left to OnDestroy, so listeners aren't told twice.
void HouseAdCard::Close() {
    scene().Destroy(gameObject());
}

void HouseAdCard::OnDestroy() {
    onDestroyed.Invoke();
}

// Without this, a clone's pointers would still lead to the original's widgets, and ShowFace on the
// clone would switch the original's faces. A new pointer member to an object in the tree needs a
// line here; `bundleId` and `m_shown` are plain values and need none.
void HouseAdCard::RemapReferences(const CloneMap& map) {
    onDestroyed.RemapReferences(map);
    for (Face& face : m_faces) {
        Remap(face.root, map);
        Remap(face.title, map);
    }
    Remap(m_faceHolder, map);
    Remap(m_gameButton, map);
    Remap(m_closeButton, map);
    Remap(m_countdown, map);
}

}  // namespace platformservices
