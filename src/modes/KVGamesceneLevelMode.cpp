/*
 * Plays one numbered level at a time, its number derived from the stored best score. Set-up places
 * the first poles, each score asks for the next one, and when all are placed the same request
 * stands a tree behind the last. Once no pipes are left and the tree is near, a routine takes the
 * character over from the physics, stores the level as the best, plays the celebration and asks
 * the controller for a new set-up, which reads that best and so builds the next level.
 */
#include "modes/KVGamesceneLevelMode.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "app/ZCameraMgr.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"

#include <algorithm>
#include <string>

namespace {

// The finish: the character spins into the tree, hops on it, fireworks go up, the level
// counter swells and shrinks, and the next level is set up.
constexpr float kSpinSeconds = 0.125f;
// Four spins of 0.125 s take 0.5 s, just as long as the flight to the tree in kLandSeconds.
constexpr int kSpins = 4;
constexpr float kLandSeconds = 0.5f;
constexpr float kHopHeight = 50.f;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopDelay = 0.15f;
constexpr int kHops = 4;
constexpr float kTwirlSeconds = 1.f;
constexpr int kTwirls = 2;
constexpr int kFireworkRounds = 10;
constexpr float kFireworkPause = 0.2f;
// Ranges, in world units, to the right of and above the lower left corner of the view.
constexpr engine::Vec2 kFireworkXFromCorner{95.f, 230.f};
constexpr engine::Vec2 kFireworkYFromCorner{150.f, 250.f};
constexpr float kUprightSeconds = 0.5f;
constexpr float kAfterUpright = 1.f;
constexpr float kPanelSwell = 1.2f;
constexpr float kPanelSeconds = 0.5f;
constexpr float kAfterSwell = 0.75f;
constexpr float kShrinkDelay = 1.f;
constexpr float kAfterShrink = 1.075f;

GameScene& Game() {
    return *GameScene::instance;
}

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) {
        ZAudioMgr::Instance()->PlaySFX(clip);
    }
}

}  // namespace

// Below level 5 the band of the pole's index decides alone. From level 5 on the last pole draws
// its gap at random, or takes the widest of that range without a generator. The two before it lose
// 0.02 but stop at 0.18, so 0.26 becomes 0.24 and 0.18 stays.
float KVGamesceneLevelMode::GapFor(const GapContext& context) {
    if (context.level < kHardFromLevel) {
        return pole_tuning::GapByTens(kEasyGaps, context.index);
    }
    if (context.polesAfter <= 0) {
        return context.random ? context.random->RangeFloat(kLastGapFrom, kLastGapTo) : kLastGapTo;
    }
    const float gap = pole_tuning::GapByTens(kHardGaps, context.index);
    return context.polesAfter <= 2 ? std::max(gap - kApproachNarrowing, kNarrowestGap) : gap;
}

void KVGamesceneLevelMode::OnCreate() {
    PoleModeBase::OnCreate();
    m_BirdRigidBody2D = m_scriptCharacter ? m_scriptCharacter->m_RigidBody2D : nullptr;
    // The tree is made once, hidden, and reused by every level; without a reference
    // m_BirdTreeToLand stays null and the finish cannot start.
    if (m_referenceBirdTree) {
        engine::GameObject& tree = scene().Instantiate(*m_referenceBirdTree, m_rootSpawnedObjects);
        tree.SetActive(false);
        m_BirdTreeToLand = &tree.transform();
    }
}

void KVGamesceneLevelMode::BuildPools() {
    PoleModeBase::BuildPools();
    if (m_FireworkObject) {
        ZObjectMgr::Instance()->Reserve(m_FireworkObject->name(), kFireworkCopies,
                                        m_rootSpawnedObjects);
    }
}

bool KVGamesceneLevelMode::TreeShown() const {
    return m_BirdTreeToLand && m_BirdTreeToLand->gameObject().activeSelf();
}

void KVGamesceneLevelMode::BuildLevel() {
    if (m_BirdTreeToLand) {
        m_BirdTreeToLand->gameObject().SetActive(false);
    }
    m_isComplete = false;
    // A finish still playing would go on moving the character and later ask for another set-up.
    m_finish.Stop();
    m_currentBlockX = rules().firstBlockX;
    currentX = rules().firstX;
    currentXIndex = 0;
    m_currentPoles.Clear();
    m_placedPoles = 0;
    // The best is stored: at the int limit the next level stays there.
    const int best = Game().GetBestScore();
    m_PipesLeft = m_CurrentLevel = prefskeys::SaturatingAdd(best, 1);
    for (int i = 0; i < rules().openingBlocks; ++i) {
        SpawnBlock();
    }
    // One request more than the level has poles, so that a short level gets its tree at once. With
    // a best of 0, level 1 makes two requests, a pole and the tree; with a best of 9, level 10
    // makes five, all poles, and the scores bring the rest.
    for (int i = std::min(prefskeys::SaturatingAdd(best, 2), kPolesAhead); i > 0; --i) {
        CreatePipeOrTree();
    }
}

std::string KVGamesceneLevelMode::CounterLabel() const {
    return "LEVEL " + std::to_string(m_CurrentLevel);
}

float KVGamesceneLevelMode::CameraSizeForLevel() const {
    if (m_cameraViewTuning.empty()) {
        return rules().camera.size;
    }
    // Each entry serves five levels and the last one all beyond: with three entries, levels 1 to 4
    // use entry 0, 5 to 9 entry 1, and 10 upwards entry 2.
    const int band = std::clamp(m_CurrentLevel / 5, 0, int(m_cameraViewTuning.size()) - 1);
    return m_cameraViewTuning[size_t(band)];
}

void KVGamesceneLevelMode::AfterSetup() {
    if (engine::Camera* camera = GameCamera()) {
        camera->orthographicSize = CameraSizeForLevel();
    }
    // The activation triggers sit by the camera's size, known only now.
    for (size_t i = 0; i < m_currentPoles.size(); ++i) {
        m_currentPoles[i]->LevelMode_RefreshActivationPos();
    }
}

// Further requests do nothing once the tree is shown, so scoring may go on calling this until the
// level ends.
void KVGamesceneLevelMode::CreatePipeOrTree() {
    if (m_placedPoles < m_CurrentLevel) {
        SpawnPole();
        return;
    }
    if (!m_BirdTreeToLand || TreeShown() || m_currentPoles.empty()) {
        return;
    }
    const PoleObject* last = m_currentPoles[m_currentPoles.size() - 1];
    m_BirdTreeToLand->gameObject().SetActive(true);
    m_BirdTreeToLand->SetPosition(
        {last->transform().position().x + kTreeAfterLastPole, kTreeY, kTreeZ});
}

float KVGamesceneLevelMode::DrawSpacingExtra(PoleObject& /*pole*/) {
    // Kept for OnPolePlaced, which must see the same draw to give the second pipe pair to the
    // widely spaced poles; draws 51 to 99 are the wide ones.
    m_spacingDraw = host().random().RangeInt(0, 100);
    return m_spacingDraw > kWideAbove ? kWideSpacing : 0.f;
}

void KVGamesceneLevelMode::OnPolePlaced(PoleObject& pole) {
    m_currentPoles.Push(&pole);
    m_placedPoles += 1;
    // Counts this pole as placed, so the poles of level 3 get 2, 1 and 0; zero marks the last,
    // which takes the flag and a fixed gap instead of a number and a drawn behaviour.
    const int after = m_CurrentLevel - m_placedPoles;
    if (after <= 0) {
        pole.setFlagPole();
        pole.Behavior_GapFixed();
    } else {
        pole.setPosText(after, true);
        if (m_spacingDraw > kWideAbove) {
            pole.SpawnSubs(1);
        }
        // A level never closes its gaps: a closing draw moves the gap instead.
        const auto behaviour = pole_tuning::DrawGapBehaviour(host().random());
        pole_tuning::ApplyGapBehaviour(pole, behaviour == pole_tuning::GapBehaviour::Closing
                                                 ? pole_tuning::GapBehaviour::Moving
                                                 : behaviour);
    }
    pole.LevelMode_RefreshActivationPos();
}

GapContext KVGamesceneLevelMode::GapContextFor(int index) const {
    GapContext context = PoleModeBase::GapContextFor(index);
    context.level = m_CurrentLevel;
    context.polesAfter = m_CurrentLevel - m_placedPoles;
    context.random = &host().random();
    return context;
}

void KVGamesceneLevelMode::Gamescene_Update() {
    PoleModeBase::Gamescene_Update();
    // m_isComplete keeps the finish from starting again on each later frame, while the tree is
    // still near.
    if (m_eModeState != MODE_STATE_LEVEL::INGAME || m_PipesLeft > 0 || m_isComplete ||
        !TreeShown()) {
        return;
    }
    if (m_BirdTreeToLand->localPosition().x <
        m_scriptCharacter->transform().localPosition().x + kFinishDistance) {
        LevelModeFinished();
    }
}

void KVGamesceneLevelMode::FollowCamera() {
    if (!m_isComplete) {
        PoleModeBase::FollowCamera();
        return;
    }
    const engine::Vec3& flying = rules().camera.flying;
    const float x = m_scriptCharacter->transform().position().x + kFinishedCameraX;
    // The smoothing time is four times the current frame's length, and the camera's tilt eases to
    // zero.
    SmoothCameraTowards({x, flying.y, flying.z}, kFinishSmoothFrames * host().time().deltaTime,
                        engine::Vec3(0.f));
}

void KVGamesceneLevelMode::Gamescene_Score() {
    // Must come before the test below: the score of the last pole brings the count to 0 and asks
    // for nothing more.
    m_PipesLeft -= 1;
    SpawnBlock();
    if (m_PipesLeft > 0) {
        CreatePipeOrTree();
    }
}

void KVGamesceneLevelMode::LevelModeFinished() {
    m_isComplete = true;
    // Fixed here once, 50 units above the tree, as the target of the landing tween.
    m_BirdLandPos = m_BirdTreeToLand->position() + kLandAboveTree;
    SpawnBlock();
    m_finish.Stop();
    m_finish = host().routines().Start(*this, FinishSequence());
}

engine::Routine KVGamesceneLevelMode::FinishSequence() {
    GameScene& game = Game();
    engine::Tweens& tweens = host().tweens();
    engine::GameObject& character = m_scriptCharacter->gameObject();

    // Stored before the animation: the set-up at the end takes the best plus one, so finishing
    // level 3 leads to level 4.
    game.SetCurrentScore(m_CurrentLevel);
    game.trySetHighScore();
    Play(m_BirdToTreeSound);
    if (m_BirdRigidBody2D) {
        // The tweens now own the character's position; a body still simulated would pull against
        // them.
        m_BirdRigidBody2D->SetIsKinematic(true);
        m_BirdRigidBody2D->SetVelocity({0.f, 0.f});
    }
    // Clears tweens left from the flight, and so has to precede the new ones on the same object.
    tweens.Cancel(character);
    tweens.RotateAround(character, {0.f, 0.f, 1.f}, 360.f, kSpinSeconds)
        .SetLoops(kSpins)
        .SetEase(engine::Ease::InOutQuad);
    // Lowered before the tween starts; its completion raises it and lets the loop below go on.
    m_landed = false;
    tweens.Move(character, m_BirdLandPos, kLandSeconds).SetOnComplete([this] { m_landed = true; });
    while (!m_landed) {
        co_await engine::NextFrame();
    }

    tweens
        .Move(character, character.transform().position() + engine::Vec3(0.f, kHopHeight, 0.f),
              kHopSeconds)
        .SetDelay(kHopDelay)
        .SetLoops(kHops, engine::LoopType::PingPong)
        .SetEase(engine::Ease::OutCubic);
    tweens.RotateAround(character, {0.f, 0.f, 1.f}, 360.f, kTwirlSeconds)
        .SetDelay(kHopDelay)
        .SetLoops(kTwirls)
        .SetEase(engine::Ease::InOutSine);
    game.LevelMode_ShowSuccess();

    // Ten rounds of 0.2 s and a frame each last a little over 2 s, about as long as the twirls
    // with their delay.
    for (int round = 0; round < kFireworkRounds; ++round) {
        co_await engine::Wait(kFireworkPause);
        LaunchFireworks();
        co_await engine::NextFrame();
    }

    tweens.RotateZ(character, 0.f, kUprightSeconds).SetEase(engine::Ease::InOutSine);
    co_await engine::Wait(kAfterUpright);

    engine::ui::RectTransform* scorePanel = game.getScorePanelRect();
    engine::GameObject* panel = scorePanel ? &scorePanel->gameObject() : nullptr;
    Play(m_LevelManipSound);
    if (game.widgets().m_textBest) {
        game.widgets().m_textBest->SetText("LEVEL");
        game.widgets().m_textBest->gameObject().SetActive(true);
    }
    if (panel) {
        tweens.Scale(*panel, {kPanelSwell, kPanelSwell, 0.f}, kPanelSeconds)
            .SetEase(engine::Ease::OutQuint);
    }
    // Outlasts the 0.5 s swell, so the panel is at full size before the shrink is started.
    co_await engine::Wait(kAfterSwell);

    Play(m_LevelManipSound);
    if (panel) {
        tweens.Scale(*panel, {1.f, 1.f, 0.f}, kPanelSeconds)
            .SetDelay(kShrinkDelay)
            .SetEase(engine::Ease::OutQuint);
    }
    // The shrink runs from 1 s to 1.5 s, so this wait ends early in it and the next level is set
    // up while the panel still shrinks.
    co_await engine::Wait(kAfterShrink);

    // Next frame, once this routine has ended: the set-up builds the next level.
    tweens.DelayedCall(
        0.f, [] { Game().SetupLevel(); }, &gameObject());
}

void KVGamesceneLevelMode::LaunchFireworks() {
    const engine::Camera* camera = GameCamera();
    if (!camera || !m_FireworkObject) {
        return;
    }
    engine::Random& random = host().random();
    // Viewport (0, 0) is the lower left corner; it is read anew each round because the camera is
    // still moving.
    const engine::Vec3 corner = camera->ViewportToWorldPoint({0.f, 0.f, 0.f});
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 at{
            corner.x + random.RangeFloat(kFireworkXFromCorner.x, kFireworkXFromCorner.y),
            corner.y + random.RangeFloat(kFireworkYFromCorner.x, kFireworkYFromCorner.y)};
        ZObjectMgr::Instance()->Spawn2D(m_FireworkObject->name(), at);
    }
}

void KVGamesceneLevelMode::Gamescene_Unloadlevel() {
    // Stopped first, so that the routine cannot wake after the unload and ask for a new level.
    m_finish.Stop();
    if (m_BirdTreeToLand) {
        m_BirdTreeToLand->gameObject().SetActive(false);
    }
    PoleModeBase::Gamescene_Unloadlevel();
}
