/*
 * Drives ZAdsMgr against the HouseAds network and checks both sides: the manager's flags and ids,
 * and the card or strip the network puts up. An interstitial is requested, loads over kLoadFrames
 * steps, and is then shown and closed, with the network issuing ids that the manager keeps. The
 * manager's log lines serve as a trace of which requests really went out. They are drained on
 * reading, so each check sees what was logged since the last one.
 */
#include "services/ZAdsMgr.h"

#include "app/ZGameMgr.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platformservices/HouseAdCard.h"
#include "platformservices/HouseAds.h"
#include "scene/GameManagers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLoadFrames = 30;  // the network's half-second load

class ZAdsMgrTest : public ::testing::Test {
protected:
    // The network member is set up before this body runs, so HouseAds is already part of the host
    // when the scene is built and stepped. The unit names are set inside the SceneBuild block,
    // ahead of the first frame.
    ZAdsMgrTest() {
        {
            engine::SceneBuild build(host.scene());
            auto& mgr = host.scene().CreateObject("GameMgr").AddComponent<ZGameMgr>();
            mgr.managers = scene::GameManagers();
            mgr.BANNER_URL_ANDROID = "banner-unit";
            mgr.INTERSTITIAL_URL_ANDROID = "interstitial-unit";
        }
        host.Step(2);
        ads = ZAdsMgr::Instance();
        engine::LogCapture::Instance().Clear();
    }

    // The facade's own lines ("Admob : ...", "Googlez : ...") since the last call, in order.
    static std::vector<std::string> FacadeLines() {
        std::vector<std::string> lines = engine::LogCapture::Instance().Drain();
        std::erase_if(lines, [](const std::string& line) {
            return !line.starts_with("Admob : ") && !line.starts_with("Googlez : ");
        });
        return lines;
    }

    // The last call throws away the lines logged while loading, so a test's own comparison starts
    // empty. A failed ASSERT leaves this helper but not the test that called it.
    void LoadInterstitial() {
        ads->RequestInterstitial();
        host.Step(kLoadFrames);
        ASSERT_TRUE(ads->IsInterstitialAvailable());
        FacadeLines();
    }

    void CloseCard() {
        ASSERT_NE(network.card(), nullptr);
        network.card()->closeButton()->Click();
        host.Step();
    }

    engine::Host host;
    platformservices::HouseAds& network =
        host.AddSystem(std::make_unique<platformservices::HouseAds>(host));
    ZAdsMgr* ads = nullptr;
};

TEST_F(ZAdsMgrTest, RequestsOneInterstitialUntilItIsShown) {
    ads->RequestInterstitial();
    const int first = ads->interstitial;
    // Asking again while the first is still loading must keep the same id and log no second
    // request line.
    ads->RequestInterstitial();
    EXPECT_EQ(ads->interstitial, first);
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{"Googlez : Request Interstitial",
                                                       "Googlez : No Ad Availalbe"}));
    host.Step(kLoadFrames);
    EXPECT_TRUE(ads->IsInterstitialAvailable());
    EXPECT_TRUE(FacadeLines().empty());
}

TEST_F(ZAdsMgrTest, ShowingAnInterstitialRequestsTheNextAtOnce) {
    LoadInterstitial();
    const int shown = ads->interstitial;
    ads->ShowInsterstitial();
    // The request for the next ad is logged before the line about showing the current one. By then
    // interstitial already holds the new id, which is why the test saved the old one first.
    EXPECT_EQ(FacadeLines(),
              (std::vector<std::string>{"Googlez : Request Interstitial",
                                        "Googlez : Interstititial Available Show Now"}));
    ASSERT_NE(network.card(), nullptr);
    EXPECT_EQ(network.card()->kind(), platformservices::HouseAdCard::Kind::Interstitial);
    EXPECT_TRUE(ads->isInterstitialRequest);
    EXPECT_NE(ads->interstitial, shown);
    EXPECT_FALSE(network.IsLoaded(shown));
    CloseCard();
    host.Step(kLoadFrames);
    EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(ZAdsMgrTest, CrossPromotionShowsOncePerRunAndRequestsNothing) {
    LoadInterstitial();
    ASSERT_TRUE(ads->IsCrossPromotionAvailable());
    // Uses up the loaded interstitial, but unlike ShowInsterstitial it asks for no replacement.
    // The request flag is left false, which lets the second LoadInterstitial below go through.
    ads->ShowCrossPromotion();
    EXPECT_NE(network.card(), nullptr);
    EXPECT_FALSE(ads->isInterstitialRequest);
    EXPECT_FALSE(ads->m_isCrossPromotionAvailable);
    EXPECT_TRUE(FacadeLines().empty());
    CloseCard();

    LoadInterstitial();
    EXPECT_FALSE(ads->IsCrossPromotionAvailable());
    // The second call of the run does nothing, so the ad just loaded stays available for an
    // ordinary show.
    ads->ShowCrossPromotion();
    EXPECT_EQ(network.card(), nullptr);
    EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(ZAdsMgrTest, AFillFailureLeavesNoInterstitialAndNoNewRequest) {
    network.config().fillFails = true;
    ads->RequestInterstitial();
    host.Step(kLoadFrames);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("HouseAds: no fill for interstitial"));
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    ads->ShowInsterstitial();
    // The failed request still counts as made, so this call sends nothing: the log below holds one
    // request line for two calls.
    ads->RequestInterstitial();
    EXPECT_EQ(network.card(), nullptr);
    EXPECT_EQ(FacadeLines(),
              (std::vector<std::string>{"Googlez : Request Interstitial",
                                        "Googlez : No Ad Availalbe", "Googlez : No Ad Availalbe"}));
}

TEST_F(ZAdsMgrTest, EveryFourthTryIsAnAd) {
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i) {
        answers.push_back(ads->DontShowAd());
    }
    // Three tries are turned away and the fourth is let through, which also sets the counter back
    // to 0.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(ads->m_currentTries, 0);
    // The video entries count tries the same way and show nothing.
    ads->ShowVideoAd();
    ads->ShowRewardedVideoAds();
    ads->ShowVideoAd();
    // The three video calls used up tries one to three, so this is the fourth and answers false.
    EXPECT_FALSE(ads->DontShowAd());
    EXPECT_EQ(network.card(), nullptr);
}

// Runs the same checks for both banner types, as the type asked for makes no difference to where
// the strip appears.
class ZAdsMgrBannerTest : public ZAdsMgrTest, public ::testing::WithParamInterface<BANNER_TYPE> {};

TEST_P(ZAdsMgrBannerTest, BannerIsAFullWidthStripAtTheBottom) {
    ads->ShowBanner(GetParam());
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{"Admob : Show Banner Ad"}));
    host.Step(kLoadFrames);
    const platformservices::HouseAdCard* strip = network.bannerStrip(ads->bannerView);
    ASSERT_NE(strip, nullptr);
    const auto* rect = strip->gameButton().gameObject().GetComponent<engine::ui::RectTransform>();
    // The strip starts at the canvas origin, its lower left corner, and spans the full 720 units
    // of width.
    const engine::ui::Rect area = rect->canvasRect();
    EXPECT_FLOAT_EQ(area.min.x, 0.f);
    EXPECT_FLOAT_EQ(area.min.y, 0.f);
    EXPECT_FLOAT_EQ(area.width(), 720.f);
    EXPECT_FLOAT_EQ(area.height(), platformservices::HouseAdCard::kBannerHeight);

    // Kept before hiding, so the lookup afterwards asks for the strip that was shown, whatever
    // bannerView holds by then.
    const int banner = ads->bannerView;
    ads->HideBannerAd();
    host.Step();
    EXPECT_EQ(network.bannerStrip(banner), nullptr);
    // The scene object must be gone too, not just the network's entry for it.
    EXPECT_EQ(host.scene().Find("HouseAdBanner", false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, ZAdsMgrBannerTest,
                         ::testing::Values(BANNER_TYPE::TOP_BANNER, BANNER_TYPE::BOTTOM_BANNER),
                         [](const auto& info) {
                             return info.param == BANNER_TYPE::TOP_BANNER ? "Top" : "Bottom";
                         });

}  // namespace
