#include "JumpGameFixture.h"

#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "shop/ZRewardsMgr.h"

namespace {

using Answer = engine::Driver::Answer;

}  // namespace

// The real game past its tutorial attempt, so every failure reaches the results step.
class RewardsGameTest : public JumpGameTest {
protected:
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
    const int coins = std::stoi(value.substr(6));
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
    const Answer before = State();
    Do("click btn_watchvideo");
    EXPECT_FALSE(Active("objectWatchVideo"));
    ASSERT_TRUE(StepUntil(10, [&] { return Text("textLevel") == "Continue"; }));
    const Answer after = State();
    EXPECT_EQ(after["m_eState"], static_cast<int>(GAME_STATE::START));
    EXPECT_EQ(after["m_currentAttempts"], before["m_currentAttempts"]);
}
