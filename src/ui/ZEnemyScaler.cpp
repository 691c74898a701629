/*
 * Starts one endless tween of the y scale, half a second per leg, unless reduced motion is on.
 */
#include "ui/ZEnemyScaler.h"

#include "app/ZSettingsMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZEnemyScaler::OnStart() {
    if (ZSettingsMgr::ReducedMotion()) {
        return;
    }
    host()
        .tweens()
        .ScaleY(gameObject(), 0.6f, 0.5f)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::PingPong);
}
