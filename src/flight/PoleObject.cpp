/*
 * Runs a pooled pole from placement to scoring. Spawn restores the defaults, then a behaviour call
 * records the gap type, and Activate later starts the movement that belongs to it. Tweens on the
 * root move the whole pole while tweens on the two pipes change the gap, so cancelling one kind
 * leaves the other running. Score recolours the markers, then closes, fades or leaves the pole as
 * the flight rules say.
 */
#include "flight/PoleObject.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kMoveDistance = 50.f;
constexpr float kArrivalDistance = 15.f;
// Poles above this world height move down into place, others up.
constexpr float kMoveFromAboveHeight = 87.f;
constexpr float kMoveSeconds = 2.f;
constexpr float kArrivalSeconds = 0.7f;
constexpr float kMovingGapWidening = 0.015f;
constexpr float kCloseAfterScoreSeconds = 1.f;
constexpr float kScoreColorSeconds = 0.2f;
constexpr float kFadeRate = 0.75f;
constexpr engine::Vec3 kCoinPosition{0.f, -0.665f, 0.f};
constexpr engine::Vec2 kFlagColliderOffset{-0.15f, 0.f};

engine::Renderer* RendererOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

// A copied pole's pointers are exchanged through the map for the copy's own objects. A new pointer
// to a child object has to be added here too, or copies would act on the original's child.
void PoleObject::RemapReferences(const engine::CloneMap& map) {
    for (engine::GameObject** object :
         {&m_objectScore1, &m_objectScore2, &m_objectScore3, &m_objectScore4, &m_topPipeObject,
          &m_bottomPipeObject, &m_topPipeObject2, &m_bottomPipeObject2, &m_objectCoin,
          &m_objectActivationChecker}) {
        engine::Remap(*object, map);
    }
    engine::Remap(m_textMultiplier, map);
    engine::Remap(m_ColliderComponent, map);
    for (auto& list : {&m_RendererComponents, &m_ScoreRenderers, &m_PipeRenderers}) {
        for (engine::Renderer*& renderer : *list) {
            engine::Remap(renderer, map);
        }
    }
    for (engine::TextMesh*& text : m_PositionTexts) {
        engine::Remap(text, map);
    }
    for (engine::GameObject*& flag : m_flagObjects) {
        engine::Remap(flag, map);
    }
}

std::array<engine::GameObject*, 4> PoleObject::Markers() const {
    return {m_objectScore1, m_objectScore2, m_objectScore3, m_objectScore4};
}

void PoleObject::setFlagVisible(bool visible) {
    for (engine::GameObject* flag : m_flagObjects) {
        widgets::Show(flag, visible);
    }
}

void PoleObject::setRenderersAlpha(float alpha) {
    for (engine::Renderer* renderer : m_RendererComponents) {
        renderer->material().color.a = alpha;
    }
}

void PoleObject::setScoreObjectsVisible(bool visible) {
    for (engine::Renderer* renderer : m_ScoreRenderers) {
        renderer->gameObject().SetActive(visible);
    }
}

void PoleObject::isNextPipe(bool isNext) {
    SetScoreColor(isNext ? engine::Color(1.f) : m_currentPipeTexture.PipeColor());
}

void PoleObject::SetScoreColor(const engine::Color& color) {
    for (engine::Renderer* renderer : m_ScoreRenderers) {
        renderer->material().color = color;
    }
}

void PoleObject::setPosTextsVisible(bool visible) {
    for (engine::TextMesh* text : m_PositionTexts) {
        text->gameObject().SetActive(visible);
    }
}

void PoleObject::setPosText(int _getPos, bool _setVisible) {
    setPosTextsVisible(_setVisible);
    if (!_setVisible) {
        return;
    }
    for (engine::TextMesh* text : m_PositionTexts) {
        text->SetText(std::to_string(_getPos));
    }
}

void PoleObject::OnCreate() {
    GatherRenderers();
}

// Clearing first lets this run both at creation and at the first Spawn without listing a renderer
// twice. Empty slots are skipped.
void PoleObject::GatherRenderers() {
    m_ScoreRenderers.clear();
    m_PipeRenderers.clear();
    for (engine::GameObject* marker : Markers()) {
        if (engine::Renderer* renderer = RendererOf(marker)) {
            m_ScoreRenderers.push_back(renderer);
        }
    }
    for (engine::GameObject* pipe :
         {m_topPipeObject, m_bottomPipeObject, m_topPipeObject2, m_bottomPipeObject2}) {
        if (engine::Renderer* renderer = RendererOf(pipe)) {
            m_PipeRenderers.push_back(renderer);
        }
    }
    // Spawns recolour and fade each renderer's own material: it is made here, not in play.
    for (auto& list : {&m_RendererComponents, &m_ScoreRenderers, &m_PipeRenderers}) {
        for (engine::Renderer* renderer : *list) {
            renderer->material();
        }
    }
}

// Needs a live GameScene. Flags, the second pipe pair and the position texts are switched off
// here, so setFlagPole, SpawnSubs and setPosText have to come afterwards.
void PoleObject::Spawn(int tuningDifficulty, int currentIndex) {
    if (!m_isInit) {
        GatherRenderers();
        m_isInit = true;
    }
    setFlagVisible(false);
    if (m_ColliderComponent) {
        m_ColliderComponent->SetOffset({0.f, 0.f});
    }
    setPosTextsVisible(false);
    isNextPipe(true);
    setRenderersAlpha(1.f);
    setScoreObjectsVisible(true);
    m_tuningDifficulty = tuningDifficulty;
    m_currentIndex = currentIndex;

    GameScene& game = *GameScene::instance;
    // Ten poles make a tier, capped at 5: index 8 gives 9 / 10 + 1 = 1, index 9 gives 2, index 39
    // and beyond give 5.
    const int tier = std::min((currentIndex + 1) / 10 + 1, 5);
    if (m_textMultiplier) {
        m_textMultiplier->SetText("");
        // Tiers 1 and 2 share colour 0; tiers 3, 4 and 5 take 1, 2 and 3. A shorter palette leaves
        // the colour unchanged.
        const size_t colour = tier >= 3 ? size_t(tier - 2) : 0;
        if (colour < game.look().m_listTextMultiplierColor.size()) {
            m_textMultiplier->SetColor(game.look().m_listTextMultiplierColor[colour]);
        }
    }
    if (host().random().RangeInt(0, 100) > 60 && m_objectCoin) {
        m_objectCoin->SetActive(true);
        m_objectCoin->transform().SetLocalPosition(kCoinPosition);
    }
    if (m_objectActivationChecker) {
        m_objectActivationChecker->transform().SetLocalPosition(
            {m_flightRules.activationX, 0.f, 0.f});
    }
    widgets::Show(m_topPipeObject2, false);
    widgets::Show(m_bottomPipeObject2, false);
}

// Wraps the index into the list, negatives included: with 4 looks, 5 gives 1 and -1 gives (-1 + 4)
// % 4 = 3. The look is stored before its material is checked, so isNextPipe has its colour even
// without a material.
void PoleObject::SetPipeColor(int index) {
    if (m_PipeTextures.empty()) {
        return;
    }
    const int count = int(m_PipeTextures.size());
    m_currentPipeTexture = m_PipeTextures[size_t(((index % count) + count) % count)];
    const auto& look = m_currentPipeTexture.TexMaterial();
    if (!look) {
        return;
    }
    // Each renderer keeps its own material, so a fade of this pole leaves the others alone.
    for (auto& list : {&m_PipeRenderers, &m_RendererComponents}) {
        for (engine::Renderer* renderer : *list) {
            renderer->material() = *look;
        }
    }
}

// A closing tween still running would pull the pipes off the new gap, so both are cancelled before
// placing. OpenGap, ForceClose and MovePole later measure from the stored distance.
void PoleObject::Tuning_SetGapDistance(float gapDistance) {
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(*m_topPipeObject);
    tweens.Cancel(*m_bottomPipeObject);
    m_gapDistanceTuning = gapDistance;
    PlacePipes(m_gapDistanceTuning);
}

// Moves each pipe `offset` away from its rest height, so the gap grows by twice that. With the
// default heights, 0.3 puts the top pipe at 0.74 and the bottom one at -2.07.
void PoleObject::PlacePipes(float offset) {
    m_topPipeObject->transform().SetLocalPosition(m_topPipePosition +
                                                  engine::Vec3(0.f, offset, 0.f));
    m_bottomPipeObject->transform().SetLocalPosition(m_bottomPipePosition -
                                                     engine::Vec3(0.f, offset, 0.f));
}

void PoleObject::Behavior_GapFixed() {
    m_poleType = POLE_STATE::GAPFIXED;
}

void PoleObject::Behavior_GapMoving() {
    m_poleType = POLE_STATE::GAPMOVING;
    isActivate = false;
}

void PoleObject::Behavior_GapClosing() {
    m_poleType = POLE_STATE::GAPCLOSING;
    isActivate = false;
}

void PoleObject::Behavior_GapChangePos() {
    m_poleType = POLE_STATE::GAPCHANGEPOS;
}

void PoleObject::Behavior_Chomping() {
    m_poleType = POLE_STATE::GAPCHOMPING;
}

void PoleObject::Behavior_GapFixedAnim() {
    m_poleType = POLE_STATE::GAPFIXEDANIM;
    isActivate = false;
}

// The flag is a latch in which true means already started. It begins true, so the trigger does
// nothing until a behaviour re-arms it, and a second contact cannot start the tweens twice.
void PoleObject::Activate() {
    if (isActivate) {
        return;
    }
    isActivate = true;
    switch (m_poleType) {
        case POLE_STATE::GAPMOVING:
            MovePole();
            break;
        case POLE_STATE::GAPCLOSING:
            ForceClose();
            break;
        case POLE_STATE::GAPFIXEDANIM:
            MoveFixedAnimPole();
            break;
        case POLE_STATE::GAPFIXED:
        case POLE_STATE::GAPCHANGEPOS:
        case POLE_STATE::GAPCHOMPING:
            break;
    }
}

// The pole jumps 50 away from its placed height, then swings between the two heights without end,
// 2 seconds each way. Placed at 100, it drops to 50 and rises first; placed at 60, it jumps to 110
// and sinks first.
void PoleObject::MovePole() {
    engine::Vec3 position = transform().position();
    const float y = position.y;
    position.y = y > kMoveFromAboveHeight ? y - kMoveDistance : y + kMoveDistance;
    transform().SetPosition(position);
    host().tweens().MoveY(gameObject(), y, kMoveSeconds).SetLoops(-1, engine::LoopType::PingPong);
    PlacePipes(m_gapDistanceTuning + kMovingGapWidening);
}

void PoleObject::MoveFixedAnimPole() {
    engine::Vec3 position = transform().position();
    const float y = position.y;
    position.y = y > kMoveFromAboveHeight ? y - kArrivalDistance : y + kArrivalDistance;
    transform().SetPosition(position);
    host().tweens().MoveY(gameObject(), y, kArrivalSeconds);
}

// Closing starts from a gap widened by the rules' amount. The stored tuning is not changed, so
// OpenGap can still return the pipes to it.
void PoleObject::ForceClose() {
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(*m_topPipeObject);
    tweens.Cancel(*m_bottomPipeObject);
    PlacePipes(m_flightRules.closingWidening + m_gapDistanceTuning);
    ClosePipes(m_flightRules.closingSeconds);
}

// The targets are the fixed meeting heights and the time does not depend on the distance, so a
// wider gap closes faster. Running pipe tweens are not cancelled here; ForceClose and Score do
// that first.
void PoleObject::ClosePipes(float duration) {
    engine::Tweens& tweens = host().tweens();
    tweens.MoveLocalY(*m_topPipeObject, kClosedTop, duration);
    tweens.MoveLocalY(*m_bottomPipeObject, kClosedBottom, duration);
}

void PoleObject::CloseFromCurrentPos() {
    ClosePipes(kCloseAfterScoreSeconds);
}

// Both pipes go past their rest heights by one shared offset and time, which keeps them symmetric:
// a top pipe resting at 0.44 with offset 0.4 ends at 0.04.
void PoleObject::CloseIn() {
    CancelAnims();
    engine::Random& random = host().random();
    const float duration = random.RangeFloat(2.f, 2.8f);
    const float offset = random.RangeFloat(0.3f, 0.5f);
    engine::Tweens& tweens = host().tweens();
    tweens.MoveLocal(*m_topPipeObject, m_topPipePosition + engine::Vec3(0.f, -offset, 0.f),
                     duration);
    tweens.MoveLocal(*m_bottomPipeObject, m_bottomPipePosition + engine::Vec3(0.f, offset, 0.f),
                     duration);
}

// The root carries the tweens of MovePole and MoveFixedAnimPole, so it needs its own cancel. The
// pole halts where it is, not at its placed height.
void PoleObject::CancelAnims() {
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(*m_topPipeObject);
    tweens.Cancel(*m_bottomPipeObject);
    tweens.Cancel(gameObject());
}

void PoleObject::OpenGap() {
    CancelAnims();
    m_poleType = POLE_STATE::GAPFIXED;
    PlacePipes(m_gapDistanceTuning);
}

void PoleObject::Score(bool _isFlag) {
    isHit = true;
    engine::Tweens& tweens = host().tweens();
    for (engine::GameObject* marker : Markers()) {
        if (marker) {
            tweens.Color(*marker, m_colorScore, kScoreColorSeconds);
        }
    }
    GameScene& game = *GameScene::instance;
    engine::Random& random = host().random();
    // The emitters belong to the scene, not to the pole, so they are brought to this pole's
    // markers before each burst.
    for (auto [emitter, marker] : {std::pair{game.widgets().m_particleScore1, m_objectScore1},
                                   std::pair{game.widgets().m_particleScore2, m_objectScore2}}) {
        if (!emitter || !marker) {
            continue;
        }
        emitter->transform().SetPosition(marker->transform().position());
        emitter->gameObject().SetActive(true);
        emitter->startSpeed = 50.f;
        emitter->Emit(random.RangeInt(15, 20));
    }
    // Stops a closing begun by ForceClose, so with StaysOpen the pipes freeze at the gap they have
    // now. The root's tween is not touched, and a moving pole keeps moving.
    tweens.Cancel(*m_topPipeObject);
    tweens.Cancel(*m_bottomPipeObject);
    switch (m_flightRules.scoredPole) {
        case ScoredPole::Closes:
            CloseFromCurrentPos();
            break;
        case ScoredPole::ClosesAndFades:
            CloseFromCurrentPos();
            setScoreObjectsVisible(false);
            // AlphaFade has no exit of its own, so an earlier run is stopped before another starts
            // writing the same alphas.
            m_fade.Stop();
            m_fade = host().routines().Start(*this, AlphaFade());
            break;
        case ScoredPole::StaysOpen:
            break;
    }
    const size_t sound = _isFlag ? 1 : 0;
    if (sound < m_poleEnteredSounds.size()) {
        ZAudioMgr::Instance()->PlaySFX(m_poleEnteredSounds[sound]);
    }
}

// Each frame removes a growing share of the remaining alpha, so the fade starts gently. With
// frames of 0.1 seconds, progress goes 0.075, 0.15 and alpha goes 0.925, then 0.925 * 0.85 =
// 0.786. After about 1.33 seconds progress reaches 1 and alpha is 0.
engine::Routine PoleObject::AlphaFade() {
    float progress = 0.f;
    float alpha = 1.f;
    for (;;) {
        co_await engine::EndOfFrame();
        progress = std::min(1.f, progress + kFadeRate * host().time().deltaTime);
        alpha = alpha + (0.f - alpha) * progress;
        setRenderersAlpha(alpha);
    }
}

void PoleObject::Reset() {
    isHit = false;
    SetScoreColor(engine::Color(1.f));
}

void PoleObject::SpawnSubs(int /*count*/) {
    widgets::Show(m_topPipeObject2, true);
    widgets::Show(m_bottomPipeObject2, true);
}

void PoleObject::setFlagPole() {
    if (m_ColliderComponent) {
        m_ColliderComponent->SetOffset(kFlagColliderOffset);
    }
    setFlagVisible(true);
}

// Overrides the position Spawn took from the flight rules, so it must follow Spawn. An
// orthographic size of 191.5 gives 2; without a main camera Spawn's position stands.
void PoleObject::LevelMode_RefreshActivationPos() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera && m_objectActivationChecker) {
        m_objectActivationChecker->transform().SetLocalPosition(
            {camera->orthographicSize / 95.75f, 0.f, 0.f});
    }
}

// A larger and faster burst than Score's, from wherever the emitters stand; placing and activating
// them is left to Score.
void PoleObject::EmitSuccess() {
    GameScene& game = *GameScene::instance;
    for (engine::ParticleSystem* emitter :
         {game.widgets().m_particleScore1, game.widgets().m_particleScore2}) {
        if (emitter) {
            emitter->startSpeed = 100.f;
            emitter->Emit(host().random().RangeInt(55, 80));
        }
    }
}
