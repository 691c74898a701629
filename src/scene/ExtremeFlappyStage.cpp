// The extreme flappy mode's stage: the mode on the shared pole world under a cyan sky, over
// soft teal hills and drifting clouds that ride with the camera.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "modes/KVExtremeFlappy.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"

#include <vector>

namespace scene {

namespace {

using engine::Color;

const std::vector<int> kSpawnTuning{2, 1, 3, 0, 2, 3, 1, 2, 3, 0, 2, 1};
// The light by score bands; the first is the base colour, under which the sky keeps its own.
const std::vector<Color> kLightColors{palette::Hex(0xFFFFFF), palette::Hex(0xFFF3C9),
                                      palette::Hex(0xFFDDB0), palette::Hex(0xFFB8B8),
                                      palette::Hex(0xC9B6FF), palette::Hex(0x9FB0F5)};

const BackdropRow kHills{
    "flappyHills",  mode_sprites::kRollingHills, {320.f, 160.f}, -205.f, 600.f, 300.f, 24, 6.f,
    palette::kWhite};
const BackdropRow kClouds{"flappyClouds",
                          sprites::kCloud,
                          {80.f, 40.f},
                          90.f,
                          580.f,
                          170.f,
                          40,
                          14.f,
                          palette::Hex(0xFFFFFF, 0.85f)};

}  // namespace

KVGamesceneInstance& BuildExtremeFlappyStage(const StageContext& stage) {
    return AddPoleMode<KVExtremeFlappy>(
        stage, "ExtremeFlappyMode", BuildModeBackdrop(stage, "flappyBackdrop", {kHills, kClouds}),
        kLightColors, kSpawnTuning);
}

}  // namespace scene
