/*
 * Drives the agent through one attempt: Reset places and sizes it and applies the selected agent,
 * Update holds its forward speed, Jump gives it height, and a trigger or collision scores or kills
 * it. A splitting agent hands the attempt to its clones and hides, and its own death then waits
 * until DieClone has counted the last of them out. Die and Split both deactivate the object, so
 * Reset must come before the next attempt.
 */
#include "modes/PWCharacter.h"

#include "app/ZAudioMgr.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/ZPolesManager.h"
#include "modes/PWCharacterClone.h"
#include "modes/Splash.h"
#include "shop/HomeShopScene.h"

namespace {

const engine::Vec3 kStart{-8.f, 0.f, 0.f};
constexpr float kSlowAgentScale = 0.7f;
constexpr float kCloneShrink = 0.1f;
constexpr float kCloneLift[PWCharacter::kClones] = {8.f, 1.f, -3.f};

bool PlayCovered() {
    return GameScene::instance && GameScene::instance->PlayIsCovered();
}

}  // namespace

void PWCharacter::OnStart() {
    m_eState = PWCHAR_STATE::RUN;
}

// Rewrites only the horizontal speed each frame, so jumps and gravity keep the vertical part;
// while the play is covered the agent stands still in x.
void PWCharacter::Update() {
    if (m_eState == PWCHAR_STATE::DIE || !m_RigidBody2D) {
        return;
    }
    engine::Vec2 velocity = m_RigidBody2D->velocity();
    velocity.x = PlayCovered() ? 0.f : m_currentSpeed;
    m_RigidBody2D->SetVelocity(velocity);
}

void PWCharacter::OnTriggerBegin(engine::GameObject& other) {
    if (other.CompareTag("Safe")) {
        GameScene::instance->Score(1);
    }
}

void PWCharacter::OnCollisionBegin(engine::GameObject& other) {
    if (other.CompareTag("Die")) {
        Die(true);
    }
}

// m_currentJump counts jumps since Reset, not since landing: the first gives 15 upwards and each
// later one 12.5. For the splitting agent the second tap splits it instead, and further taps
// change only the spin.
void PWCharacter::Jump() {
    if (m_eState == PWCHAR_STATE::DIE) {
        return;
    }
    m_RigidBody2D->SetAngularVelocity(kSpin);
    if (m_currentJump >= 2 && m_currentAgent == kSplittingAgent) {
        return;
    }
    m_currentJump += 1;
    if (m_currentJump == 1) {
        m_RigidBody2D->SetVelocity({m_currentSpeed, kFirstJump});
    } else if (m_currentAgent == kSplittingAgent) {
        Split();
    } else {
        m_RigidBody2D->SetVelocity({m_currentSpeed, kAirJump});
    }
    ZAudioMgr::Instance()->PlaySFX(m_audioJump, host().random().RangeFloat(0.9f, 1.2f));
}

// Each clone takes over the agent's place, rotation and spin, 0.1 smaller in scale, so 0.5 becomes
// 0.4. The lifts of 8, 1 and -3 fan the three out vertically, and m_currentParent links each back
// to this agent.
void PWCharacter::Split() {
    engine::Random& random = host().random();
    const engine::Transform& own = transform();
    for (int i = 0; i < kClones; ++i) {
        engine::GameObject* copy = ZObjectMgr::Instance()->Spawn2D(m_prefabCharClones->name(),
                                                                   engine::Vec2(own.position()));
        if (!copy) {
            return;
        }
        copy->transform().SetLocalPosition(own.localPosition());
        copy->transform().SetLocalRotation(own.localRotation());
        copy->transform().SetLocalScale(engine::Vec3(m_currentScale - kCloneShrink));
        if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
            body->SetAngularVelocity(m_RigidBody2D->angularVelocity());
            body->SetVelocity({random.RangeFloat(3.f, 5.f), kCloneLift[i]});
        }
        if (auto* clone = copy->GetComponent<PWCharacterClone>()) {
            clone->m_currentSpeed = m_currentSpeed;
            clone->m_currentParent = this;
        }
    }
    m_currentClones = kClones;
    gameObject().SetActive(false);
}

void PWCharacter::Reset() {
    gameObject().SetActive(true);
    transform().SetLocalPosition(kStart);
    m_eState = PWCHAR_STATE::RUN;
    // A new attempt starts from rest, whatever the last one was doing.
    m_RigidBody2D->SetVelocity({0.f, 0.f});
    m_RigidBody2D->SetAngularVelocity(0.f);
    const int level = GameScene::instance->GetLevel();
    engine::Random& random = host().random();
    // Higher levels draw from smaller sizes: 0.55 to 0.7 below level 4, 0.45 to 0.65 from 4 to 7,
    // 0.375 to 0.55 from 8 on.
    if (level >= 8) {
        m_currentScale = random.RangeFloat(0.375f, 0.55f);
    } else if (level >= 4) {
        m_currentScale = random.RangeFloat(0.45f, 0.65f);
    } else {
        m_currentScale = random.RangeFloat(0.55f, 0.7f);
    }
    transform().SetLocalScale(engine::Vec3(m_currentScale));
    m_currentJump = 0;
    // ApplyAgent takes a remainder by this count, so zero must not reach it.
    if (HomeShopScene::instance->GetCurrentAgentUnlocked() > 0) {
        ApplyAgent();
    }
}

void PWCharacter::ApplyAgent() {
    const std::vector<AgentBird>& agents = GameScene::instance->shop().m_listAgents;
    HomeShopScene* home = HomeShopScene::instance;
    m_currentAgent = home->m_currentAgentSelected;
    const AgentBird& agent = agents[m_currentAgent];
    if (m_rendererCharacter) {
        m_rendererCharacter->sprite = agent.imagePortrait;
    }
    m_currentColor = agent.color;
    m_currentColorTail = agent.colorTail;
    // The other agents resume the poles, which undoes a pause left by an earlier selection.
    if (m_currentAgent == kFreezingAgent) {
        m_scriptPolesMgr->Reset();
        m_scriptPolesMgr->PauseMovement();
    } else {
        m_scriptPolesMgr->ResumeMovement();
    }
    // A type other than 0, 1 or 2 keeps the speed the agent already had; only type 2 also replaces
    // the scale drawn in Reset.
    switch (agents[m_currentAgent % home->GetCurrentAgentUnlocked()].type) {
        case 2:
            m_currentSpeed = 3.5f;
            transform().SetLocalScale(engine::Vec3(kSlowAgentScale));
            break;
        case 1:
            m_currentSpeed = 5.f;
            break;
        case 0:
            m_currentSpeed = 4.f;
            break;
        default:
            break;
    }
    m_RigidBody2D->SetMass(1.f);
    m_RigidBody2D->SetDrag(0.f);
    m_RigidBody2D->SetAngularDrag(0.05f);
    m_RigidBody2D->SetGravityScale(1.2f);
}

// The state check lets an attempt end only once. Resuming the poles lifts the freezing agent's
// pause. DieClone passes false for splash, as the agent itself is already hidden by then.
void PWCharacter::Die(bool splash) {
    if (m_eState == PWCHAR_STATE::DIE) {
        return;
    }
    GameScene::instance->Die();
    gameObject().SetActive(false);
    if (splash) {
        engine::Random& random = host().random();
        const engine::Vec2 at(transform().position());
        SpawnSplash(random, *m_prefabParticles, 5, 20, at, m_currentColor);
        SpawnSplash(random, *m_prefabParticlesRed, 1, 5, at, m_currentColorTail);
    }
    m_scriptPolesMgr->ResumeMovement();
    m_eState = PWCHAR_STATE::DIE;
}

// The count starts from 3 after a split, so the third loss ends the attempt.
void PWCharacter::DieClone() {
    m_currentClones -= 1;
    if (m_currentClones <= 0) {
        Die(false);
    }
}
