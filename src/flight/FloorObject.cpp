/*
 * Tweens the object's height to that of the bottle as it stands at the call; without a scene or a
 * bottle no rise starts.
 */
#include "flight/FloorObject.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void FloorObject::FloorIsRising(bool p_status) {
    engine::Tweens& tweens = host().tweens();
    if (!p_status) {
        tweens.Cancel(gameObject());
        return;
    }
    const engine::GameObject* bottle =
        GameScene::instance ? GameScene::instance->widgets().m_objectBottle : nullptr;
    if (bottle) {
        tweens.MoveY(gameObject(), bottle->transform().position().y, kRiseSeconds);
    }
}
