/*
 * Builds a full-screen card over a backdrop: a title, a subtitle, a close button, one large
 * headline value and a scrolling list of rows, or a line of text when there are no rows. Create
 * makes the canvas, puts the component on its root and then fills in the header and the list from
 * the content it is given. The widget pointers kept on the way belong to that same object tree, so
 * they are good for as long as the root lives. Destroying the root ends the screen and raises
 * onDestroyed.
 */
#include "platformservices/GameServicesScreen.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "platformservices/CardColors.h"

namespace platformservices {

using engine::CloneMap;
using engine::Color;
using engine::GameObject;
using engine::Remap;
using engine::Scene;
using engine::SceneBuild;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

using ui::Alignment;
using ui::RectTransform;
using ui::WidgetFactory;
using namespace card_colors;

const Color kBackdrop{0.05f, 0.06f, 0.1f, 0.96f};
const Color kSubtle{0.7f, 0.72f, 0.8f, 1.f};
const Color kFaint{0.52f, 0.54f, 0.62f, 1.f};
// Row fills go with text colours: the pale lit fill takes kInk and kMuted, the dark dim fill
// kSubtle and kFaint. A changed fill needs its text checked for contrast.
const Color kRowLit{0.99f, 0.93f, 0.72f, 1.f};
const Color kRowDim{0.17f, 0.18f, 0.24f, 1.f};
const Color kGold{1.f, 0.76f, 0.15f, 1.f};
const Color kUnearned{0.3f, 0.31f, 0.38f, 1.f};

constexpr float kMargin = 40.f;
constexpr float kRowHeight = 96.f;
constexpr float kRowGap = 12.f;
// The list runs from above the bottom margin up to below the headline card.
constexpr float kListBottom = 48.f;
// Measured from the top edge: the headline card starts at 200 and is 190 high, so it ends at 390
// and 30 units stay free above the list. Moving or growing the card means changing this too.
constexpr float kListTop = 420.f;
constexpr const char* kStar = "\u2605";

}  // namespace

GameServicesScreen& GameServicesScreen::Create(Scene& scene, int sortingOrder,
                                               const Content& content) {
    SceneBuild build(scene);
    GameObject& root = WidgetFactory::AddCanvas(scene, std::string(kRootName), sortingOrder);
    // The root outlives a scene load, so the screen stays up until it is destroyed.
    root.SetKeepOnLoad(true);
    GameServicesScreen& screen = root.AddComponent<GameServicesScreen>();
    WidgetFactory::Backdrop(root, "Backdrop", kBackdrop);
    screen.BuildHeader(root, content);
    screen.BuildList(root, content);
    return screen;
}

void GameServicesScreen::BuildHeader(GameObject& root, const Content& content) {
    const Vec2 top{0.5f, 1.f};
    m_title = &WidgetFactory::Write(
        WidgetFactory::Place(root, "Title", top, top, {0.f, -56.f}, {520.f, 72.f}), content.title,
        52, Alignment::MiddleCenter, kLight);
    m_subtitle = &WidgetFactory::Write(
        WidgetFactory::Place(root, "Subtitle", top, top, {0.f, -132.f}, {520.f, 40.f}),
        content.subtitle, 28, Alignment::MiddleCenter, kSubtle);

    RectTransform& close = WidgetFactory::Place(root, std::string(kCloseButtonName), Vec2(1.f),
                                                Vec2(1.f), {-24.f, -24.f}, Vec2(88.f));
    m_close = &WidgetFactory::CloseButton(close);

    // The caption and value below are placed relative to this card, not the screen: the caption
    // spans 18 to 54 from its top and the value 60 to 170, inside the height of 190.
    RectTransform& card =
        WidgetFactory::Place(root, "Headline", top, top, {0.f, -200.f}, {640.f, 190.f});
    WidgetFactory::Paint(card, kPanel);
    WidgetFactory::Write(
        WidgetFactory::Place(card.gameObject(), "Caption", top, top, {0.f, -18.f}, {600.f, 36.f}),
        content.caption, 26, Alignment::MiddleCenter, kMuted);
    m_headline = &WidgetFactory::Write(
        WidgetFactory::Place(card.gameObject(), "Value", top, top, {0.f, -60.f}, {600.f, 110.f}),
        content.headline, 88, Alignment::MiddleCenter, kInk);
}

void GameServicesScreen::BuildList(GameObject& root, const Content& content) {
    RectTransform& viewport =
        WidgetFactory::Fill(root, "List", {kMargin, kListBottom}, {kMargin, kListTop});
    // Without rows there is no grid or scroll view, and m_rows stays empty.
    if (content.rows.empty()) {
        WidgetFactory::Write(WidgetFactory::Fill(viewport.gameObject(), "Empty"), content.emptyText,
                             30, Alignment::UpperCenter, kSubtle);
        return;
    }
    RectTransform& list =
        WidgetFactory::Band(viewport.gameObject(), "Rows", 1.f, {0.5f, 1.f}, Vec2(0.f), 0.f, 0.f);
    auto& grid = list.gameObject().AddComponent<ui::GridLayout>();
    grid.cellSize = {ui::Canvas::kWidth - 2.f * kMargin, kRowHeight};
    grid.spacing = {0.f, kRowGap};
    grid.constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    // The list starts with zero height and the grid gives it its own: three rows make 3 * 96 + 2 *
    // 12 = 312. The scroll view needs that height to know how far it can move.
    grid.fitHeightToContent = true;
    viewport.gameObject().AddComponent<ui::ScrollView>().content = &list;

    m_rows.reserve(content.rows.size());
    for (const Row& row : content.rows) {
        AddRow(list.gameObject(), row);
    }
}

void GameServicesScreen::AddRow(GameObject& list, const Row& row) {
    auto& rect = list.CreateChild("Row").AddComponent<RectTransform>();
    WidgetFactory::Paint(rect, row.lit ? kRowLit : kRowDim);
    GameObject& body = rect.gameObject();

    RectTransform& badge =
        WidgetFactory::Place(body, "Badge", {0.f, 0.5f}, {0.f, 0.5f}, {16.f, 0.f}, Vec2(64.f));
    RowWidgets widgets;
    widgets.lit = row.lit;
    widgets.badge = &WidgetFactory::Paint(badge, row.lit ? kGold : kUnearned);
    WidgetFactory::Caption(badge, kStar, 40, row.lit ? kLight : kFaint);
    // The 330 is what the label leaves to others: 100 on the left for the badge, and 210 plus a
    // margin of 20 on the right for the detail.
    widgets.label = &WidgetFactory::Write(
        WidgetFactory::Band(body, "Label", 0.5f, {0.f, 0.5f}, {100.f, 0.f}, 330.f, 48.f), row.label,
        32, Alignment::MiddleLeft, row.lit ? kInk : kSubtle);
    widgets.detail = &WidgetFactory::Write(
        WidgetFactory::Place(body, "Detail", {1.f, 0.5f}, {1.f, 0.5f}, {-20.f, 0.f}, {210.f, 40.f}),
        row.detail, 22, Alignment::MiddleRight, row.lit ? kMuted : kFaint);
    m_rows.push_back(widgets);
}

void GameServicesScreen::Close() {
    // This takes away the object the component itself sits on, so no member should be used after
    // it.
    scene().Destroy(gameObject());
}

void GameServicesScreen::OnDestroy() {
    onDestroyed.Invoke();
}

// A cloned screen starts with pointers to the original's widgets; each is exchanged here for its
// counterpart in the copy. A widget pointer added to the class or to RowWidgets needs its own line
// here, while plain values such as lit do not.
void GameServicesScreen::RemapReferences(const CloneMap& map) {
    onDestroyed.RemapReferences(map);
    Remap(m_close, map);
    Remap(m_title, map);
    Remap(m_subtitle, map);
    Remap(m_headline, map);
    for (RowWidgets& row : m_rows) {
        Remap(row.badge, map);
        Remap(row.label, map);
        Remap(row.detail, map);
    }
}

}  // namespace platformservices
