/*
 * Starts the menu's reward, and after a failure offers a continue only while a rewarded video is
 * ready.
 */
#include "control/GameScene.h"

#include "control/GameSceneSupport.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "services/ZAdsMgr.h"
#include "shop/ZRewardsMgr.h"

// The reward offers of the menu and the continue offer after a failure.

using namespace gamescene;

namespace {
constexpr float kRewardSetupDelay = 2.f;
}

void GameScene::ShowReward() {
    // Queued before the rewards are looked up, so the level is set up two seconds later even
    // without a rewards manager.
    host().tweens().DelayedCall(
        kRewardSetupDelay, [this] { SetupLevel(); }, &gameObject());
    if (ZRewardsMgr::instance) {
        ZRewardsMgr::instance->ShowReward();
    }
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::OfferContinue() {
    Show(m_widgets.m_objectWatchVideo,
         ZAdsMgr::Instance()->IsRewardedVideoReady(ZAdsMgr::kRewardedPlacement));
}
