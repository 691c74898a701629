// The extreme mode's stage: the mode on the shared pole world under a purple sky, with a
// volcano drifting behind dark ridges that glow with lava, riding with the camera.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/KVGamesceneExtremeMode.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"

#include <vector>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace art = mode_sprites;

const std::vector<int> kSpawnTuning{1, 2, 0, 2, 3, 1, 2, 2, 0, 3, 2, 1};
// The light warms and reddens as the run gets longer.
const std::vector<Color> kLightColors{palette::Hex(0xFFE3F4), palette::Hex(0xFFD0C2),
                                      palette::Hex(0xFFB59C), palette::Hex(0xFF9A80),
                                      palette::Hex(0xF2808A)};

// The volcano drifts left across the view and comes round again from the right; it stands
// far behind the ridges, its foot a little below the street's height.
constexpr float kVolcanoSpeed = 5.f;
constexpr Vec2 kVolcanoWrap{-230.f, 230.f};
constexpr float kVolcanoStartX = 40.f;
constexpr Vec2 kVolcanoSize{200.f, 144.f};
constexpr float kVolcanoFootBelowOrigin = -150.f;

const BackdropRow kRidges{"lavaRidges", art::kLavaHills, {300.f, 115.f}, -195.f, 400.f, 290.f, 24,
                          7.f,          palette::kWhite};

}  // namespace

KVGamesceneInstance& BuildExtremeStage(const StageContext& stage) {
    const PoleBackdrop backdrop = BuildModeBackdrop(stage, "extremeBackdrop", {kRidges});
    auto& mode = AddPoleMode<KVGamesceneExtremeMode>(stage, "ExtremeMode", backdrop, kLightColors,
                                                     kSpawnTuning);
    if (!backdrop.root) {
        return mode;
    }
    GameObject& volcano = backdrop.root->CreateChild("volcano");
    volcano.transform().SetLocalPosition(
        {kVolcanoStartX, KVGamesceneExtremeMode::kVolcanoY, KVGamesceneExtremeMode::kVolcanoZ});
    GameObject& picture = volcano.CreateChild("volcanoPicture");
    picture.transform().SetLocalPosition({0.f, kVolcanoFootBelowOrigin, 0.f});
    auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = stage.host.resources().Get<engine::Sprite>(art::kVolcano);
    renderer.size = kVolcanoSize;
    renderer.sortingOrder = kOrderBackdrop;
    mode.m_VolcanoTransform = &volcano.transform();
    mode.m_VolcanoParallaxSpeed = kVolcanoSpeed;
    mode.m_VolcanoOffPos = kVolcanoWrap;
    return mode;
}

}  // namespace scene
