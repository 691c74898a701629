/*
 * Exercises the rewards manager: its stored first-start date, the countdowns that make offers due,
 * the button that shows one offer, and the payment after a press. StartRewards() sets the clock,
 * builds the scene and gives the offers long first waits, so a test brings one forward by setting
 * its countdown to zero. From there an offer goes through ShowReward() or ShowRewardSuccess() to
 * the button and on to ActionButton(), which pays at once, after a video, or after the
 * application's focus changes. Preferences remember the update at which an offer was taken. Coins,
 * opened addresses, analytics events and the log are the evidence.
 */
#include "control/ControlFixture.h"

#include "app/ZGameMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/services/GameServices.h"
#include "services/AnalyticsSink.h"
#include "services/ZAnalytics.h"
#include "shop/RewardDate.h"
#include "shop/ZRewardsMgr.h"
#include "support/ChangeParts.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using control_test::ControlFixture;

// Records which leaderboards were opened.
class RecordingServices : public engine::GameServices {
public:
    // Success is reported inside the call, so no frame has to pass before the result is visible.
    void Authenticate(Done done) override { done(true); }
    void LoadAchievements(
        std::function<void(std::vector<engine::AchievementDescription>)> done) override {
        done({});
    }
    void ReportScore(int64_t /*score*/, const std::string& /*id*/, Done done) override {
        done(true);
    }
    void RaiseBest(int64_t /*best*/, const std::string& /*id*/, Done /*done*/) override {}
    void ReportProgress(const std::string& /*id*/, double /*percent*/, Done done) override {
        done(true);
    }
    void ShowLeaderboard(const std::string& id) override { opened.push_back(id); }
    void ShowAchievements() override {}

    std::vector<std::string> opened;
};

class EventLog : public AnalyticsSink {
public:
    // An event without text is kept as its bare name, such as SendRateUsComplete. One with text
    // becomes name, text and amount, such as "SendEarnCoinsEvent rewardFREECOINS 15", the amount
    // cut to a whole number.
    void Record(const AnalyticsEvent& event) override {
        std::string line(event.name);
        if (!event.text.empty()) {
            line += " " + std::string(event.text) + " " + std::to_string(int(event.amount));
        }
        lines.push_back(line);
    }
    // Matches a whole line across everything recorded since the fixture was made. An event with
    // text is not found by its name alone, and earlier events stay visible to later checks.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

// The last two arguments are the wait before the first showing and the wait after a showing, both
// in seconds. The fixed red and blue are what the blinking test compares against.
ZRewardData Offer(REWARD_TYPES type, const std::string& name, int coins, int first, int again) {
    ZRewardData data;
    data.types = type;
    data.displayName = name;
    data.baseColor = engine::Color(1.f, 0.f, 0.f, 1.f);
    data.highlightColor = engine::Color(0.f, 0.f, 1.f, 1.f);
    data.rewardValue = coins;
    data.timeInitial = first;
    data.timeReccuring = again;
    return data;
}

// The update number stored under an offer's key once it is taken; a higher current number can make
// the offer due again.
constexpr int kUpdate = 3;
const local_seconds kFirstStart = local_days(year(2026) / 12 / 25) + hours(10);

// The controller's fixture with a rewards manager whose offers all wait a long time; each
// test makes the offers it needs due. The clock stands at kFirstStart.
class ZRewardsMgrTest : public ControlFixture {
protected:
    // The analytics singleton outlives the fixture, and its sink is a member here. Detaching it in
    // the destructor body, before members are destroyed, avoids a dangling pointer.
    ~ZRewardsMgrTest() override { ZAnalytics::Instance()->SetSink(nullptr); }

    void StartRewards() {
        // Comes before everything else, because the first start stores whatever time the clock
        // shows.
        platform().SetLocalTime(kFirstStart);
        Build();
        ZGameMgr& mgr = *host.scene().FindObjectOfType<ZGameMgr>(true);
        mgr.UPDATE_NUMBER = kUpdate;
        mgr.RATEUS_URL_ANDROID = "https://store.example/rate";
        mgr.LIKEUS_URL_ANDROID = "https://social.example/like";
        mgr.FOLLOWUS_URL_ANDROID = "https://social.example/follow";
        mgr.SUBSCRIBE_URL_ANDROID = "https://video.example/subscribe";
        mgr.FOLLOWTWITCH_URL_ANDROID = "https://live.example/follow";
        mgr.MOREGAMES_URL_ANDROID = "https://store.example/maker";
        engine::GameObject& noInternet = host.scene().CreateObject("objectNoInternet");
        // Starts hidden, so finding it active later means that the code under test raised the
        // notice.
        noInternet.SetActive(false);
        engine::GameObject& watchVideo = host.scene().CreateObject("objectWatchVideo");
        support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) {
            widgets.m_objectNoInternet = &noInternet;
            widgets.m_objectWatchVideo = &watchVideo;
        });

        rewards = &host.scene().CreateObject("RewardsMgr").AddComponent<ZRewardsMgr>();
        rewards->m_rewardWatchVideo = Offer(REWARD_TYPES::WATCHVIDEO, "VIDEO", 50, kLong, kLong);
        // The recurring times from 30 to 80 differ on purpose: a countdown's value after a restart
        // tells which offer it came from.
        rewards->m_rewardRateUs = Offer(REWARD_TYPES::RATEUS, "RATE", 25, kLong, 30);
        rewards->m_rewardLikeUs = Offer(REWARD_TYPES::LIKEUS, "LIKE", 25, kLong, 40);
        rewards->m_rewardSubscribe = Offer(REWARD_TYPES::SUBSCRIBE, "SUB", 25, kLong, 50);
        rewards->m_rewardFollowTwitch = Offer(REWARD_TYPES::FOLLOW_TWITCH, "LIVE", 25, kLong, 60);
        rewards->m_rewardMoreGames = Offer(REWARD_TYPES::MOREGAMES, "MORE", 0, kLong, 70);
        rewards->m_rewardFollowUs = Offer(REWARD_TYPES::FOLLOWUS, "FOLLOW", 25, kLong, 80);
        rewards->m_rewardLeaderboard = Offer(REWARD_TYPES::LEADERBOARD, "BOARD", 0, kLong, kLong);
        rewards->m_rewardChangeMode = Offer(REWARD_TYPES::CHANGEMODE, "MODE", 0, kLong, kLong);
        rewards->m_rewardShop = Offer(REWARD_TYPES::SHOP, "SHOP", 0, kLong, kLong);
        rewards->m_rewardDaily = Offer(REWARD_TYPES::FREECOINS, "FREE", 10, kLong, kLong);
        rewards->m_objectButtons = &host.scene().CreateObject("objectButtons");
        rewards->m_objectButtons->SetActive(false);
        rewards->m_imageButton = &AddImage("imageButton");
        rewards->m_imageIcon = &AddImage("imageIcon");
        rewards->m_text = &AddText("text");
        rewards->m_textDisplay = &AddText("textDisplay");
        rewards->m_objectShop = &host.scene().CreateObject("objectShop");
        rewards->m_objectShop->SetActive(false);
        // Attached before the first step, so events from the manager's start are recorded as well.
        ZAnalytics::Instance()->SetSink(&events);
        host.Step();
        ASSERT_EQ(ZRewardsMgr::instance, rewards);
    }

    engine::platform::RecordingPlatform& platform() {
        // An unchecked cast: it holds as long as the host is created with the recording platform,
        // and a different platform would make it undefined.
        return static_cast<engine::platform::RecordingPlatform&>(host.platform());
    }

    // Shows `type` on the button as the results screen or the menu would.
    void ShowOnButton(REWARD_TYPES type) {
        // A pointer to member chosen by the switch, so the code below can work on whichever
        // countdown belongs to the offer.
        float ZRewardsMgr::*countdown = nullptr;
        switch (type) {
            case REWARD_TYPES::WATCHVIDEO:
                countdown = &ZRewardsMgr::m_currentIncentifiedAdsTime;
                break;
            case REWARD_TYPES::RATEUS:
                countdown = &ZRewardsMgr::m_currentRateUsTime;
                break;
            case REWARD_TYPES::LIKEUS:
                countdown = &ZRewardsMgr::m_currentLikeUsTime;
                break;
            case REWARD_TYPES::SUBSCRIBE:
                countdown = &ZRewardsMgr::m_currentSubscribeTime;
                break;
            case REWARD_TYPES::FOLLOW_TWITCH:
                countdown = &ZRewardsMgr::m_currentFollowTwitchTime;
                break;
            case REWARD_TYPES::MOREGAMES:
                countdown = &ZRewardsMgr::m_currentMoreGamesTime;
                break;
            case REWARD_TYPES::FOLLOWUS:
                countdown = &ZRewardsMgr::m_currentFollowUsTime;
                break;
            case REWARD_TYPES::FREECOINS:
                countdown = &ZRewardsMgr::m_currentFreeCoinsTime;
                break;
            case REWARD_TYPES::LEADERBOARD:
                countdown = &ZRewardsMgr::m_currentLeaderboardTime;
                break;
            default:
                // Returns from the helper, so the null pointer is not used below. The shop and
                // change-mode offers end up here, since they have no case.
                FAIL() << "not an offer of the results screen or the menu";
        }
        // Makes this offer due. It wins because the others are still waiting; a test that has made
        // an earlier one due as well would trip the type check at the end.
        rewards->*countdown = 0.f;
        // The leaderboard belongs to the menu's ShowReward(), the others to ShowRewardSuccess().
        // The assertions in this helper stop the helper, not the calling test.
        if (type == REWARD_TYPES::LEADERBOARD) {
            rewards->ShowReward();
        } else {
            ASSERT_TRUE(rewards->WillShowRewardSuccess());
            rewards->ShowRewardSuccess();
        }
        ASSERT_EQ(rewards->m_currentRewardType, type);
        ASSERT_TRUE(rewards->m_objectButtons->activeSelf());
    }

    // In seconds, close to three hours, far beyond the time these tests step through, so an offer
    // with this wait doesn't come due by itself.
    static constexpr int kLong = 10000;
    EventLog events;
    ZRewardsMgr* rewards = nullptr;
};

// The refused strings cover a missing time, a day that February lacks, hour 24, other separators,
// a trailing space, another field order and a letter among the digits. Parsing has to consume the
// whole text and check the calendar.
TEST(RewardDate, WritesOneFixedFormAndReadsOnlyThatForm) {
    const local_seconds time = local_days(year(2027) / 2 / 3) + hours(4) + minutes(5) + seconds(6);
    EXPECT_EQ(RewardDate::Format(time), "2027-02-03 04:05:06");
    EXPECT_EQ(RewardDate::Parse("2027-02-03 04:05:06"), time);
    for (const char* bad :
         {"", "2027-02-03", "2027-02-30 04:05:06", "2027-02-03 24:00:00", "2027/02/03 04:05:06",
          "2027-02-03 04:05:06 ", "12/25/2026 10:00:00", "2027-0a-03 04:05:06"}) {
        EXPECT_FALSE(RewardDate::Parse(bad)) << bad;
    }
}

// Free coins go up to the next multiple of 5 with at least 10, so 11 gives 15 and 5 gives 10.
// Video coins go up to the next multiple of 10 with at least 50, so 51 gives 60 and 40 gives 50.
// Exact multiples stay as they are.
TEST(RewardCoins, DrawsRoundUpToTheNextStep) {
    struct Case {
        int draw;
        int freeCoins;
    };
    for (const Case c : {Case{5, 10}, Case{10, 10}, Case{11, 15}, Case{15, 15}, Case{16, 20},
                         Case{20, 20}, Case{21, 25}, Case{24, 25}}) {
        EXPECT_EQ(ZRewardsMgr::FreeCoinsFor(c.draw), c.freeCoins) << c.draw;
    }
    for (const Case c : {Case{40, 50}, Case{50, 50}, Case{51, 60}, Case{70, 70}, Case{71, 80},
                         Case{90, 90}, Case{91, 100}, Case{99, 100}}) {
        EXPECT_EQ(ZRewardsMgr::WatchVideoCoinsFor(c.draw), c.freeCoins) << c.draw;
    }
}

TEST_F(ZRewardsMgrTest, AFirstStartCreatesTheKeysAndStoresTheClocksTime) {
    StartRewards();
    engine::Prefs& prefs = host.prefs();
    // Existence is checked apart from the value, because reading a missing integer key could also
    // give 0.
    for (const char* key : {"rewardsShare", "rewardLikeUs", "rewardFollowUs", "rewardMoreGames",
                            "rewardRateUs", "rewardSubscribe", "rewardFollowTwitch"}) {
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key), 0) << key;
    }
    EXPECT_EQ(prefs.GetInt("updateVersion3"), 1);
    EXPECT_EQ(prefs.GetString("rewardDaily"), "2026-12-25 10:00:00");
    EXPECT_EQ(rewards->m_loadedDate, kFirstStart);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("LoadedTime: 2026-12-25 10:00:00"));
}

// Without the marker the start sets the rate-us and more-games keys back to 0 and leaves like-us
// alone. With it, the stored 2 survives in all three.
TEST_F(ZRewardsMgrTest, TheOneTimeResetClearsRateAndMoreGamesOnlyWithoutItsMarker) {
    // The order matters: the first pass leaves the marker in the store, and the second relies on
    // finding it there.
    for (const bool marked : {false, true}) {
        engine::Prefs& prefs = host.prefs();
        prefs.SetInt("rewardRateUs", 2);
        prefs.SetInt("rewardMoreGames", 2);
        prefs.SetInt("rewardLikeUs", 2);
        if (!marked) {
            prefs.DeleteKey("updateVersion3");
        }
        ZRewardsMgr mgr;
        engine::GameObject& object = host.scene().CreateObject("Rewards");
        object.AddComponent<ZRewardsMgr>(mgr);
        host.Step();
        EXPECT_EQ(prefs.GetInt("rewardRateUs"), marked ? 2 : 0) << marked;
        EXPECT_EQ(prefs.GetInt("rewardMoreGames"), marked ? 2 : 0) << marked;
        EXPECT_EQ(prefs.GetInt("rewardLikeUs"), 2) << marked;
        EXPECT_EQ(prefs.GetInt("updateVersion3"), 1);
        // The manager is removed and a frame stepped, so the next pass starts a new one instead of
        // having two in the scene.
        host.scene().Destroy(object);
        host.Step();
    }
}

struct StoredFirstStartCase {
    const char* stored;
    // The warning's reason; empty when the stored date is kept.
    const char* refused;
    friend void PrintTo(const StoredFirstStartCase& c, std::ostream* os) { *os << c.stored; }
};

class ZRewardsMgrFirstStartTest : public ZRewardsMgrTest,
                                  public ::testing::WithParamInterface<StoredFirstStartCase> {};

TEST_P(ZRewardsMgrFirstStartTest, AStoredFirstStartTheClockCannotHaveReadIsReplacedWithNow) {
    const StoredFirstStartCase& c = GetParam();
    SCOPED_TRACE(c.stored);
    // Earlier starts may have logged the same warning, and this test counts exactly how many its
    // own start writes.
    engine::LogCapture::Instance().Clear();
    host.prefs().SetString("rewardDaily", c.stored);
    StartRewards();
    // An accepted date must survive unchanged; a refused one becomes the clock's time in the fixed
    // form.
    const std::string kept = std::string(c.refused).empty() ? c.stored : "2026-12-25 10:00:00";
    EXPECT_EQ(host.prefs().GetString("rewardDaily"), kept);
    const auto lines = engine::LogCapture::Instance().Peek();
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("ZRewardsMgr: stored first start");
    });
    EXPECT_EQ(warnings, std::string(c.refused).empty() ? 0 : 1);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(c.refused));
}

// Both limits are inclusive. One second before 1970 is refused while the epoch is kept, and
// exactly 24 hours ahead of the clock is kept while one second more is refused. Cases are named by
// index because the dates contain characters that test names don't allow.
INSTANTIATE_TEST_SUITE_P(
    Dates, ZRewardsMgrFirstStartTest,
    ::testing::Values(StoredFirstStartCase{"12/25/2026 10:00:00 AM", "is not a date"},
                      StoredFirstStartCase{"0001-01-01 00:00:00", "before 1970 or after today"},
                      StoredFirstStartCase{"1969-12-31 23:59:59", "before 1970 or after today"},
                      StoredFirstStartCase{"9999-12-31 23:59:59", "before 1970 or after today"},
                      StoredFirstStartCase{"2026-12-26 10:00:01", "before 1970 or after today"},
                      // The day of slack for a clock set back, and the epoch itself.
                      StoredFirstStartCase{"2026-12-26 10:00:00", ""},
                      StoredFirstStartCase{"1970-01-01 00:00:00", ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ZRewardsMgrTest, TheTimeDifferenceIsTheMinutesPartOfTheTimeToADayAfterTheFirstStart) {
    StartRewards();
    platform().AdvanceLocalTime(hours(2) + minutes(15));
    // From 2 h 15 min after the first start, 21 h 45 min remain to the full day, and the result is
    // just the 45. The hours are dropped, so it is not the total of minutes left.
    EXPECT_EQ(rewards->GetTimeDifference(), 45);
    EXPECT_EQ(rewards->m_currentDate, kFirstStart + hours(2) + minutes(15));
    // The S key asks for it too.
    platform().AdvanceLocalTime(minutes(20));
    // The queued key is handled during the step; the date is refreshed to 2 h 35 min, the sum of
    // both advances.
    host.input().QueueKeyDown("s");
    host.Step();
    EXPECT_EQ(rewards->m_currentDate, kFirstStart + hours(2) + minutes(35));
}

TEST_F(ZRewardsMgrTest, FallingCountdownsComeDueAndComeBackAfterTheirRecurringTime) {
    StartRewards();
    // Changed after the start and still effective, because the recurring time is read when the
    // offer is shown.
    rewards->m_rewardWatchVideo.timeReccuring = 3;
    rewards->m_currentIncentifiedAdsTime = 2.f;
    // The wait of 2 s is sampled at 1.9 and 2.1 s. Showing the offer restarts it at 3 s, so it is
    // not due straight away but is again after 3.05 s.
    StepSeconds(1.9f);
    EXPECT_FALSE(rewards->WillShowRewardSuccess());
    StepSeconds(0.2f);
    ASSERT_TRUE(rewards->WillShowRewardSuccess());
    rewards->ShowRewardSuccess();
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::WATCHVIDEO);
    EXPECT_FALSE(rewards->WillShowRewardSuccess());
    StepSeconds(3.05f);
    EXPECT_TRUE(rewards->WillShowRewardSuccess());
}

TEST_F(ZRewardsMgrTest, FreeCoinsAndChangeModeDoNotCountDownAndComeOnceWithAFirstWaitOfZero) {
    StartRewards();
    rewards->m_rewardDaily.timeReccuring = 1;
    rewards->m_currentFreeCoinsTime = 0.f;
    // A value above zero that must come out unchanged after ten seconds, which proves that this
    // countdown isn't running.
    rewards->m_currentChangeModeTime = 5.f;
    rewards->ShowRewardSuccess();
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::FREECOINS);
    // Ten times the recurring time of 1 s passes, yet free coins don't return: showing them
    // restarts the value, but nothing counts it down.
    StepSeconds(10.f);
    EXPECT_FALSE(rewards->WillShowRewardSuccess());
    EXPECT_FALSE(rewards->WillShowReward());
    EXPECT_FLOAT_EQ(rewards->m_currentChangeModeTime, 5.f);
}

TEST_F(ZRewardsMgrTest, TheFirstDueSocialOfferWinsAndRestartsTheOthersWithoutTheExtraWait) {
    StartRewards();
    // Two offers are due together, and rate-us wins because it is checked first. It restarts at 30
    // + 120 = 150 s, while the like and follow-live offers restart at their plain 40 and 60 s.
    rewards->m_currentRateUsTime = 0.f;
    rewards->m_currentLikeUsTime = 0.f;
    rewards->ShowRewardSuccess();
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::RATEUS);
    EXPECT_EQ(rewards->m_text->text(), "EARN +25");
    EXPECT_EQ(rewards->m_textDisplay->text(), "RATE");
    EXPECT_FLOAT_EQ(rewards->m_currentRateUsTime, 30.f + 120.f);
    EXPECT_FLOAT_EQ(rewards->m_currentLikeUsTime, 40.f);
    EXPECT_FLOAT_EQ(rewards->m_currentFollowTwitchTime, 60.f);

    // More games leaves the follow-twitch countdown running.
    rewards->m_currentMoreGamesTime = 0.f;
    // A value unlike any recurring time, so a restart of this countdown would show. More games
    // itself restarts at 70 + 120 = 190 s.
    rewards->m_currentFollowTwitchTime = 7.f;
    rewards->ShowRewardSuccess();
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::MOREGAMES);
    EXPECT_FLOAT_EQ(rewards->m_currentMoreGamesTime, 70.f + 120.f);
    EXPECT_FLOAT_EQ(rewards->m_currentFollowTwitchTime, 7.f);
    // An offer that pays nothing shows its name on the value line.
    EXPECT_EQ(rewards->m_text->text(), "MORE");
    EXPECT_EQ(rewards->m_textDisplay->text(), "ITS AWESOME");
}

// The press hides the button, opens the address and sets the interrupt flags. Losing focus then
// records the update number and the event, and the coins follow about half a second later.
TEST_F(ZRewardsMgrTest, OutOfAppOffersPayOnTheNextFocusChangeAndAreRememberedByUpdate) {
    struct Case {
        REWARD_TYPES type;
        const char* key;
        const char* url;
        const char* event;
    };
    StartRewards();
    for (const Case& c : {
             Case{REWARD_TYPES::RATEUS, "rewardRateUs", "https://store.example/rate",
                  "SendRateUsComplete"},
             Case{REWARD_TYPES::LIKEUS, "rewardLikeUs", "https://social.example/like",
                  "SendLikeUsComplete"},
             Case{REWARD_TYPES::SUBSCRIBE, "rewardSubscribe", "https://video.example/subscribe",
                  "SendSubscribeComplete"},
             Case{REWARD_TYPES::FOLLOW_TWITCH, "rewardFollowTwitch", "https://live.example/follow",
                  "SendFollowTwitchComplete"},
             Case{REWARD_TYPES::FOLLOWUS, "rewardFollowUs", "https://social.example/follow",
                  "SendFollowUsComplete"},
         }) {
        SCOPED_TRACE(c.key);
        // Rounds don't disturb one another: each steps 2.55 s, so five take under 13 s, less than
        // the shortest restart of 30 s.
        ShowOnButton(c.type);
        platform().ClearRecords();
        // Taken anew in each round, since the earlier rounds have already paid 25 each.
        const int coins = game->GetCurrentCoins();
        rewards->ActionButton();
        EXPECT_FALSE(rewards->m_objectButtons->activeSelf());
        EXPECT_EQ(platform().openedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(rewards->m_startInterrupt);
        EXPECT_TRUE(ZGameMgr::instance->m_startInterrupt);
        StepSeconds(1.f);
        EXPECT_EQ(game->GetCurrentCoins(), coins) << "nothing is paid before the focus changes";

        // Losing focus is enough to count as the visit; the return to the application below must
        // not pay a second time.
        host.SetApplicationFocus(false);
        EXPECT_FALSE(rewards->m_startInterrupt);
        EXPECT_EQ(host.prefs().GetInt(c.key), kUpdate);
        EXPECT_TRUE(events.Has(c.event));
        // Sampled at 0.45 and 0.55 s after the focus change, which brackets the delay of the
        // payment.
        StepSeconds(0.45f);
        EXPECT_EQ(game->GetCurrentCoins(), coins);
        StepSeconds(0.1f);
        EXPECT_EQ(game->GetCurrentCoins(), coins + 25);
        host.SetApplicationFocus(true);
        StepSeconds(1.f);
        EXPECT_EQ(game->GetCurrentCoins(), coins + 25) << "paid once";
        // This flag stays set on the game manager, so it is cleared by hand; otherwise the next
        // round's check could pass on a leftover value.
        ZGameMgr::instance->m_startInterrupt = false;
    }
    // Taken at this update: none is due again, until an update brings rate-us back.
    for (float ZRewardsMgr::*countdown :
         {&ZRewardsMgr::m_currentRateUsTime, &ZRewardsMgr::m_currentLikeUsTime,
          &ZRewardsMgr::m_currentSubscribeTime, &ZRewardsMgr::m_currentFollowTwitchTime,
          &ZRewardsMgr::m_currentFollowUsTime}) {
        // With the countdowns at zero, the stored update number is the one thing holding these
        // offers back.
        rewards->*countdown = 0.f;
    }
    EXPECT_FALSE(rewards->WillShowRewardSuccess());
    // The stored 3 is now below the current 4, so the taken offers are due again and rate-us comes
    // first in the order.
    ZGameMgr::instance->UPDATE_NUMBER = kUpdate + 1;
    rewards->ShowRewardSuccess();
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::RATEUS);
}

TEST_F(ZRewardsMgrTest, OfflineAnOutOfAppOfferIsRecordedButPaysNothing) {
    StartRewards();
    ShowOnButton(REWARD_TYPES::LIKEUS);
    // Set after the offer is on the button, so the connection is judged at or after the press. The
    // offer is still marked as taken and the notice appears, but the half-second payment doesn't
    // come.
    ZGameMgr::instance->isOnline = false;
    const int coins = game->GetCurrentCoins();
    rewards->ActionButton();
    host.SetApplicationFocus(false);
    StepSeconds(1.f);
    EXPECT_EQ(game->GetCurrentCoins(), coins);
    EXPECT_TRUE(game->widgets().m_objectNoInternet->activeSelf());
    EXPECT_EQ(host.prefs().GetInt("rewardLikeUs"), kUpdate);
}

TEST_F(ZRewardsMgrTest, FreeCoinsPayTheDrawnValueAtOnce) {
    StartRewards();
    ShowOnButton(REWARD_TYPES::FREECOINS);
    // The value is drawn when the offer is shown and kept until the press, so the text, the coins
    // and the event must agree on it.
    const int value = rewards->m_currentRewardValue;
    EXPECT_TRUE(value == 10 || value == 15 || value == 20 || value == 25) << value;
    EXPECT_EQ(rewards->m_text->text(), "EARN +" + std::to_string(value));
    const int coins = game->GetCurrentCoins();
    // Cleared first so that the check after the press shows ActionButton() setting it again.
    game->SetInGame(false);
    rewards->ActionButton();
    EXPECT_EQ(game->GetCurrentCoins(), coins + value);
    EXPECT_TRUE(game->IsInGame());
    EXPECT_TRUE(events.Has("SendEarnCoinsEvent rewardFREECOINS " + std::to_string(value)));
}

TEST_F(ZRewardsMgrTest, OnlyAFinishedRewardedVideoPaysAndAMissingOneShowsTheNotice) {
    StartRewards();
    // Finished has to come last: the event log is not emptied between rounds, so an earlier
    // SendEarnComplete would still be found in the rounds that expect none.
    for (const engine::ShowResult result :
         {engine::ShowResult::Skipped, engine::ShowResult::Failed, engine::ShowResult::Finished}) {
        ShowOnButton(REWARD_TYPES::WATCHVIDEO);
        const int value = rewards->m_currentRewardValue;
        const int coins = game->GetCurrentCoins();
        rewards->ActionButton();
        ASSERT_TRUE(ads.pendingRewarded);
        // The test plays the part of the ad service and reports how the video ended. The 0.6 s
        // that follow cover the delay before coins are added.
        ads.pendingRewarded(result);
        StepSeconds(0.6f);
        const bool paid = result == engine::ShowResult::Finished;
        EXPECT_EQ(game->GetCurrentCoins(), coins + (paid ? value : 0));
        EXPECT_EQ(events.Has("SendEarnComplete"), paid);
    }
    ads.videoReady = false;
    ShowOnButton(REWARD_TYPES::WATCHVIDEO);
    // Clears the callback left by the last round, so a non-empty one after the press could only
    // come from a new request.
    ads.pendingRewarded = nullptr;
    rewards->ActionButton();
    EXPECT_FALSE(ads.pendingRewarded);
    EXPECT_TRUE(game->widgets().m_objectNoInternet->activeSelf());
}

TEST_F(ZRewardsMgrTest, TheMenuOffersTheLeaderboardOnlineAndTheNoticeOffline) {
    // Added before the scene starts, so the leaderboard request reaches this recorder.
    RecordingServices& services = host.AddSystem(std::make_unique<RecordingServices>());
    StartRewards();
    ShowOnButton(REWARD_TYPES::LEADERBOARD);
    rewards->ActionButton();
    EXPECT_EQ(services.opened, std::vector<std::string>{control_test::kLeaderboardId});

    ZGameMgr::instance->isOnline = false;
    ShowOnButton(REWARD_TYPES::LEADERBOARD);
    rewards->ActionButton();
    // The count stays at one from the online press, so the offline press opened no board and
    // raised the notice instead.
    EXPECT_EQ(services.opened.size(), 1u);
    EXPECT_TRUE(game->widgets().m_objectNoInternet->activeSelf());
}

TEST_F(ZRewardsMgrTest, TheSkinOfferWaitsForItsCountdownAndThenOpensTheShopPanel) {
    StartRewards();
    rewards->m_rewardShop.timeReccuring = 45;
    rewards->m_currentShopTime = 1.f;
    rewards->ShowShopButton(false);
    EXPECT_NE(rewards->m_currentRewardType, REWARD_TYPES::SHOP);
    EXPECT_FLOAT_EQ(rewards->m_currentShopTime, 1.f);
    // No time passes between the two calls, so the argument alone makes the difference: with false
    // the remaining second holds the offer back, with true it is shown at once. The countdown then
    // restarts at the plain 45 s, without the extra 120 of the social offers.
    rewards->ShowShopButton(true);
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::SHOP);
    EXPECT_FLOAT_EQ(rewards->m_currentShopTime, 45.f);
    rewards->ActionButton();
    EXPECT_TRUE(rewards->m_objectShop->activeSelf());
    EXPECT_TRUE(events.Has("SendShopComplete"));
}

TEST_F(ZRewardsMgrTest, TheButtonBlinksBetweenItsTwoColoursEveryHalfSecond) {
    StartRewards();
    ShowOnButton(REWARD_TYPES::RATEUS);
    const engine::Color base(1.f, 0.f, 0.f, 1.f);
    const engine::Color highlight(0.f, 0.f, 1.f, 1.f);
    // Checked in the middle of each half second.
    StepSeconds(0.25f);
    EXPECT_EQ(rewards->m_imageButton->color(), base);
    StepSeconds(0.5f);
    EXPECT_EQ(rewards->m_imageButton->color(), highlight);
    StepSeconds(0.5f);
    EXPECT_EQ(rewards->m_imageButton->color(), base);
    rewards->ActionButton();
    StepSeconds(0.5f);
    EXPECT_EQ(rewards->m_imageButton->color(), base) << "a hidden button does not blink";
}

TEST_F(ZRewardsMgrTest, TheResultsStepShowsTheOfferAndTheContinueOnlyWhileAVideoIsLoaded) {
    host.prefs().SetInt(control_test::kSaveName, 0);
    StartRewards();
    // Makes free coins the due offer, so the type shown after Die() is known in advance.
    rewards->m_currentFreeCoinsTime = 0.f;
    game->Die();
    EXPECT_TRUE(rewards->m_objectButtons->activeSelf());
    EXPECT_EQ(rewards->m_currentRewardType, REWARD_TYPES::FREECOINS);
    EXPECT_FALSE(game->IsInGame());
    EXPECT_TRUE(game->widgets().m_objectWatchVideo->activeSelf());

    // The second Die() runs with the continue object still active from the first, so it also
    // checks that the object is turned off and not merely left hidden.
    ads.videoReady = false;
    game->Die();
    EXPECT_FALSE(game->widgets().m_objectWatchVideo->activeSelf());
}

}  // namespace
