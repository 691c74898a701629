/*
 * Runs the beat as a chain of callbacks rather than in a per-frame update. Growing ends in
 * HeartbeatDown, shrinking ends in Wait, and the delay ends in Heartbeat, which starts the next
 * round.
 */
#include "ui/ZHeartbeatAnim.h"

#include "app/ZAudioMgr.h"
#include "app/ZSettingsMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZHeartbeatAnim::OnStart() {
    transform().SetLocalScale(engine::Vec3(defaultScale));
    Heartbeat();
}

void ZHeartbeatAnim::Heartbeat() {
    // Read anew at each beat, so a changed setting takes hold at the next one without restarting
    // the chain.
    if (ZSettingsMgr::ReducedMotion()) {
        // The beat is heard, not seen.
        transform().SetLocalScale(engine::Vec3(defaultScale));
        PlayBeat();
        Wait();
        return;
    }
    host().tweens().Scale(gameObject(), engine::Vec3(scaleUp), timeScale).SetOnComplete([this] {
        HeartbeatDown();
    });
    PlayBeat();
}

void ZHeartbeatAnim::PlayBeat() {
    if (m_audioBeat) {
        if (ZAudioMgr* audio = ZAudioMgr::Instance()) {
            audio->PlaySFX(m_audioBeat);
        }
    }
}

void ZHeartbeatAnim::HeartbeatDown() {
    host()
        .tweens()
        .Scale(gameObject(), engine::Vec3(defaultScale), timeScale)
        .SetOnComplete([this] { Wait(); });
}

void ZHeartbeatAnim::Wait() {
    host().tweens().DelayedCall(
        timeHeartbeat, [this] { Heartbeat(); }, &gameObject());
}
