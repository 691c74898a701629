/*
 * Turns flaps and physics contacts into the motion, score and death of the flying character. The
 * rigid body carries its velocity, while tweens on the object turn and scale it, so one animation
 * gives way to the next by cancelling the tweens first. Contacts are told apart by tag and passed
 * on to GameScene, which must exist for flapping and scoring. Reset makes the character ready for
 * a run and undoes what death and squashing left behind.
 */
#include "flight/KVCharacter.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flight/FlightPresets.h"
#include "flight/PoleObject.h"

namespace {

constexpr engine::Vec3 kBreathingScale{1.f, 0.9f, 1.f};
constexpr float kBreathingSeconds = 0.5f;
constexpr float kCoinFlightSeconds = 0.4f;

GameScene& Game() {
    return *GameScene::instance;
}

bool InResults() {
    return GameScene::instance && GameScene::instance->state() == GAME_STATE::RESULTS;
}

}  // namespace

void KVCharacter::OnStart() {
    // Loops without end until something cancels this object's tweens, as a flap does.
    host()
        .tweens()
        .Scale(gameObject(), kBreathingScale, kBreathingSeconds)
        .SetLoops(-1, engine::LoopType::PingPong);
    Reset();
}

void KVCharacter::Reset() {
    // The authored times are taken once, before a share is applied. Read again on each reset, a
    // time of 2 with a share of 0.5 would shrink to 1, then to 0.5.
    if (!m_isInit) {
        m_TrailNormalTimes.clear();
        for (const engine::TrailRenderer* trail : m_TrailRenderers) {
            m_TrailNormalTimes.push_back(trail->time);
        }
        m_isInit = true;
    }
    m_isDead = false;
    transform().SetLocalEulerAngles(engine::Vec3(0.f));
    transform().SetLocalScale(engine::Vec3(1.f));
    if (m_objectTrail) {
        m_objectTrail->SetActive(true);
    }
    for (size_t i = 0; i < m_TrailRenderers.size() && i < m_TrailNormalTimes.size(); ++i) {
        m_TrailRenderers[i]->time = m_TrailNormalTimes[i] * m_flightRules.trailTimeShare;
        m_TrailRenderers[i]->Clear();
    }
}

void KVCharacter::Flap(float _baseJumpSpeed) {
    engine::Random& random = host().random();
    if (m_particleSystem) {
        m_particleSystem->gameObject().SetActive(true);
        m_particleSystem->Emit(random.RangeInt(1, 3));
    }
    // Ends the breathing loop or the turn of the last flap, which would otherwise compete with the
    // new one.
    host().tweens().Cancel(gameObject());
    StartSkinAnimation();
    // Runs after the skin's animation because a preset with a turn of its own replaces it.
    if (const FlightPreset* preset = FindFlightPreset(Game().modes().m_birdType)) {
        ApplyPreset(*preset, _baseJumpSpeed);
    }
    ZAudioMgr::Instance()->PlaySFX(m_audioFlap, random.RangeFloat(0.9f, 1.1f));
}

void KVCharacter::StartSkinAnimation() {
    const ShopBird* skin = Game().GetCurrentShopBird();
    if (!skin) {
        return;
    }
    switch (skin->flipAnimType) {
        case ShopBirdFlapAnimType::FLIP:
            TurnTo(Angle() - 150.f, 0.35f, engine::Ease::OutCubic);
            break;
        case ShopBirdFlapAnimType::FLAPPY:
            // A fixed angle, unlike the flips, which add to the current one; the dip follows once
            // it is reached.
            TurnTo(39.f, 0.15f, engine::Ease::InOutCubic).SetOnComplete([this] { DipDown(); });
            break;
        case ShopBirdFlapAnimType::REVERSEFLIP:
            TurnTo(Angle() + 120.f, 0.3f, engine::Ease::OutCubic);
            break;
        case ShopBirdFlapAnimType::FLIPPY:
            TurnTo(Angle() - 170.f, 0.35f, engine::Ease::OutCubic).SetOnComplete([this] {
                DipDown();
            });
            break;
    }
}

// With a base speed of 200, preset 3 keeps the horizontal speed and rises at 200 - 20 = 180, while
// preset 2 ignores the base and rises at 170 with no horizontal speed.
void KVCharacter::ApplyPreset(const FlightPreset& preset, float baseSpeed) {
    if (m_RigidBody2D) {
        const engine::Vec2 current = m_RigidBody2D->velocity();
        const float x = preset.flapX == FlapX::Keep  ? current.x
                        : preset.flapX == FlapX::Set ? preset.flapXSpeed
                                                     : 0.f;
        const float y = preset.flapYFromBase ? baseSpeed + preset.flapY : preset.flapY;
        m_RigidBody2D->SetVelocity({x, y});
    }
    if (preset.turn) {
        host().tweens().Cancel(gameObject());
        TurnTo(Angle() + preset.turn->degrees, preset.turn->duration, preset.turn->ease);
    }
}

void KVCharacter::DipDown() {
    host().tweens().Cancel(gameObject());
    TurnTo(-90.f, 0.8f, engine::Ease::InOutCubic);
}

void KVCharacter::FixedUpdate() {
    // The extra force acts only on the way down, so the rise of a flap keeps its shape.
    if (m_RigidBody2D && m_RigidBody2D->velocity().y < 0.f) {
        m_RigidBody2D->AddForce({0.f, kFallingForce});
    }
}

void KVCharacter::OnCollisionBegin(engine::GameObject& other) {
    if (other.CompareTag("Enemy")) {
        Die();
        // Tested after Die(), so it sees the state that call leaves.
        if (other.name() == "piperedbottom" && InResults()) {
            Squash();
        }
        if (auto* pole = other.GetComponentInParent<PoleObject>()) {
            pole->CancelAnims();
        }
    }
    if (other.CompareTag("Floor")) {
        if (const ShopBird* skin = Game().GetCurrentShopBird(); skin && skin->willFlat) {
            Squash();
        }
        // Die() returns early in the results, before its own cancel, so the tweens are stopped
        // here for that case too.
        host().tweens().Cancel(gameObject());
        Die();
    }
}

void KVCharacter::OnTriggerBegin(engine::GameObject& other) {
    // The "Coin" tag marks a pole's scoring trigger; the coin that is picked up carries "Cat". A
    // pole already hit gives nothing more.
    auto* pole = other.CompareTag("Coin") ? other.GetComponent<PoleObject>() : nullptr;
    if (pole && !pole->isHit) {
        if (m_isDead) {
            return;
        }
        GameScene& game = Game();
        game.Score(1);
        // The pipes left are read after the point is scored, so the count is the one that follows
        // this pole.
        pole->Score(m_flightRules.flagPoleAtFinish && game.LevelMode_GetPipesLeft() == 0);
    } else if (other.CompareTag("Cat")) {
        FlyCoin(other);
    }
}

void KVCharacter::FlyCoin(engine::GameObject& coin) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !m_CoinBarRect) {
        return;
    }
    const engine::Vec2 topRight(m_CoinBarRect->localToCanvas() *
                                glm::vec3(m_CoinBarRect->rect().max(), 1.f));
    // The coin's depth along the camera's forward axis, which puts the target at the same depth.
    // With an unturned camera at z -10 and a coin at z 0 it is 10.
    const float distance = glm::dot(coin.transform().position() - camera->transform().position(),
                                    camera->transform().rotation() * engine::Vec3(0.f, 0.f, 1.f));
    const engine::Vec3 target =
        camera->CanvasToWorldPoint(topRight, distance) + m_flightRules.coinTargetOffset;
    host()
        .tweens()
        .Move(coin, target, kCoinFlightSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetOnComplete([this] { Coin_AddCoinRoutine(); });
    currentCoinObject = &coin;
    // Keeps the coin from being picked up again in flight; Coin_AddCoinRoutine turns the collider
    // back on once the coin is hidden, so the object can be used again.
    if (auto* collider = coin.GetComponent<engine::BoxCollider2D>()) {
        collider->SetEnabled(false);
    }
    ZAudioMgr::Instance()->PlaySFX(m_audioBumpCoin);
}

void KVCharacter::Coin_AddCoinRoutine() {
    Game().AddCoins(1, false);
    if (!currentCoinObject) {
        return;
    }
    currentCoinObject->SetActive(false);
    if (auto* collider = currentCoinObject->GetComponent<engine::BoxCollider2D>()) {
        collider->SetEnabled(true);
    }
}

// Does nothing in the results, so contacts after the run don't count as another death. Otherwise
// m_isDead stays set until Reset, and poles passed meanwhile score nothing.
void KVCharacter::Die() {
    if (InResults()) {
        return;
    }
    engine::Random& random = host().random();
    host().tweens().Cancel(gameObject());
    if (m_RigidBody2D) {
        m_RigidBody2D->AddTorque(random.RangeFloat(-950.f, 900.f));
    }
    if (m_particleSystem) {
        m_particleSystem->Emit(random.RangeInt(10, 30));
    }
    m_isDead = true;
    Game().Die();
}

// Called by KCCharacterChecker on an upright touchdown: the body stops dead and one point is
// scored.
void KVCharacter::Land() {
    if (m_RigidBody2D) {
        m_RigidBody2D->SetAngularVelocity(0.f);
        m_RigidBody2D->SetVelocity({0.f, 0.f});
    }
    Game().Score(1);
}

// Flattens the body to between 0.3 and 0.5 of its height, until Reset restores the full scale.
void KVCharacter::Squash() {
    const float height = host().random().RangeFloat(0.3f, 0.5f);
    transform().SetLocalScale({1.f, height, 1.f});
}

void KVCharacter::Rotate() {
    TurnTo(Angle() + 150.f, 0.1f, engine::Ease::OutCubic);
}

void KVCharacter::FlipDown() {
    host().tweens().Cancel(gameObject());
    host().tweens().Rotate(gameObject(), {0.f, 0.f, -90.f}, 0.8f).SetEase(engine::Ease::InOutCubic);
}

void KVCharacter::Move() {
    // A body that is no longer kinematic answers to gravity and forces again.
    if (m_RigidBody2D) {
        m_RigidBody2D->SetIsKinematic(false);
    }
}

void KVCharacter::BackInTime() {
    Move();
}

void KVCharacter::Coin_Fadeout() {
    if (m_objectCoin) {
        host().tweens().Alpha(*m_objectCoin, 0.f, 0.5f);
    }
}

// The angle is a target, not an amount, so relative turns add Angle() first. The tween is returned
// so that a caller can chain what follows.
engine::TweenRef KVCharacter::TurnTo(float degrees, float duration, engine::Ease ease) {
    return host().tweens().RotateZ(gameObject(), degrees, duration).SetEase(ease);
}

float KVCharacter::Angle() const {
    return transform().localEulerAngles().z;
}
