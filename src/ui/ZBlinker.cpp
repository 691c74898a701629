/*
 * Starts one endless tween from OnStart; the reduced motion setting is read only when Alpha()
 * runs.
 */
#include "ui/ZBlinker.h"

#include "app/ZSettingsMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZBlinker::OnStart() {
    Alpha();
}

void ZBlinker::Alpha() {
    if (ZSettingsMgr::ReducedMotion()) {
        return;
    }
    host()
        .tweens()
        .Alpha(gameObject(), alphavalue, duration)
        .SetLoops(-1, engine::LoopType::PingPong);
}
