// The one-pixel mode's stage: the extreme flappy obstacles in a blocky look, stepped hills and
// square clouds riding with the camera, under a light that runs through screen-glow colours.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "modes/KVOnePixelFlappy.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"

#include <vector>

namespace scene {

namespace {

using engine::Color;

const std::vector<int> kSpawnTuning{1, 2, 3, 2, 1, 3, 0, 2, 3, 1, 2, 2};
const std::vector<Color> kLightColors{palette::Hex(0xE8FFE0), palette::Hex(0xC8FFD2),
                                      palette::Hex(0xB0F0FF), palette::Hex(0xD8C0FF),
                                      palette::Hex(0xFFB8E0)};

const BackdropRow kHills{
    "pixelHills",   mode_sprites::kPixelHills, {384.f, 144.f}, -205.f, 600.f, 384.f, 20, 8.f,
    palette::kWhite};
const BackdropRow kClouds{
    "pixelClouds",  mode_sprites::kPixelCloud, {72.f, 36.f}, 95.f, 580.f, 200.f, 36, 12.f,
    palette::kWhite};

}  // namespace

KVGamesceneInstance& BuildOnePixelStage(const StageContext& stage) {
    return AddPoleMode<KVOnePixelFlappy>(
        stage, "OnePixelMode", BuildModeBackdrop(stage, "pixelBackdrop", {kHills, kClouds}),
        kLightColors, kSpawnTuning);
}

}  // namespace scene
