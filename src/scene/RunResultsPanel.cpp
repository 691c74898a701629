#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"

namespace scene {

namespace {

// The card keeps a row free across the middle of the canvas, where the play screen's notices
// stand: the continue offered after a death shows there, in front of the card.
constexpr engine::Vec2 kCardAt{360.f, 815.f};
constexpr engine::Vec2 kCardSize{560.f, 590.f};
constexpr float kTitleY = 1065.f;
constexpr float kScoreY = 970.f;
constexpr float kBestY = 880.f;
constexpr float kRetryY = 635.f;

}  // namespace

// The results of a run in a pole mode: the points of the run, the mode's best, and the retry
// that sets up a fresh row of poles. Over the play screen's counters, dimming them, under its
// notices; the reward offer stands below the card.
void BuildRunResultsPanel(engine::Host& host, engine::GameObject& screen, GameSceneParts& game) {
    UiBuilder ui(host);
    engine::ui::RectTransform& rect = ui.Group(screen, "objectRunResults", kCanvas * 0.5f, kCanvas);
    rect.Stretch();
    engine::GameObject& panel = rect.gameObject();
    panel.AddComponent<engine::ui::PressGuard>();
    ui.Backdrop(panel, "runResultsDim", palette::kDim);
    ui.Picture(panel, "runResultsCard", sprites::kCardResults, kCardAt, kCardSize);
    ui.Label(panel, "runResultsTitle", "SCORE", {360.f, kTitleY}, {480.f, 60.f}, 44,
             palette::kInkSoft);
    game.widgets.m_textRunScore =
        &ui.Label(panel, "textRunScore", "0", {360.f, kScoreY}, {480.f, 120.f}, 110, palette::kInk);
    game.widgets.m_textRunBest =
        &ui.Label(panel, "textRunBest", "", {360.f, kBestY}, {480.f, 50.f}, 40, palette::kOrange);
    ui.CaptionButton(panel, "btn_retry", sprites::kButtonGreen, "RETRY", {360.f, kRetryY},
                     {280.f, 110.f}, [] { GameScene::instance->Retry(); });
    game.widgets.m_objectRunResults = &panel;
    panel.SetActive(false);
}

}  // namespace scene
