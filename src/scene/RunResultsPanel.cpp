#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/ResourcePaths.h"
#include "scene/UiBuilder.h"

namespace scene {

// The results of a run in a pole mode: the points of the run, the mode's best, and the retry
// that sets up a fresh row of poles. In front of the play screen, dimming it, above the
// reward offer.
void BuildRunResultsPanel(engine::Host& host, GameScene& game) {
    engine::GameObject* screen = host.scene().Find("GameScene");
    if (!screen) {
        return;
    }
    UiBuilder ui(host);
    engine::ui::RectTransform& rect =
        ui.Group(*screen, "objectRunResults", kCanvas * 0.5f, kCanvas);
    rect.Stretch();
    engine::GameObject& panel = rect.gameObject();
    panel.AddComponent<engine::ui::PressGuard>();
    ui.Backdrop(panel, "runResultsDim", palette::kDim);
    ui.Picture(panel, "runResultsCard", sprites::kCardResults, {360.f, 800.f}, {560.f, 500.f});
    ui.Label(panel, "runResultsTitle", "SCORE", {360.f, 975.f}, {480.f, 60.f}, 44,
             palette::kInkSoft);
    game.m_textRunScore =
        &ui.Label(panel, "textRunScore", "0", {360.f, 870.f}, {480.f, 140.f}, 120, palette::kInk);
    game.m_textRunBest =
        &ui.Label(panel, "textRunBest", "", {360.f, 755.f}, {480.f, 60.f}, 40, palette::kOrange);
    ui.CaptionButton(panel, "btn_retry", sprites::kButtonGreen, "RETRY", {360.f, 625.f},
                     {280.f, 110.f}, [] { GameScene::instance->Retry(); });
    game.m_objectRunResults = &panel;
    panel.SetActive(false);
}

}  // namespace scene
