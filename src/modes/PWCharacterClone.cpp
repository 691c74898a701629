/*
 * Moves one copy after a split and settles its end. A copy that scores just disappears, while one
 * that breaks also reports to its parent, which ends the attempt once its count runs out.
 */
#include "modes/PWCharacterClone.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/PWCharacter.h"
#include "modes/Splash.h"
#include "shop/HomeShopScene.h"

void PWCharacterClone::Update() {
    engine::Rigidbody2D* rigidbody = body();
    if (!rigidbody) {
        return;
    }
    const bool atHome = HomeShopScene::instance && HomeShopScene::instance->m_isInHome;
    engine::Vec2 velocity = rigidbody->velocity();
    // With a parent speed of 4 the copy runs at 8.5.
    velocity.x = atHome ? 0.f : m_currentSpeed + kExtraSpeed;
    rigidbody->SetVelocity(velocity);
}

void PWCharacterClone::Jump() {
    if (engine::Rigidbody2D* rigidbody = body()) {
        rigidbody->SetAngularVelocity(PWCharacter::kSpin);
        // The x given here lacks the extra speed, which the next Update() puts back.
        rigidbody->SetVelocity({m_currentSpeed, PWCharacter::kAirJump});
    }
}

void PWCharacterClone::OnTriggerBegin(engine::GameObject& other) {
    if (other.CompareTag("Safe")) {
        GameScene::instance->Score(1);
        gameObject().SetActive(false);
    }
}

void PWCharacterClone::OnCollisionBegin(engine::GameObject& other) {
    // Copies start on the same spot, so contact with player objects must not break them.
    if (other.CompareTag("Player")) {
        return;
    }
    if (m_currentParent) {
        m_currentParent->DieClone();
    }
    gameObject().SetActive(false);
    engine::Random& random = host().random();
    const engine::Vec2 at(transform().position());
    SpawnSplash(random, *m_prefabParticles, 2, 8, at, std::nullopt);
    SpawnSplash(random, *m_prefabParticlesRed, 1, 3, at, std::nullopt);
}

engine::Rigidbody2D* PWCharacterClone::body() const {
    return gameObject().GetComponent<engine::Rigidbody2D>();
}
