// The arcade on the real authored scene, with a game list of the test's own: what it lists and
// counts, the store checks, presses while it slides, launching and the back key.
#include "arcade/OrvoCadeBtn.h"
#include "arcade/OrvoCadeBtnTag.h"
#include "arcade/ZOrvoCade.h"
#include "control/GameScene.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platformservices/HouseAdCatalog.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "shop/HomeShopScene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::platform::HttpResponse;
using engine::platform::RecordingPlatform;

// The running game's own id. The arcade leaves this entry out of both the grid and the installed
// count.
constexpr const char* kOwnId = "com.orvo.tumbleroost";
// The panel takes presses 0.35 s after it starts sliding: 21 frames of 1/60 s.
constexpr int kSettleFrames = 22;

// Own entry first, then a featured game and four listed ones (the last no longer available).
constexpr const char* kGameList = R"({"GameList": [
    {"bundleId": "com.orvo.tumbleroost", "gameName": "Tumbleroost", "tag": 1},
    {"bundleId": "com.orvo.star", "gameName": "Star", "tag": 0},
    {"bundleId": "com.orvo.alpha", "gameName": "Alpha", "tag": 1},
    {"bundleId": "com.orvo.beta", "gameName": "Beta", "tag": "2"},
    {"bundleId": "com.orvo.gamma", "gameName": "Gamma", "tag": 1},
    {"bundleId": "com.orvo.gone", "gameName": "Gone", "tag": 3}
]})";

// The fixed seed makes random draws repeat from run to run.
engine::HostConfig Headless() {
    engine::HostConfig config;
    config.headless = true;
    config.seed = 1;
    return config;
}

class OrvoCadeTest : public ::testing::Test {
protected:
    // The order matters: the list is in the resources before the services and the scene exist, so
    // whatever reads it finds the test's text. Installed games and store answers are set on the
    // platform before this call when the first opening should see them. Clearing the log keeps
    // lines of earlier tests out of the Contains checks.
    void Build(const std::string& gameList = kGameList) {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
        host.resources().AddText("OrvoCade/GameData", gameList);
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        host.Step(2);
        arcade = ZOrvoCade::Instance();
    }

    // Opens the panel and waits until it takes presses.
    void OpenSettled() {
        // The same callback that the arcade button triggers. The wait is one frame longer than the
        // 21 needed, so rounding in the summed frame times cannot leave the panel just short of
        // taking presses.
        GameScene::instance->GameButtonCallback(0);
        host.Step(kSettleFrames);
    }

    // A cast to a reference throws std::bad_cast if the host runs on another platform, so a wrong
    // setup fails at once.
    RecordingPlatform& platform() { return dynamic_cast<RecordingPlatform&>(host.platform()); }

    // Ids in grid order, the order that Listed indexes. The featured game has its own card and
    // does not appear here.
    std::vector<std::string> ListedIds() const {
        std::vector<std::string> ids;
        for (const OrvoCadeBtn* button : arcade->OrvoGameListBtn) {
            ids.push_back(button->data.BundleId);
        }
        return ids;
    }

    // at() throws on an index past the end, so a grid that is too short fails the test instead of
    // reading stray memory.
    OrvoCadeBtn& Listed(size_t index) { return *arcade->OrvoGameListBtn.at(index); }
    // Looks at the badge object's own flag, so the answer does not depend on whether the panel
    // around it is open.
    bool BadgeShown(const OrvoCadeBtn& button) { return button.gameTag->gameObject().activeSelf(); }
    std::string BadgeText(const OrvoCadeBtn& button) {
        return button.gameTag->m_TextComponent->text();
    }

    engine::Host host{Headless()};
    // Null until Build has run. The object belongs to the host's scene, so the pointer is good
    // only as long as the host is.
    ZOrvoCade* arcade = nullptr;
};

TEST_F(OrvoCadeTest, StartsHiddenAndOpensSlidingUpFromBelow) {
    Build();
    EXPECT_FALSE(arcade->PanelEnabled());
    EXPECT_FALSE(host.scene().Find("GameRoot")->activeSelf());
    GameScene::instance->GameButtonCallback(0);
    host.Step(1);
    EXPECT_TRUE(arcade->PanelEnabled());
    // The panel rests at y -750 when closed, so after one frame it may have risen by less than
    // 150. The 40 frames that follow bring the total to 41, about 0.68 s, by which time it must
    // stand exactly at 0.
    EXPECT_LT(arcade->GameRoot->transform().localPosition().y, -600.f);
    host.Step(40);
    EXPECT_FLOAT_EQ(arcade->GameRoot->transform().localPosition().y, 0.f);
    EXPECT_TRUE(arcade->isInteractable());
}

// The own game is marked installed on purpose: if it were counted, the text would read 2 instead
// of 1. The six entries give a total of 6 - 1 = 5, which includes the featured game although the
// grid has only four cards.
TEST_F(OrvoCadeTest, OwnGameIsNeitherListedNorCountedAndTotalIsEntriesMinusOne) {
    platform().SetInstalled(kOwnId, true);
    platform().SetInstalled("com.orvo.beta", true);
    Build();
    OpenSettled();
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"com.orvo.alpha", "com.orvo.beta",
                                                     "com.orvo.gamma", "com.orvo.gone"}));
    EXPECT_EQ(arcade->TotalAppsInstalled, 1);
    EXPECT_EQ(arcade->Text_totalGamesDownload->text(), "1/5");
    // Counts the scene objects as well as the list, so a leftover template or a doubled card under
    // the canvas would show up.
    EXPECT_EQ(arcade->GameListCanvas->transform().children().size(), 4u);
}

// The second featured tag is the string "0", so this also checks that tags written as text are
// read like numbers. The own game is not in this list, yet the total is still one less than the
// entries: 3 - 1 = 2.
TEST_F(OrvoCadeTest, LaterOfTwoFeaturedEntriesIsFeaturedAndNeitherIsInTheGrid) {
    Build(R"({"GameList": [
        {"bundleId": "com.orvo.first", "gameName": "First", "tag": 0},
        {"bundleId": "com.orvo.alpha", "gameName": "Alpha", "tag": 1},
        {"bundleId": "com.orvo.second", "gameName": "Second", "tag": "0"}
    ]})");
    OpenSettled();
    EXPECT_EQ(arcade->currentFeatured.BundleId, "com.orvo.second");
    EXPECT_EQ(arcade->FeaturedGame->data.BundleId, "com.orvo.second");
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"com.orvo.alpha"});
    EXPECT_EQ(arcade->Text_totalGamesDownload->text(), "0/2");
}

TEST_F(OrvoCadeTest, ListWithoutFeaturedGameLeavesItsPlaceEmpty) {
    Build(R"({"GameList": [{"bundleId": "com.orvo.alpha", "gameName": "Alpha", "tag": 1}]})");
    OpenSettled();
    // The card object still exists and is only switched off, so reading it here is valid.
    EXPECT_FALSE(arcade->FeaturedGame->gameObject().activeSelf());
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"com.orvo.alpha"});
}

TEST_F(OrvoCadeTest, InstalledGameHasNoBadge) {
    platform().SetInstalled("com.orvo.alpha", true);
    Build();
    OpenSettled();
    // Index 0 is alpha, installed before Build. Index 1 is beta, whose tag "2" gives HOT, and
    // index 2 is gamma, whose tag 1 gives NEW.
    EXPECT_FALSE(BadgeShown(Listed(0)));
    EXPECT_TRUE(BadgeShown(Listed(1)));
    EXPECT_EQ(BadgeText(Listed(1)), "HOT");
    EXPECT_EQ(BadgeText(Listed(2)), "NEW");
}

// Installed games are looked up again at each opening, not just once at start-up. The first badge
// check proves that alpha had a badge to lose.
TEST_F(OrvoCadeTest, InstallingWhileClosedHidesTheBadgeAtTheNextOpen) {
    Build();
    OpenSettled();
    EXPECT_TRUE(BadgeShown(Listed(0)));
    arcade->ButtonCallback(0);
    host.Step(kSettleFrames);
    platform().SetInstalled("com.orvo.alpha", true);
    OpenSettled();
    EXPECT_FALSE(BadgeShown(Listed(0)));
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Refresh!"));
}

// A title wins over the game's name, and a card without a title falls back to the name.
TEST_F(OrvoCadeTest, EveryCardShowsTheGamesName) {
    Build(R"({"GameList": [
        {"bundleId": "com.orvo.star", "gameName": "Star", "title": "Star Catcher", "tag": 0},
        {"bundleId": "com.orvo.alpha", "gameName": "Alpha", "title": "Alpha Run", "tag": 1},
        {"bundleId": "com.orvo.beta", "gameName": "Beta", "tag": 2}
    ]})");
    OpenSettled();
    EXPECT_EQ(arcade->FeaturedGame->m_NameText->text(), "Star Catcher");
    EXPECT_EQ(Listed(0).m_NameText->text(), "Alpha Run");
    EXPECT_EQ(Listed(1).m_NameText->text(), "Beta") << "no title: the game's name";
    // Checks the parents too, so a name set on a text inside a hidden object would not pass.
    EXPECT_TRUE(Listed(1).m_NameText->gameObject().activeInHierarchy());
}

// Entries minus one would give -1 here, so the total has to stop at 0. An empty list is still a
// valid one and the panel opens, unlike with a list that is refused.
TEST_F(OrvoCadeTest, AnEmptyListCountsNothingOfNothing) {
    Build(R"({"GameList": []})");
    OpenSettled();
    EXPECT_TRUE(arcade->PanelEnabled());
    EXPECT_EQ(arcade->Text_totalGamesDownload->text(), "0/0");
}

// Builds a valid list of entries com.orvo.g0, com.orvo.g1 and so on, all with tag 1. The comma
// goes before each entry but the first. The name is pasted in unescaped, so it must not contain
// quotes or backslashes.
std::string ListOf(size_t entries, const std::string& name = "Game") {
    std::string list = R"({"GameList": [)";
    for (size_t i = 0; i < entries; ++i) {
        list += (i ? "," : "") + std::string(R"({"bundleId": "com.orvo.g)") + std::to_string(i) +
                R"(", "gameName": ")" + name + R"(", "tag": 1})";
    }
    return list + "]}";
}

// Each list breaks one rule only. The text is a single byte too long, and the oversized file is
// padded with trailing spaces, which JSON allows, so nothing but its size can be the reason for
// refusing it.
TEST_F(OrvoCadeTest, AListPastItsLimitsKeepsThePanelClosedWithOneError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ListOf(platformservices::HouseAdCatalog::kMaxEntries + 1), "entries, more than 1000"},
        {ListOf(1, std::string(platformservices::HouseAdCatalog::kMaxTextBytes + 1, 'n')),
         "a text longer than 1024 bytes"},
        {ListOf(1) + std::string(platformservices::HouseAdCatalog::kMaxFileBytes, ' '),
         "bytes, more than 1048576"},
        {R"({"GameList": [], "storePageHost": "file:///etc"})", "storePageHost is not a web"},
    };
    for (const auto& [list, reason] : cases) {
        // A new host for each case, so no list or arcade carries over. The fixture's own host is
        // never built here and arcade stays null, which is why the panel is asked for through
        // Instance().
        engine::Host fresh{Headless()};
        fresh.resources().AddText("OrvoCade/GameData", list);
        scene::AddGameServices(fresh);
        BuildAuthoredScene(fresh);
        fresh.Step(2);
        // Cleared after the start-up frames, so the error counted below comes from opening the
        // panel.
        engine::LogCapture::Instance().Clear();
        GameScene::instance->GameButtonCallback(0);
        fresh.Step(kSettleFrames);
        EXPECT_FALSE(ZOrvoCade::Instance()->PanelEnabled()) << reason;
        std::vector<std::string> errors = engine::LogCapture::Instance().Peek();
        // Drops unrelated log lines and keeps those that say there is nothing to advertise. The
        // ASSERT on the count then guards errors[0].
        std::erase_if(errors, [](const std::string& line) {
            return line.find("nothing to advertise") == std::string::npos;
        });
        ASSERT_EQ(errors.size(), 1u) << reason;
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    }
}

// A store check only greys out a game that the store says is gone; the store is the maker's
// own catalogue unless the list names another.
struct StoreCase {
    const char* name;
    // 0 means that no answer is registered for the page, which stands for a store that cannot be
    // reached.
    int status;
    bool pressable;
    // Null leaves the list as it is, so the default store is asked.
    const char* storeHost = nullptr;
};

class OrvoCadeStoreTest : public OrvoCadeTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(OrvoCadeStoreTest, StoreAnswerDecidesWhetherTheGameStaysPressable) {
    const StoreCase& c = GetParam();
    // This local is the store's web address and hides the fixture's engine host for the rest of
    // the test. Build and OpenSettled are members and still use the engine host.
    const std::string host = c.storeHost ? c.storeHost : "https://apps.orvo.games";
    const std::string page = host + "/store/apps/details?id=com.orvo.alpha";
    if (c.status != 0) {
        platform().SetHttpAnswer(page, HttpResponse{.status = c.status, .body = {}, .error = {}});
    }
    std::string list = kGameList;
    if (c.storeHost) {
        // Position 1 is just after the opening brace, and the added comma joins the new key to
        // "GameList", so the list stays valid JSON.
        list.insert(1, std::string(R"("storePageHost": ")") + c.storeHost + "\",");
    }
    Build(list);
    OpenSettled();
    OrvoCadeBtn& alpha = Listed(0);
    // Pressable state, grey tint and badge must change together. Only the 404 cases grey the card;
    // a missing answer leaves it pressable with its NEW badge.
    EXPECT_EQ(alpha.m_ButtonComponent->interactable, c.pressable);
    EXPECT_EQ(alpha.m_ImageComponent->color() == engine::Color(0.5f, 0.5f, 0.5f, 1.f),
              !c.pressable);
    EXPECT_EQ(BadgeText(alpha), c.pressable ? "NEW" : "SOON");
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("response: " + std::to_string(c.status) +
                                                        "_" + page + "_0"));
    // The game that the list already marks as gone stays greyed whatever the store says.
    EXPECT_FALSE(Listed(3).m_ButtonComponent->interactable);
}

// The case name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, OrvoCadeStoreTest,
                         ::testing::Values(StoreCase{"NotFound", 404, false},
                                           StoreCase{"Found", 200, true},
                                           StoreCase{"NoAnswer", 0, true},
                                           StoreCase{"NotFoundOnTheListsStore", 404, false,
                                                     "https://store.example.net"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvoCadeTest, PressingAGameWhileSlidingInDoesNothing) {
    Build();
    GameScene::instance->GameButtonCallback(0);
    // Five frames are about 0.08 s, well inside the 0.35 s during which presses are ignored.
    host.Step(5);
    Listed(0).m_ButtonComponent->Click();
    host.Step(1);
    EXPECT_TRUE(platform().openedUrls().empty());
    EXPECT_TRUE(platform().launches().empty());
    EXPECT_TRUE(arcade->PanelEnabled());
}

// Both lists are compared whole, so a press that launches the game and also opens the store fails.
struct LaunchCase {
    const char* name;
    bool installed;
    std::vector<std::string> launches;
    std::vector<std::string> openedUrls;
};

class OrvoCadeLaunchTest : public OrvoCadeTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(OrvoCadeLaunchTest, PressLaunchesOrOpensTheStoreAndShowsTheHomeScreen) {
    const LaunchCase& c = GetParam();
    platform().SetInstalled("com.orvo.beta", c.installed);
    Build();
    OpenSettled();
    // Forgets what start-up and opening the panel recorded, so the lists below hold only what the
    // press caused.
    platform().ClearRecords();
    // Puts the home screen away first; otherwise the last two checks would pass without the press
    // doing anything.
    HomeShopScene::instance->m_isInHome = false;
    GameScene::instance->widgets().m_objectHomeShop->SetActive(false);
    Listed(1).m_ButtonComponent->Click();
    // No frame is stepped after the click: the launch, the closing and the return to the home
    // screen must all happen within the press itself.
    EXPECT_EQ(platform().launches(), c.launches);
    EXPECT_EQ(platform().openedUrls(), c.openedUrls);
    EXPECT_FALSE(arcade->PanelEnabled());
    EXPECT_TRUE(GameScene::instance->widgets().m_objectHomeShop->activeSelf());
    EXPECT_TRUE(HomeShopScene::instance->m_isInHome);
}

INSTANTIATE_TEST_SUITE_P(
    Games, OrvoCadeLaunchTest,
    ::testing::Values(LaunchCase{"Installed", true, {"com.orvo.beta"}, {}},
                      LaunchCase{"NotInstalled", false, {}, {"market://details?id=com.orvo.beta"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvoCadeTest, BrokenGameListKeepsThePanelClosed) {
    // The text stops inside the array, so the parse fails and there is no partial list to show.
    Build("{\"GameList\": [");
    GameScene::instance->GameButtonCallback(0);
    host.Step(kSettleFrames);
    EXPECT_FALSE(arcade->PanelEnabled());
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("the game list is not valid JSON"));
}

TEST_F(OrvoCadeTest, BackKeyClosesOnlyTheArcade) {
    Build();
    std::istringstream in;
    std::ostringstream out;
    // The driver works on the fixture's host, so its commands act on the scene that arcade points
    // into. Commands go straight to Execute, and a reply without "ok" counts as a failure.
    engine::Driver driver(host, in, out);
    ASSERT_TRUE(driver.Execute("click btn_arcade").value("ok", false));
    ASSERT_TRUE(driver.Execute("step " + std::to_string(kSettleFrames)).value("ok", false));
    ASSERT_TRUE(arcade->PanelEnabled());
    ASSERT_TRUE(driver.Execute("key escape").value("ok", false));
    // Long enough for the slide down to finish, so the exact resting height can be compared.
    driver.Execute("step 40");
    EXPECT_FALSE(arcade->PanelEnabled());
    EXPECT_FLOAT_EQ(arcade->GameRoot->transform().localPosition().y, -750.f);
    // The same key press must not also reach the game behind the panel and ask to quit.
    EXPECT_FALSE(host.quitRequested());
    EXPECT_TRUE(GameScene::instance->widgets().m_objectHomeShop->activeSelf());
}

}  // namespace
