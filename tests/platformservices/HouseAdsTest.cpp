/*
 * Drives HouseAds through a Host frame by frame and checks rewarded videos, interstitials and
 * banners from loading to closing. AddAds puts a game list into the resources and adds the system;
 * stepping kLoadFrames then lets its placements load before a test shows one. Outcomes are read
 * from the results gathered by Show, from the card on screen, from the URLs the recording platform
 * was asked to open and from the log. Time passes only through host.Step, at 60 frames a second,
 * so the frame counts are exact.
 */
#include "platformservices/HouseAds.h"

#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platformservices/HouseAdCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::ShowResult;
using platformservices::HouseAdCard;
using platformservices::HouseAds;

constexpr int kLoadFrames = 30;    // half a second
constexpr int kVideoFrames = 300;  // five seconds
constexpr const char* kPlacement = "rewardedVideo";
constexpr const char* kTwoGames = R"({"GameList": [
    {"bundleId": "com.orvo.alpha", "gameName": "Alpha", "title": "Alpha Run", "tag": 0},
    {"bundleId": "com.orvo.beta", "gameName": "Beta", "title": "Beta Dash", "tag": 1}
]})";

class HouseAdsTest : public ::testing::Test {
protected:
    // The list has to be in the resources before the system is added, because the catalog is
    // already filled when this returns. The host owns the system; the reference is good for as
    // long as the host lives.
    HouseAds& AddAds(const char* gameList = kTwoGames, HouseAds::Config config = {}) {
        host.resources().AddText(std::string(platformservices::HouseAdCatalog::kResourcePath),
                                 gameList);
        return host.AddSystem(std::make_unique<HouseAds>(host, std::move(config)));
    }

    // Shows the placement and keeps what it reports.
    void Show(HouseAds& ads, const char* placement = kPlacement) {
        ads.ShowRewarded(placement, [this](ShowResult r) { results.push_back(r); });
    }

    engine::platform::RecordingPlatform& platform() {
        // The cast is unchecked and relies on the host running on a RecordingPlatform.
        return static_cast<engine::platform::RecordingPlatform&>(host.platform());
    }

    // A tap at the centre of a widget, through the pointer as a finger gives it.
    void Tap(const engine::GameObject& widget) {
        const auto* rect = widget.GetComponent<engine::ui::RectTransform>();
        const engine::Vec2 at = engine::ui::Canvas::ToScreen(rect->canvasRect().center());
        TapScreen(at);
    }
    // Press and release each get a frame of their own, so a tap moves time on by two frames.
    void TapScreen(engine::Vec2 at) {
        using Type = engine::Input::PointerEvent::Type;
        host.input().QueuePointer(Type::Down, at);
        host.Step();
        host.input().QueuePointer(Type::Up, at);
        host.Step();
    }

    engine::Host host;
    std::vector<ShowResult> results;
};

// The card must count in unscaled time, so that a game paused with a time scale of zero cannot
// hold up the reward.
TEST_F(HouseAdsTest, RewardedVideoFinishesWhenTheCountdownEndsInUnscaledTime) {
    HouseAds& ads = AddAds();
    EXPECT_FALSE(ads.IsReady(kPlacement));
    host.Step(kLoadFrames);
    ASSERT_TRUE(ads.IsReady(kPlacement));
    Show(ads);
    ASSERT_NE(ads.card(), nullptr);
    EXPECT_EQ(ads.card()->countdownText()->text(), "Reward in 5");
    host.time().timeScale = 0.f;
    // After 299 of 300 frames a sixtieth of a second is left. The countdown rounds up, so it still
    // reads 1 and nothing has been reported yet.
    host.Step(kVideoFrames - 1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ads.card()->countdownText()->text(), "Reward in 1");
    host.Step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
    EXPECT_EQ(ads.card(), nullptr);
    // card() is already null in the frame that reports the result; the scene object is looked for
    // one frame later.
    host.Step();
    EXPECT_EQ(host.scene().Find("HouseAdVideo", false), nullptr);
    // The placement loads again for the next showing.
    EXPECT_FALSE(ads.IsReady(kPlacement));
    host.Step(kLoadFrames);
    EXPECT_TRUE(ads.IsReady(kPlacement));
}

// A skip one second into the video reports within the click itself, without waiting for a frame.
TEST_F(HouseAdsTest, SkipButtonEndsTheVideoAsSkipped) {
    HouseAds& ads = AddAds();
    host.Step(kLoadFrames);
    Show(ads);
    host.Step(60);
    ads.card()->closeButton()->Click();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    EXPECT_EQ(ads.card(), nullptr);
    // Runs past the time at which the video would have ended, to show that a skipped one does not
    // report a second time as finished.
    host.Step(kVideoFrames);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "HouseAds: rewarded video 'rewardedVideo' skipped"));
}

// One reason for a video not to play. PrintTo makes a failing case show its label instead of raw
// bytes.
struct FailCase {
    const char* label;
    bool fillFails;
    int framesBeforeShow;
    const char* placement;
    friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.label; }
};

class HouseAdsFailTest : public HouseAdsTest, public ::testing::WithParamInterface<FailCase> {};

// The failure is held back until the next frame, so the callback does not run inside ShowRewarded
// while the caller is still in the middle of its own work.
TEST_P(HouseAdsFailTest, VideoThatCannotPlayFailsOnTheNextFrame) {
    HouseAds& ads = AddAds(kTwoGames, {.fillFails = GetParam().fillFails});
    host.Step(GetParam().framesBeforeShow);
    Show(ads, GetParam().placement);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ads.card(), nullptr);
    host.Step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

// Five frames fall short of the 30 a load takes. The other two cases wait the full time and fail
// for lack of an ad or for an unknown placement name.
INSTANTIATE_TEST_SUITE_P(Cases, HouseAdsFailTest,
                         ::testing::Values(FailCase{"StillLoading", false, 5, kPlacement},
                                           FailCase{"FillFails", true, kLoadFrames, kPlacement},
                                           FailCase{"UnknownPlacement", false, kLoadFrames,
                                                    "bonusVideo"}));

// Asking for a placement that found nothing does two things: it reports Failed for this request
// and starts a new load. The flag is cleared before Show so that the new load can succeed, and 30
// frames later the placement is ready with that single failure reported.
TEST_F(HouseAdsTest, PlacementThatFoundNothingTriesAgainWhenAskedToShow) {
    HouseAds& ads = AddAds(kTwoGames, {.fillFails = true});
    host.Step(kLoadFrames);
    ads.config().fillFails = false;
    Show(ads);
    host.Step(kLoadFrames);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    EXPECT_TRUE(ads.IsReady(kPlacement));
}

TEST_F(HouseAdsTest, InterstitialCardTakesEveryPressAndClosesWithItsButton) {
    HouseAds& ads = AddAds();
    int playTaps = 0;
    // A play area lies under the card and counts the presses that reach it.
    host.scene()
        .CreateObject("PlayArea")
        .AddComponent<engine::ui::PlayArea>()
        .onPointerDown.AddListener([&] { ++playTaps; });
    const int ad = ads.LoadInterstitial("unit", {});
    host.Step(kLoadFrames);
    ASSERT_TRUE(ads.IsLoaded(ad));
    ads.ShowInterstitial(ad);
    ASSERT_NE(ads.card(), nullptr);
    // Showing uses the ad up, so the same id cannot be shown again without another load.
    EXPECT_FALSE(ads.IsLoaded(ad));
    // Past the moment the card ignores presses for.
    host.Step(int(std::ceil(platformservices::HouseAdCard::kPressGuardSeconds * 60.f)) + 1);

    // Neither of these presses may reach the play area or close the card.
    TapScreen({40.f, 1240.f});  // the backdrop, below the corner badge
    TapScreen({360.f, 1200.f});
    EXPECT_EQ(playTaps, 0);
    EXPECT_NE(ads.card(), nullptr);

    // The id is read before the tap to build the expected store address. Opening the store leaves
    // the card up; its close button is what ends it.
    const std::string game = ads.card()->bundleId();
    Tap(ads.card()->gameButton().gameObject());
    EXPECT_EQ(platform().openedUrls(), (std::vector<std::string>{"market://details?id=" + game}));
    EXPECT_NE(ads.card(), nullptr);

    Tap(ads.card()->closeButton()->gameObject());
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_EQ(host.scene().Find("HouseAdInterstitial", false), nullptr);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("HouseAds: interstitial closed"));
    // With the card gone the same play area gets the press, which proves that the zero above came
    // from the card and not from a play area that never reacts.
    TapScreen({360.f, 640.f});
    EXPECT_EQ(playTaps, 1);
}

// While a card is up, a second interstitial is refused but stays loaded for later, and a rewarded
// video fails on the next frame. The video had its full loading time, so the open card is what
// stops it.
TEST_F(HouseAdsTest, OneFullScreenCardAtATime) {
    HouseAds& ads = AddAds();
    const int first = ads.LoadInterstitial("unit", {});
    const int second = ads.LoadInterstitial("unit", {});
    host.Step(kLoadFrames);
    ads.ShowInterstitial(first);
    HouseAdCard* card = ads.card();
    ads.ShowInterstitial(second);
    Show(ads);
    EXPECT_EQ(ads.card(), card);
    EXPECT_TRUE(ads.IsLoaded(second));
    host.Step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

TEST_F(HouseAdsTest, BannerRotatesThroughTheGames) {
    HouseAds& ads = AddAds(kTwoGames, {.bannerRotateSeconds = 2.f});
    const int banner = ads.CreateBanner("unit");
    EXPECT_EQ(ads.bannerStrip(banner), nullptr);
    host.Step(kLoadFrames);
    HouseAdCard* strip = ads.bannerStrip(banner);
    ASSERT_NE(strip, nullptr);
    // Two seconds are 120 frames, so one title is taken before and one after each of two
    // rotations. With two games the third title is the first again.
    std::vector<std::string> titles{strip->titleText().text()};
    for (int i = 0; i < 2; ++i) {
        host.Step(120);
        titles.push_back(strip->titleText().text());
    }
    EXPECT_NE(titles[0], titles[1]);
    EXPECT_EQ(titles[0], titles[2]);
    // The tap takes two of the 120 frames until the next rotation, so the strip still shows the
    // tapped game when its id is read below.
    Tap(strip->gameButton().gameObject());
    EXPECT_EQ(platform().openedUrls(),
              (std::vector<std::string>{"market://details?id=" + strip->bundleId()}));
}

TEST_F(HouseAdsTest, MalformedGameListLeavesNothingToShow) {
    // The fixture does not empty the shared capture, so it is done here, before AddAds parses the
    // list and logs the error.
    engine::LogCapture::Instance().Clear();
    HouseAds& ads = AddAds("{\"GameList\": [{\"bundleId\": ");
    EXPECT_TRUE(ads.catalog().empty());
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "HouseAds: the game list is not valid JSON; nothing to advertise"));
    // Banner and interstitial requests are still accepted and give ids, but nothing loads for
    // them, however long the wait.
    const int banner = ads.CreateBanner("unit");
    const int ad = ads.LoadInterstitial("unit", {});
    host.Step(kLoadFrames);
    EXPECT_EQ(ads.bannerStrip(banner), nullptr);
    EXPECT_FALSE(ads.IsLoaded(ad));
    EXPECT_FALSE(ads.IsReady(kPlacement));
}

}  // namespace
