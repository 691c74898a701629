#pragma once

#include "app/ModeNumbers.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "scene/ModeRoster.h"
#include "shop/CasinoShop.h"
#include "shop/HomeShopScene.h"
#include "shop/ShopScene.h"
#include "shop/ZUnlockManager.h"

namespace support {

// Enough for every agent and skin offer on the way.
inline constexpr int kTourCoins = 100000;

// Takes the running game through every screen a player reaches, each offer to its end (the
// agents, the skin shop, the gift, the roulette, the unlock screen), then lets the bot play
// every mode for `modeFrames`, the jump mode last for `jumpFrames`. Works on whatever the
// store held: an offer the game refuses is simply passed.
inline void TourEveryScreenAndMode(engine::Host& host, int modeFrames, int jumpFrames) {
    GameScene& game = *GameScene::instance;
    for (Autoplay* bot : host.scene().FindObjectsOfType<Autoplay>(true)) {
        bot->SetEnabled(false);
    }
    game.AddCoins(kTourCoins, false);
    // Each agent shown and pressed: that buys the next one and plays an owned one.
    for (size_t n = 0; n <= game.shop().m_listAgents.size(); ++n) {
        game.ShowHomeShop();
        HomeShopScene::instance->CharNext();
        HomeShopScene::instance->PlayButton();
        host.Step(2);
    }
    game.ShowSkinShop();
    host.Step(30);
    if (ShopScene::instance) {
        ShopScene::instance->OpenGift();
        ShopScene::instance->UnlockNow();
        host.Step(9 * 60);
        game.CloseShopScreen();
    }
    if (game.ShowRoulette()) {
        CasinoShop::instance->StartRoullete();
        CasinoShop::instance->StopRoullete();
        host.Step(12 * 60);
        CasinoShop::instance->Accept();
        game.CloseShopScreen();
    }
    if (game.UnlockNewItem()) {
        ZUnlockManager::Instance()->UnlockBirdAnim();
        host.Step(5 * 60);
        ZUnlockManager::Instance()->PlayFromUnlock();
    }
    EnableAutoplay(host);
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        if (mode.offered() && mode.number != mode_numbers::kJump) {
            game.SelectMode(mode.number);
            host.Step(modeFrames);
        }
    }
    game.SelectMode(mode_numbers::kJump);
    host.Step(jumpFrames);
}

}  // namespace support
