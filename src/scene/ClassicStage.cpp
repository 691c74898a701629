#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "flight/KVCharacter.h"
#include "modes/KVGamesceneFlappy.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

// Tuning difficulty per pole (0 draws 2 or 3, 1 counts as 2), the harder list from the 16th
// pole on, and the type list the mode walks through.
const std::vector<int> kSpawnTuning{2, 0, 2, 3, 2, 0, 2, 2, 3, 0, 2, 3};
const std::vector<int> kSpawnTuningHard{3, 0, 2, 3, 3, 0, 3, 2};
const std::vector<int> kSpawnTuningType{0, 1, 2, 3};

// The light through a run: daylight, a warm afternoon, sunset, dusk, then night (the spot
// light takes over for the last two).
const std::vector<engine::Color> kLightColors{palette::Hex(0xFFFFFF), palette::Hex(0xFFF1D6),
                                              palette::Hex(0xFFD9B8), palette::Hex(0xF6B8C8),
                                              palette::Hex(0xB9B2F0), palette::Hex(0x8E9AE0)};

}  // namespace

KVGamesceneInstance& BuildClassicStage(const StageContext& stage) {
    auto& mode = AddPoleMode<KVGamesceneFlappy>(
        stage, "ClassicMode", stage.poleWorld.classicBackdrop, kLightColors, kSpawnTuning);
    mode.m_listSpawnTuningHard = kSpawnTuningHard;
    mode.m_listSpawnTuningType = kSpawnTuningType;
    return mode;
}

}  // namespace scene
