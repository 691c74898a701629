/*
 * Plays the game through the automation driver and checks what adverts and panels do to it. The
 * tests start the same way, by accepting the privacy screen and starting play, and those about the
 * continue video then wait for the first counted attempt. Adverts are opened by direct calls on
 * the game's singletons and closed by driver commands, with results read from screenshots, the
 * reported state and the log.
 */
#include "JumpGameFixture.h"

#include "control/GameScene.h"
#include "engine/Scene.h"
#include "engine/render/Texture.h"
#include "services/ZAdsMgr.h"

#include <functional>
#include <vector>

namespace {

using Answer = engine::Driver::Answer;

// The colour at a canvas point of a frame written by `shot` (a 720 x 1280 picture headless).
engine::Color PixelAt(const std::filesystem::path& png, int x, int y) {
    // A picture that cannot be loaded gives -1 in its channels, too far from a real pixel to match
    // one.
    const auto picture = engine::Texture::Load(png);
    return picture ? picture->Pixel(x, y) : engine::Color(-1.f);
}

bool SameColour(const engine::Color& a, const engine::Color& b) {
    // Each channel may differ by less than 0.02, about five steps of 255.
    return glm::all(glm::lessThan(glm::abs(a - b), engine::Color(0.02f)));
}

}  // namespace

TEST_F(JumpGameTest, TheBannerIsOnScreenAndAnInterstitialCanBeSeenAndClosed) {
    AcceptPrivacyAndPlay();
    const std::filesystem::path before = dataDir() / "before.png";
    const std::filesystem::path card = dataDir() / "card.png";
    const std::filesystem::path after = dataDir() / "after.png";

    Do("wait 1");
    Do("shot " + before.string());
    EXPECT_TRUE(Active("HouseAdBanner"));
    ASSERT_TRUE(ZAdsMgr::Instance()->IsInterstitialAvailable());
    ZAdsMgr::Instance()->ShowInsterstitial();
    Do("step 1");
    Do("shot " + card.string());
    EXPECT_FALSE(SameColour(PixelAt(before, 360, 640), PixelAt(card, 360, 640)));

    Do("click btn_close");
    Do("shot " + after.string());
    // The point near the corner has to look as it did before the card. The centre is compared with
    // the card alone, to show that the card has gone.
    EXPECT_TRUE(SameColour(PixelAt(after, 40, 1230), PixelAt(before, 40, 1230)));
    EXPECT_FALSE(SameColour(PixelAt(after, 360, 640), PixelAt(card, 360, 640)));
}

TEST_F(JumpGameTest, ASkippedContinueVideoResetsToTheMenuASecondLater) {
    AcceptPrivacyAndPlay();
    ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == 1; }));
    GameScene::instance->ShowRewardedVideo();
    Do("step 1");
    Do("click btn_skip");
    engine::LogCapture& log = engine::LogCapture::Instance();
    // Cleared after the skip, so a matching line can come from the delayed reset and not from
    // earlier play. The waits then bracket that delay between 0.9 and 1.05 seconds.
    log.Clear();
    Do("wait 0.9");
    EXPECT_FALSE(log.Contains("Current Score 1 : "));
    Do("wait 0.15");
    EXPECT_TRUE(log.Contains("Current Score 1 : "));
    EXPECT_EQ(State()["m_eState"], static_cast<int>(GAME_STATE::IDLE));
}

TEST_F(JumpGameTest, AFinishedContinueVideoContinuesAtOnce) {
    AcceptPrivacyAndPlay();
    ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == 1; }));
    const Answer before = State();
    GameScene::instance->ShowRewardedVideo();
    ASSERT_TRUE(StepUntil(10, [&] { return Text("textLevel") == "Continue"; }));
    const Answer after = State();
    EXPECT_EQ(after["m_eState"], static_cast<int>(GAME_STATE::START));
    // The continued run keeps its counts; a reset or a new attempt would change them.
    EXPECT_EQ(after["m_currentAttempts"], before["m_currentAttempts"]);
    EXPECT_EQ(after["m_currentHits"], before["m_currentHits"]);
}

// What stands in front of the game takes the back key: the game behind it neither goes to the
// home screen nor quits.
TEST_F(JumpGameTest, TheBackKeyClosesWhatStandsInFrontOfTheGame) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* closeButton;
    };
    const std::vector<Case> cases = {
        {"interstitial", [] { ZAdsMgr::Instance()->ShowInsterstitial(); }, "btn_close"},
        {"leaderboard", [] { GameScene::instance->OpenLeaderboard(); }, "btn_gs_close"},
        {"achievements", [] { GameScene::instance->OpenAchievements(); }, "btn_gs_close"},
    };
    AcceptPrivacyAndPlay();
    for (const Case& c : cases) {
        Do("wait 1");
        const Answer before = State();
        c.open();
        Do("step 1");
        // Stops here if nothing opened, because the escape key would then go to the game itself
        // and the checks below would mean nothing.
        ASSERT_TRUE(host().scene().FindActive(c.closeButton)) << c.name;
        Do("key escape");
        EXPECT_FALSE(host().scene().FindActive(c.closeButton)) << c.name;
        EXPECT_EQ(State()["m_isInGame"], before["m_isInGame"]) << c.name;
        EXPECT_FALSE(host().quitRequested()) << c.name;
    }
}

TEST_F(JumpGameTest, TheBackKeySkipsAContinueVideo) {
    AcceptPrivacyAndPlay();
    ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == 1; }));
    const Answer before = State();
    GameScene::instance->ShowRewardedVideo();
    Do("step 1");
    engine::LogCapture& log = engine::LogCapture::Instance();
    log.Clear();
    Do("key escape");
    EXPECT_FALSE(host().scene().FindActive("btn_skip"));
    Do("wait 1.1");
    EXPECT_TRUE(log.Contains("Current Score 1 : ")) << "a skipped video resets to the menu";
    EXPECT_EQ(State()["m_isInGame"], before["m_isInGame"]);
    // Waits well past the skip to show that the reward does not arrive late.
    Do("wait 6");
    EXPECT_NE(Text("textLevel"), "Continue");
}
