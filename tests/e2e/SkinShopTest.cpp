#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "flight/KVCharacter.h"

#include <vector>

#include <gtest/gtest.h>

#include <string>

// The skin shop on the real scene, through the driver: coins earned in play buy a gift from
// the shop, the roulette, and the full-screen unlock offer of the home screen.
class SkinShopTest : public JumpGameTest {
protected:
    // A returning player with `coins` saved.
    void StartWithCoins(int coins) {
        AcceptPrivacyAndPlay();
        host().prefs().SetInt("Hit", coins);
        host().prefs().Save();
        Restart();
    }

    int Coins() { return State()["m_currentHits"]; }
};

TEST_F(SkinShopTest, CoinsEarnedInPlayUnlockAGiftThatTheCharacterWears) {
    StartWithCoins(99);
    Do("click btn_skins");
    Do("wait 0.5");
    EXPECT_TRUE(Active("objectShopContainer"));
    EXPECT_EQ(Text("textSkinName"), "CHIRPY");
    EXPECT_EQ(Text("textButtonPrice"), "100");
    // One coin short: the gift stays shut.
    Do("click btn_gift");
    EXPECT_FALSE(Active("btn_unlocknow"));
    EXPECT_EQ(Coins(), 99);

    // A crash in the jump mode pays the missing coin.
    Do("click btn_shopback");
    Do("click btn_play");
    ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == 1; }));
    EXPECT_EQ(Coins(), 100);

    Do("click btn_home");
    Do("click btn_skins");
    Do("click btn_gift");
    EXPECT_TRUE(Active("btn_unlocknow"));
    EXPECT_TRUE(Active("objectBox"));
    Do("click btn_unlocknow");
    // The back key leaves a turning gift alone.
    Do("key escape");
    EXPECT_TRUE(Active("ShopScene"));
    // Paid and owned at the press, in one save.
    Answer stored = Prefs();
    EXPECT_EQ(stored["Hit"], 0);
    EXPECT_EQ(stored["birdbought3"], 1);
    EXPECT_EQ(stored["currentPurchaseCount"], 1);
    Do("wait 8");
    EXPECT_FALSE(Active("objectBox"));
    EXPECT_TRUE(Active("objectShopContainer"));
    EXPECT_EQ(Text("textSkinName"), "MINTY");
    EXPECT_EQ(Prefs()["currentBird"], 3);
    EXPECT_EQ(Text("textButtonPrice"), "200");
    // The flying character's bodies: only the worn skin's is on.
    const std::vector<ShopBird>& skins = GameScene::instance->shop().m_listShopBirds;
    ASSERT_GE(skins.size(), 24u);
    const auto* character = host().scene().FindObjectOfType<KVCharacter>(true);
    ASSERT_NE(character, nullptr);
    for (size_t skin = 0; skin < skins.size(); ++skin) {
        const engine::GameObject* body = skins[skin].objectCharacter;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(&body->transform().parent()->gameObject(), &character->gameObject());
        EXPECT_EQ(body->activeSelf(), skin == 3) << skin;
    }

    // The worn skin and the balance outlive a restart.
    const int coins = Coins();
    Restart();
    EXPECT_EQ(Prefs()["currentBird"], 3);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(GameScene::instance->shop().m_listShopBirds[3].objectCharacter->activeSelf());
    EXPECT_FALSE(GameScene::instance->shop().m_listShopBirds[0].objectCharacter->activeSelf());
}

TEST_F(SkinShopTest, AGiftBoughtWithCoinsFromTheJumpModeFliesInThePoleModes) {
    // A new player's bot plays the jump mode until a skin's price is in hand.
    AcceptPrivacyAndPlay();
    EnableAutoplay(host());
    ASSERT_TRUE(StepUntil(600, [&] { return Coins() >= 100; }));
    DisableAutoplay();
    EXPECT_EQ(Prefs()["birdbought3"], 0);
    // A hundred coins also buy the next agent, so the home screen opens on its own.
    Do("wait 5");
    ASSERT_TRUE(Active("objectHomeShop"));
    const int earned = Coins();
    Do("click btn_skins");
    Do("click btn_gift");
    ASSERT_TRUE(Active("btn_unlocknow"));
    Do("click btn_unlocknow");
    EXPECT_EQ(Coins(), earned - 100);
    Do("wait 8");
    EXPECT_EQ(Prefs()["birdbought3"], 1);
    EXPECT_EQ(Prefs()["currentBird"], 3);
    EXPECT_EQ(Text("textSkinName"), "MINTY");

    // The gift box took the player off the home screen: closing the shop is back in play, in
    // the jump mode, whose agent runs without the flying character.
    Do("click btn_shopback");
    EXPECT_FALSE(Active("ShopScene"));
    EXPECT_FALSE(Active("objectHomeShop"));
    EXPECT_TRUE(State()["characterSkin"].is_null());
    // The classic mode from the mode list: the character flies in the new skin.
    Do("click btn_modes");
    Do("click btn_mode" + std::to_string(mode_numbers::kClassic));
    Do("tap");
    Do("step 10");
    const Answer classic = State();
    EXPECT_EQ(classic["m_currentMode"], mode_numbers::kClassic);
    EXPECT_EQ(classic["modeState"], int(MODE_STATE_LEVEL::INGAME));
    EXPECT_EQ(classic["characterSkin"], 3);

    // A start in the perspective mode flies it down the street.
    m_startMode = mode_numbers::kPerspective;
    Restart();
    ASSERT_TRUE(Active("objectHomeShop")) << "a returning player starts on the home screen";
    Do("click btn_play");
    Do("tap");
    Do("step 10");
    const Answer street = State();
    EXPECT_EQ(street["m_currentMode"], mode_numbers::kPerspective);
    EXPECT_EQ(street["modeState"], int(MODE_STATE_LEVEL::INGAME));
    EXPECT_EQ(street["characterSkin"], 3);
}

TEST_F(SkinShopTest, TheRouletteChargesOnceAndGivesAnUnownedSkin) {
    StartWithCoins(500);
    Do("click btn_skins");
    Do("click btn_roulette");
    EXPECT_TRUE(Active("btn_spin"));
    EXPECT_EQ(Text("textCasinoPrice"), "100 COINS");
    Do("click btn_spin");
    EXPECT_EQ(Coins(), 400);
    Do("wait 1");
    Do("click btn_stop");
    Do("wait 8");
    ASSERT_TRUE(Active("btn_accept"));
    Do("click btn_reroll");
    Do("wait 1");
    Do("click btn_stop");
    Do("wait 8");
    ASSERT_TRUE(Active("btn_accept"));
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Prefs()["Hit"], 500) << "no skin is won until it is taken";
    Do("click btn_accept");
    const Answer stored = Prefs();
    EXPECT_EQ(stored["Hit"], 400);
    EXPECT_EQ(stored["currentPurchaseCount"], 1);
    const int worn = stored["currentBird"];
    EXPECT_GE(worn, 1);
    EXPECT_EQ(stored["birdbought" + std::to_string(worn)], 1);
    // Back on the shop's grid, wearing it; the back key closes the shop, not the game.
    EXPECT_TRUE(Active("objectShopContainer"));
    EXPECT_FALSE(Active("CasinoShop"));
    Do("key escape");
    EXPECT_FALSE(Active("ShopScene"));
    EXPECT_FALSE(host().quitRequested());
}

TEST_F(SkinShopTest, TheHomeScreenOffersASkinWhenCoinsAllowAndPlayWearsIt) {
    StartWithCoins(150);
    Do("click btn_play");
    Do("click btn_home");
    ASSERT_TRUE(Active("btn_unlockready"));
    Do("click btn_unlockready");
    ASSERT_TRUE(Active("rootUnlock"));
    EXPECT_EQ(Text("textPaninda"), "UNLOCK NOW!");
    EXPECT_EQ(Text("textUnlockText"), "100 FLIPS");
    Do("click btn_unlock");
    EXPECT_EQ(Coins(), 50);
    Do("wait 1.6");
    EXPECT_EQ(Text("textPaninda"), "UNLOCKED!");
    EXPECT_FALSE(Active("btn_unlockplay"));
    Do("wait 3");
    ASSERT_TRUE(Active("btn_unlockplay"));
    EXPECT_TRUE(Active("btn_unlockshare"));
    Do("click btn_unlockplay");
    EXPECT_FALSE(Active("rootUnlock"));
    EXPECT_FALSE(Active("objectHomeShop"));
    const Answer stored = Prefs();
    const int worn = stored["currentBird"];
    EXPECT_GE(worn, 1);
    EXPECT_EQ(stored["birdbought" + std::to_string(worn)], 1);
}
