/*
 * Starts one endless tween from the scale the object has at start; the reduced motion setting is
 * read here once, not during the pulse.
 */
#include "ui/ZScaler.h"

#include "app/ZSettingsMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZScaler::OnStart() {
    if (ZSettingsMgr::ReducedMotion()) {
        return;
    }
    constexpr float kSwell = 0.02f;
    host()
        .tweens()
        .Scale(gameObject(), transform().localScale() + engine::Vec3(kSwell), m_period)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::PingPong);
}
