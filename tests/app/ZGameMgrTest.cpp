/*
 * Tests the game manager's startup, panel switching, pausing, reminders and online check against a
 * host with a recording platform. The fixture builds a scene with a recording notification
 * service, a pause overlay and three panels, then steps once, so each test begins with the manager
 * already started. Tests set network reachability or HTTP answers on the platform, call the
 * manager or pause the application, and read back its flags, the active panels and the recorded
 * calls.
 */
#include "app/ZGameMgr.h"

#include "app/ZGameScene.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"
#include "scene/GameManagers.h"
#include "services/ZAdsMgr.h"
#include "services/ZNotificationMgr.h"
#include "services/ZRateUsMgr.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using engine::platform::HttpResponse;
using engine::platform::Reachability;
using engine::platform::RecordingPlatform;

// Stands in for the notification service and keeps what it was asked.
class RecordingNotifications : public engine::Cloneable<RecordingNotifications, ZNotificationMgr> {
public:
    // Keeps the text and the minutes in call order and schedules nothing, so a test can compare
    // the whole sequence.
    void AddNotification(const std::string& text, int addMinutes) override {
        added.emplace_back(text, addMinutes);
    }
    void ClearNotifications() override { ++clears; }

    std::vector<std::pair<std::string, int>> added;
    int clears = 0;
};

// Its handlers do nothing, because these tests look only at whether a panel is active.
class TestPanel : public engine::Cloneable<TestPanel, ZGameScene> {
public:
    void OnButtonUp(ZButton* /*button*/) override {}
    void OnButtonDown(ZButton* /*button*/) override {}
};

// Serves both as the manager's probe address and as the key under which tests register the
// platform's answer.
constexpr const char* kProbeUrl = "http://probe.test/";

class ZGameMgrTest : public ::testing::Test {
protected:
    ZGameMgrTest() {
        // Set before the first step, so the manager finds no network at startup. The frame rate of
        // 30 differs from the 60 it must set, so the startup test can tell that it was changed.
        platform.SetReachability(Reachability::NotReachable);
        host.time().targetFrameRate = 30;
        {
            // The inner scope closes the build before the step below, by which time the manager's
            // fields and panels have all been filled in.
            engine::SceneBuild build(host.scene());
            notifications =
                &host.scene().CreateObject("Notifications").AddComponent<RecordingNotifications>();
            pauseObject = &host.scene().CreateObject("Pause");
            mgr = &host.scene().CreateObject("GameMgr").AddComponent<ZGameMgr>();
            mgr->managers = scene::GameManagers();
            // This order fixes the positions in PanelsActive: 0 is home, 1 is game, 2 is shop.
            for (const char* name : {"HomeScene", "GameScene", "ShopScene"}) {
                mgr->AddScene(&host.scene().CreateObject(name).AddComponent<TestPanel>());
            }
            mgr->m_pauseObject = pauseObject;
            mgr->INSTANT_NOTIFICATION_MESSAGE = "come back";
            mgr->NOTIFICATION_MESSAGE = "we miss you";
            mgr->NOTIFICATION_TIME = 100;
            mgr->INTERNET_PROBE_URL = kProbeUrl;
            mgr->INTERNET_PROBE_MARKER = "<html";
        }
        host.Step();
    }
    // The hook is static and outlives the fixture, so it is reset here to keep one test's answer
    // out of the next.
    ~ZGameMgrTest() override { ZGameMgr::controllerInGame = nullptr; }

    std::vector<bool> PanelsActive() const {
        std::vector<bool> active;
        for (const ZGameScene* panel : mgr->m_listGameScenes) {
            active.push_back(panel->gameObject().activeSelf());
        }
        return active;
    }

    engine::Host host;
    // Must stay declared after the host, because members are initialised in order and this one
    // asks the host for its platform. The reference cast throws if the platform is of another
    // type.
    RecordingPlatform& platform = dynamic_cast<RecordingPlatform&>(host.platform());
    RecordingNotifications* notifications = nullptr;
    engine::GameObject* pauseObject = nullptr;
    ZGameMgr* mgr = nullptr;
};

TEST_F(ZGameMgrTest, StartsUpTheApplication) {
    EXPECT_EQ(ZGameMgr::instance, mgr);
    EXPECT_EQ(host.time().targetFrameRate, 60);
    // Startup leaves the game panel alone showing and hides the pause overlay.
    EXPECT_EQ(PanelsActive(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(pauseObject->activeSelf());
    EXPECT_FALSE(mgr->isOnline);
    EXPECT_EQ(notifications->clears, 1);
    ASSERT_NE(ZAdsMgr::Instance(), nullptr);
    EXPECT_TRUE(ZAdsMgr::Instance()->enabled());
    EXPECT_EQ(ZAdsMgr::Instance()->gameObject().name(), "(singleton) ZAdsMgr");
    ASSERT_NE(ZRateUsMgr::Instance(), nullptr);
    EXPECT_TRUE(ZRateUsMgr::Instance()->enabled());
}

TEST_F(ZGameMgrTest, ShowSceneActivatesOnlyThePanelOfThatName) {
    // The rows build on one another. "gamescene" differs in case, matches no panel and so hides
    // them all, and the last row then shows that a panel comes back from that state.
    const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
        {"HomeScene", {true, false, false}},
        {"ShopScene", {false, false, true}},
        {"gamescene", {false, false, false}},
        {"GameScene", {false, true, false}},
    };
    for (const auto& [name, expected] : cases) {
        mgr->ShowScene(name);
        EXPECT_EQ(PanelsActive(), expected) << name;
    }
}

TEST_F(ZGameMgrTest, HideSceneDeactivatesOnlyThePanelOfThatName) {
    // A second panel is switched on by hand, so hiding one can be seen to leave the other alone.
    // The unknown name afterwards changes nothing.
    mgr->m_listGameScenes[0]->gameObject().SetActive(true);
    mgr->HideScene("GameScene");
    EXPECT_EQ(PanelsActive(), (std::vector<bool>{true, false, false}));
    mgr->HideScene("Nowhere");
    EXPECT_EQ(PanelsActive(), (std::vector<bool>{true, false, false}));
}

TEST_F(ZGameMgrTest, ResumeHidesThePauseOverlayAndRestoresTime) {
    // Sets up the paused state by hand, so the test does not depend on how a pause begins.
    pauseObject->SetActive(true);
    host.time().timeScale = 0.f;
    mgr->isPause = true;
    mgr->Resume();
    EXPECT_FALSE(pauseObject->activeSelf());
    EXPECT_EQ(host.time().timeScale, 1.f);
    EXPECT_FALSE(mgr->isPause);
}

TEST_F(ZGameMgrTest, GoingToTheBackgroundSchedulesSevenRemindersInOrder) {
    // This is the order of the calls, not of the due times: the instant message at 120 minutes
    // comes before the one at 100, which is NOTIFICATION_TIME itself.
    const std::vector<std::pair<std::string, int>> expected = {
        {"come back", 120},    {"we miss you", 100},  {"we miss you", 400},  {"we miss you", 1200},
        {"we miss you", 2000}, {"we miss you", 2800}, {"we miss you", 3400},
    };
    for (bool inGame : {true, false}) {
        // Emptied for each round, since the second background switch would otherwise append seven
        // more. The list must be the same in game and out of it.
        notifications->added.clear();
        ZGameMgr::controllerInGame = [inGame] { return inGame; };
        host.SetApplicationPaused(true);
        EXPECT_EQ(notifications->added, expected) << "in game " << inGame;
        host.SetApplicationPaused(false);
    }
}

TEST_F(ZGameMgrTest, TheOnlineFlagIsRefreshedAfterAPauseChangeUnlessInGameOrInterrupted) {
    struct Case {
        const char* what;
        bool paused;
        bool inGame;
        bool startInterrupt;
        bool refreshed;
    };
    // Being in game holds the refresh back only on the way to the background; on the way to the
    // foreground it still happens. An interrupt holds it back in both directions.
    const Case cases[] = {
        {"background, in game", true, true, false, false},
        {"background, not in game", true, false, false, true},
        {"background, interrupted", true, false, true, false},
        {"foreground", false, true, false, true},
        {"foreground, interrupted", false, false, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts with the flag off, then makes the network reachable without telling the
        // manager. The flag can therefore turn on only through the refresh under test.
        platform.SetReachability(Reachability::NotReachable);
        mgr->RefreshInternet();
        const int clearsBefore = notifications->clears;
        ZGameMgr::controllerInGame = [inGame = c.inGame] { return inGame; };
        mgr->m_startInterrupt = c.startInterrupt;
        platform.SetReachability(Reachability::ViaLocalAreaNetwork);

        host.SetApplicationPaused(c.paused);
        EXPECT_FALSE(mgr->isOnline) << c.what << ": refreshed before the delayed call";
        // The refresh is a delayed call, so the flag changes during this step and not inside the
        // pause notification.
        host.Step();
        EXPECT_EQ(mgr->isOnline, c.refreshed) << c.what;
        // The interrupt mark covers one pause change: it is down afterwards in every case, even
        // where it was set.
        EXPECT_FALSE(mgr->m_startInterrupt) << c.what;
        // Coming to the foreground clears the notifications once, even when interrupted; going to
        // the background clears none.
        EXPECT_EQ(notifications->clears, clearsBefore + (c.paused ? 0 : 1)) << c.what;
    }
}

TEST_F(ZGameMgrTest, TheOnlineFlagFollowsReachability) {
    const std::pair<Reachability, bool> cases[] = {
        {Reachability::NotReachable, false},
        {Reachability::ViaCarrierDataNetwork, true},
        {Reachability::ViaLocalAreaNetwork, true},
    };
    for (const auto& [reachability, online] : cases) {
        platform.SetReachability(reachability);
        // Starts from the opposite value, so the check passes only if the method really writes the
        // flag. The same is done before FocusRoutine.
        mgr->isOnline = !online;
        mgr->CheckInternetReachability();
        EXPECT_EQ(mgr->isOnline, online);
        mgr->isOnline = !online;
        mgr->FocusRoutine();
        EXPECT_EQ(mgr->isOnline, online);
    }
}

TEST_F(ZGameMgrTest, TheProbeReadsTheFirstEightyCharactersOfASuccessfulAnswer) {
    // 106 characters long, so the cut at 80 falls inside the run of x.
    const std::string longPage = "<html>" + std::string(100, 'x');
    struct Case {
        HttpResponse response;
        std::string html;
        bool online;
    };
    // The result is 80 characters long after a good answer: a longer page is cut, and the 6 of
    // "<html>" are followed by 74 null characters. A marker that starts after the 80th character
    // is not seen. Status 298 is still accepted, while 299, 404 and a failed request give an empty
    // text, which means offline.
    const Case cases[] = {
        {{.status = 200, .body = longPage, .error = ""}, longPage.substr(0, 80), true},
        {{.status = 298, .body = "<html>", .error = ""}, "<html>" + std::string(74, '\0'), true},
        {{.status = 200, .body = "<body>", .error = ""}, "<body>" + std::string(74, '\0'), false},
        {{.status = 200, .body = std::string(80, 'x') + "<html>", .error = ""},
         std::string(80, 'x'),
         false},
        {{.status = 299, .body = "<html>", .error = ""}, "", false},
        {{.status = 404, .body = "<html>", .error = ""}, "", false},
        {{.status = 0, .body = "", .error = "timed out"}, "", false},
    };
    for (const Case& c : cases) {
        platform.SetHttpAnswer(kProbeUrl, c.response);
        EXPECT_EQ(mgr->GetHtmlFromUri(kProbeUrl), c.html) << c.response.status;
        mgr->isOnline = !c.online;
        // Sends its own request to INTERNET_PROBE_URL, which is the same address, and so gets the
        // answer registered above.
        mgr->CheckInternet();
        EXPECT_EQ(mgr->isOnline, c.online) << c.response.status;
    }
    ASSERT_FALSE(platform.httpCalls().empty());
    // The last recorded call is the one CheckInternet made for the final case.
    EXPECT_EQ(platform.httpCalls().back().timeoutMs, 5000);
    EXPECT_TRUE(platform.httpCalls().back().blocking);
}

TEST_F(ZGameMgrTest, TheProbeCountsCharactersNotBytes) {
    const std::string accented = "\xC3\xA9";  // one character, two bytes
    std::string page;
    // 81 characters are 162 bytes. Keeping 80 characters leaves 160 bytes, while a cut at 80 bytes
    // would leave only 40 characters.
    for (int i = 0; i < 81; ++i) {
        page += accented;
    }
    platform.SetHttpAnswer(kProbeUrl, {.status = 200, .body = page, .error = ""});
    EXPECT_EQ(mgr->GetHtmlFromUri(kProbeUrl), page.substr(0, 160));
}

}  // namespace
