/*
 * Starts a single delayed call, whose callback asks the host to load the game scene by its index.
 */
#include "ui/ZSplash.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

namespace {
constexpr float kSplashSeconds = 2.f;
constexpr int kGameSceneIndex = 1;
}  // namespace

void ZSplash::OnStart() {
    host().tweens().DelayedCall(
        kSplashSeconds, [this] { LoadGameScene(); }, &gameObject());
}

void ZSplash::LoadGameScene() {
    host().LoadScene(kGameSceneIndex);
}
