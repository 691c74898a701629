/*
 * Plays the game through the driver to check which offer follows a failed run or waits on the home
 * screen, and what taking it does. The fixture first brings a restarted game into play; a test
 * then fails a run or goes home. Where a test needs a certain offer, it sets the reward manager's
 * timers beforehand: 0 makes an offer due and 1 holds it back. Results are read from the driver's
 * state, the widgets shown and the stored preferences.
 */
#include "JumpGameFixture.h"

#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/platform/RecordingPlatform.h"
#include "shop/ZRewardsMgr.h"

namespace {

using Answer = engine::Driver::Answer;

}  // namespace

// The real game past its tutorial attempt, so every failure reaches the results step.
class RewardsGameTest : public JumpGameTest {
protected:
    // The box is ticked before OK is pressed, because OK is refused without it. The stored value
    // is saved before the restart so that the new start finds it.
    void SetUp() override {
        JumpGameTest::SetUp();
        Do("click btn_privacy_accept");
        Do("click objectPrivacyPolicyOK");
        host().prefs().SetInt(ModeZeroKey(), 0);
        host().prefs().Save();
        Restart();
        Do("click btn_play");
        Do("step 1");
    }

    // Lets the character run into the first barrier.
    void FailOnce() {
        // The count is read first, so the wait ends at the very next failure. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        const int before = State()["m_currentAttempts"];
        ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == before + 1; }));
    }
};

TEST_F(RewardsGameTest, TheFirstFailureOffersFreeCoinsAndTakingThemPaysOnce) {
    FailOnce();
    ASSERT_TRUE(Active("objectButtons"));
    const std::string value = Text("text");
    EXPECT_EQ(Text("textDisplay"), "FREE COINS");
    ASSERT_EQ(value.rfind("EARN +", 0), 0u) << value;
    // "EARN +" is six characters, so "EARN +30" would give 30.
    const int coins = std::stoi(value.substr(6));
    // Read after the failure, since a crash can itself add a coin; the difference is then the
    // reward alone.
    const int before = State()["m_currentHits"];

    Do("click btn_reward");
    EXPECT_FALSE(Active("objectButtons"));
    EXPECT_EQ(State()["m_currentHits"], before + coins);
    EXPECT_EQ(Prefs()["Hit"], before + coins);

    FailOnce();
    EXPECT_FALSE(Active("objectButtons")) << "free coins come once a run";
}

TEST_F(RewardsGameTest, AFailureOffersTheContinueAndTheFinishedVideoContinues) {
    FailOnce();
    ASSERT_TRUE(Active("objectWatchVideo"));
    // Taken after the failure, so that try is already counted; equal counts below mean that the
    // continue adds none.
    const Answer before = State();
    Do("click btn_watchvideo");
    EXPECT_FALSE(Active("objectWatchVideo"));
    ASSERT_TRUE(StepUntil(10, [&] { return Text("textLevel") == "Continue"; }));
    const Answer after = State();
    EXPECT_EQ(after["m_eState"], static_cast<int>(GAME_STATE::START));
    EXPECT_EQ(after["m_currentAttempts"], before["m_currentAttempts"]);
}

TEST_F(RewardsGameTest, RatingPaysWhenTheFocusChangesAndIsRememberedAcrossARestart) {
    // Set before the failure, because that is when the offer is chosen; a due rating comes ahead
    // of the free coins.
    ZRewardsMgr::instance->m_currentRateUsTime = 0.f;
    FailOnce();
    ASSERT_EQ(Text("textDisplay"), "RATE US");
    auto& platform = static_cast<engine::platform::RecordingPlatform&>(host().platform());
    // Cleared so that the single address expected below can only come from this press.
    platform.ClearRecords();
    const int before = State()["m_currentHits"];
    Do("click btn_reward");
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], ZGameMgr::instance->RATEUS_URL_ANDROID);

    // Losing and regaining the focus stands for the player's visit to the store page.
    Do("focus off");
    Do("wait 0.6");
    Do("focus on");
    EXPECT_EQ(State()["m_currentHits"], before + 25);
    EXPECT_EQ(Prefs()["rewardRateUs"], ZGameMgr::instance->UPDATE_NUMBER);

    Restart();
    Do("click btn_play");
    // Due again on purpose: only the update number kept in the store can now turn the offer to
    // free coins.
    ZRewardsMgr::instance->m_currentRateUsTime = 0.f;
    FailOnce();
    EXPECT_EQ(Text("textDisplay"), "FREE COINS") << "rated at this update";
}

TEST_F(RewardsGameTest, TheMenusGiftButtonOffersAnotherModeOnceARun) {
    Do("click btn_home");
    ASSERT_TRUE(Active("objectMenuReward"));
    const int mode = State()["m_currentMode"];
    Do("click btn_menureward");
    EXPECT_EQ(Text("text"), "TRY A NEW MODE");
    Do("click btn_reward");
    Do("step 1");
    // Any mode but the one played will do; the test does not fix which.
    EXPECT_NE(State()["m_currentMode"], mode);
    EXPECT_FALSE(Active("objectMenuReward"));
}

TEST_F(RewardsGameTest, TheMenusGiftButtonOffersTheLeaderboard) {
    Do("click btn_home");
    // With the new mode held back and the leaderboard not yet due, the button has nothing to offer
    // and hides within a frame.
    ZRewardsMgr::instance->m_currentChangeModeTime = 1.f;
    Do("step 1");
    EXPECT_FALSE(Active("objectMenuReward"));
    ZRewardsMgr::instance->m_currentLeaderboardTime = 0.f;
    Do("step 1");
    ASSERT_TRUE(Active("objectMenuReward"));
    Do("click btn_menureward");
    EXPECT_EQ(Text("text"), "LEADERBOARD");
    // In its own band on the home screen, in another over the play screen.
    const auto height = [&] { return Do("find objectButtons")["position"][1].get<float>(); };
    // The card stays open while the screens change under it, so the same card is measured in both
    // places.
    const float overHome = height();
    Do("click btn_play");
    Do("step 1");
    EXPECT_NE(height(), overHome);
    Do("click btn_home");
    Do("step 1");
    EXPECT_FLOAT_EQ(height(), overHome);
    Do("click btn_reward");
    EXPECT_TRUE(Active("GameServicesScreen"));
    EXPECT_FALSE(Active("objectMenuReward"));
}

TEST_F(RewardsGameTest, WithASkinsPriceInHandAFailureOffersARandomSkinOnTheUnlockScreen) {
    // Adding the full price makes a skin affordable whatever the balance was. The free coins are
    // held back so that they do not take this failure.
    GameScene::instance->AddCoins(GameScene::instance->GetCurrentShopPrice(), false);
    ZRewardsMgr::instance->m_currentFreeCoinsTime = 1.f;
    ZRewardsMgr::instance->m_currentShopTime = 0.f;
    FailOnce();
    EXPECT_FALSE(Active("objectButtons"));
    // The two waits bracket the delay: the unlock screen is still closed after 2.4 seconds and
    // open by 2.6.
    Do("wait 2.4");
    EXPECT_FALSE(Active("rootUnlock"));
    Do("wait 0.2");
    EXPECT_TRUE(Active("rootUnlock"));
    EXPECT_EQ(State()["m_eState"], static_cast<int>(GAME_STATE::SHOP));
}
