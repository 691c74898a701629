/*
 * Passes a floor contact on to the game scene as a death, and keeps its own object pulsing in
 * height from the start.
 */
#include "flight/KCCharacterDieChecker.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void KCCharacterDieChecker::OnStart() {
    host().tweens().ScaleY(gameObject(), 0.97f, 1.f).SetLoops(-1, engine::LoopType::PingPong);
}

void KCCharacterDieChecker::OnCollisionBegin(engine::GameObject& other) {
    if (other.CompareTag("Floor") && GameScene::instance) {
        GameScene::instance->Die();
    }
}
