/*
 * Exercises the local achievements and leaderboards through a real engine host that keeps its data
 * in a temporary folder. A test starts a run, makes its requests, flushes the save worker and then
 * steps a frame, in that order, before it looks at what the callbacks delivered. Stored results
 * are read back through the service's store, in one test after a second run has opened the same
 * folder. The screen tests look at the rows of the open panel and send presses through the host's
 * input, with a play area in the scene to show which presses get past the panel.
 */
#include "platformservices/LocalGameServices.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SaveWorker.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platformservices/GameServicesScreen.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platformservices::GameServicesScreen;
using platformservices::LocalGameServices;
namespace fs = std::filesystem;

// The achievements screen lists its rows in this order, so the row indexes used below depend on
// it: row 1 is ach_onetry and row 3 is ach_level500. The tests also use a board called lb_classic
// that is deliberately absent here, to show that a score is kept for a board the game doesn't
// list.
const LocalGameServices::Config kGame{
    .achievements = {{"ach_collector", "Skin Collector"},
                     {"ach_onetry", "One-Try Streak"},
                     {"ach_level100", "Level 100"},
                     {"ach_level500", "Level 500"},
                     {"ach_level1000", "Level 1000"},
                     {"ach_level2500", "Level 2500"}},
    .leaderboards = {{"lb_jump", "Jump"}},
};

class LocalGameServicesTest : public ::testing::Test {
protected:
    // The log capture outlives a single test, so lines left by an earlier one have to go before a
    // test counts or searches them.
    void SetUp() override {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
    }
    // Ends the run while the folder still exists; the folder itself goes later, when the fixture's
    // members are destroyed.
    void TearDown() override { host.reset(); }

    // A run of the game on the test's data folder, its player named `player` by the game
    // (nothing names one when it is empty).
    LocalGameServices& Start(const std::string& player = "ada") {
        // The old run must end before the new one opens the same folder. Assigning the new host
        // alone would build it first and destroy the old one afterwards, leaving two hosts on one
        // folder for a moment.
        host.reset();
        engine::HostConfig config;
        config.dataDir = dir;
        config.platform = std::make_unique<engine::platform::RecordingPlatform>(dir);
        host = std::make_unique<engine::Host>(std::move(config));
        // The host owns the service, so the returned reference lasts until the next Start or
        // TearDown.
        auto& services = host->AddSystem(std::make_unique<LocalGameServices>(*host, kGame));
        if (!player.empty()) {
            services.SetPlayerName(player);
        }
        return services;
    }

    // A press and release at a point of the screen (canvas units, y down), a frame each.
    void TapScreen(engine::Vec2 at) {
        using Type = engine::Input::PointerEvent::Type;
        host->input().QueuePointer(Type::Down, at);
        host->Step();
        host->input().QueuePointer(Type::Up, at);
        host->Step();
    }
    // The widget needs a RectTransform. Its rect counts y upwards, while the pointer counts y
    // downwards, so the centre goes through ToScreen before it is pressed.
    void Tap(const engine::GameObject& widget) {
        const auto* rect = widget.GetComponent<engine::ui::RectTransform>();
        TapScreen(engine::ui::Canvas::ToScreen(rect->canvasRect().center()));
    }

    // Folds text, order and highlight into one list that a single comparison can check: a lit row
    // with the text 57 becomes "57 *", an unlit one stays "57".
    static std::vector<std::string> Labels(const GameServicesScreen& screen) {
        std::vector<std::string> labels;
        for (const auto& row : screen.rows()) {
            labels.push_back(row.label->text() + (row.lit ? " *" : ""));
        }
        return labels;
    }

    // The host starts without a data folder and makes it.
    support::TestFolder folder{"tumbleroost-gs", support::TestFolder::Start::Missing};
    // Initialised from the folder, so it has to be declared after it.
    const fs::path dir = folder.path();
    std::unique_ptr<engine::Host> host;
};

// The name handed to Start, and the name the service is then expected to report; they differ when
// the first is empty.
struct PlayerCase {
    const char* named;
    const char* player;
};

class LocalGameServicesPlayerTest : public LocalGameServicesTest,
                                    public ::testing::WithParamInterface<PlayerCase> {};

// Makes six requests in one go and expects six answers in the order of the requests, with the two
// refused ones in their places among the others.
TEST_P(LocalGameServicesPlayerTest, EveryResultArrivesOnALaterFrame) {
    LocalGameServices& services = Start(GetParam().named);
    std::vector<std::string> results;
    // The label is captured by value because the callback runs after this lambda has returned and
    // its parameter is gone. The results list is captured by reference and outlives the frame that
    // fills it.
    const auto note = [&](std::string what) {
        return [&results, what](bool ok) { results.push_back(what + (ok ? " ok" : " failed")); };
    };
    services.Authenticate(note("signed in"));
    services.ReportScore(57, "lb_jump", note("score"));
    services.ReportScore(57, "", note("no board"));
    services.ReportProgress("ach_collector", 100.0, note("unlock"));
    services.ReportProgress("ach_unknown", 100.0, note("unknown"));
    services.LoadAchievements([&](std::vector<engine::AchievementDescription> found) {
        results.push_back("loaded " + std::to_string(found.size()));
    });
    // Refusals wait as well: the score without a board and the unknown achievement must not answer
    // from inside the call.
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(services.authenticated());

    // With the queued work flushed first, one frame has to be enough for the six answers. Without
    // the flush, the outcome would hang on how fast the worker runs.
    host->saveWorker().Flush();
    host->Step();
    EXPECT_EQ(results, (std::vector<std::string>{"signed in ok", "score ok", "no board failed",
                                                 "unlock ok", "unknown failed", "loaded 6"}));
    EXPECT_TRUE(services.authenticated());
    EXPECT_EQ(services.playerName(), GetParam().player);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(std::string("GameServices: signed in as ") +
                                                        GetParam().player));
    // A refused report must leave no trace in the store, besides answering with a failure.
    EXPECT_FALSE(services.store().FindAchievement("ach_unknown"));
}

// Test names are built from the expected player, because the other field is empty in the second
// case and GoogleTest needs a name that isn't.
INSTANTIATE_TEST_SUITE_P(Users, LocalGameServicesPlayerTest,
                         ::testing::Values(PlayerCase{"ada", "ada"}, PlayerCase{"", "Player"}),
                         [](const auto& info) { return std::string(info.param.player); });

// The scores go in as 57, 40, 80, so the best is also the latest while the history is in neither
// rising nor falling order. That lets the checks tell order of arrival from order of size.
TEST_F(LocalGameServicesTest, NewBestScoresAndUnlocksSurviveARestart) {
    LocalGameServices& first = Start();
    for (const int score : {57, 40, 80}) {
        first.ReportScore(score, "lb_jump", nullptr);
    }
    first.ReportScore(3, "lb_classic", nullptr);
    first.ReportProgress("ach_level100", 100.0, nullptr);
    // Has the writes finished before the file is looked for and before the next run opens the
    // folder.
    host->saveWorker().Flush();
    EXPECT_TRUE(fs::exists(dir / "gameservices.db"));

    // This destroys the first host, so the reference `first` must not be used from here on.
    LocalGameServices& second = Start();
    EXPECT_EQ(second.store().file(), dir / "gameservices.db");
    // Stops the test when there is no best score, since the next line dereferences it.
    ASSERT_TRUE(second.store().Best("lb_jump"));
    EXPECT_EQ(second.store().Best("lb_jump")->score, 80);
    std::vector<int64_t> history;
    for (const auto& entry : second.store().History("lb_jump", 10)) {
        history.push_back(entry.score);
    }
    // Newest first: 80 was reported last and 57 first. Sorting by score would have given 80, 57,
    // 40.
    EXPECT_EQ(history, (std::vector<int64_t>{80, 40, 57}));
    EXPECT_EQ(second.store().Best("lb_classic")->score, 3);

    std::vector<std::string> unlocked;
    // The answer covers locked achievements too, so the callback filters on the flag. It writes
    // into a local list, which is why the flush and the frame come before the function ends.
    second.LoadAchievements([&](std::vector<engine::AchievementDescription> found) {
        for (const auto& achievement : found) {
            if (achievement.unlocked) {
                unlocked.push_back(achievement.id);
            }
        }
    });
    host->saveWorker().Flush();
    host->Step();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ach_level100"}));
}

// A repeated unlock is still a success for the caller, but it adds neither a second stored entry
// nor a second log line.
TEST_F(LocalGameServicesTest, AnAchievementUnlockedTwiceIsRecordedOnce) {
    LocalGameServices& services = Start();
    std::vector<bool> results;
    // Each round is flushed and delivered before the next starts, so the second report meets an
    // achievement that is already stored instead of one still waiting in the queue.
    for (int i = 0; i < 2; ++i) {
        services.ReportProgress("ach_collector", 100.0, [&](bool ok) { results.push_back(ok); });
        host->saveWorker().Flush();
        host->Step();
    }
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    const auto achievements = services.store().Achievements();
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].id, "ach_collector");
    const auto lines = engine::LogCapture::Instance().Peek();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "GameServices: achievement 'ach_collector' unlocked"),
              1);
}

TEST_F(LocalGameServicesTest, LeaderboardScreenShowsTheBestTakesEveryPressAndClosesWithItsButton) {
    LocalGameServices& services = Start();
    int playTaps = 0;
    // Stands for the game beneath the panel: the counter goes up when a press gets through to it.
    host->scene()
        .CreateObject("PlayArea")
        .AddComponent<engine::ui::PlayArea>()
        .onPointerDown.AddListener([&] { ++playTaps; });
    services.ReportScore(57, "lb_jump", nullptr);
    services.ReportScore(30, "lb_jump", nullptr);

    // Nothing is flushed or stepped between the reports and this call, so the list has to include
    // scores that were reported in the same frame.
    services.ShowLeaderboard("lb_jump");
    const GameServicesScreen* screen = services.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleText().text(), "Jump");
    EXPECT_EQ(screen->subtitleText().text(), "ada");
    EXPECT_EQ(screen->headlineText().text(), "57");
    // The latest score comes first and the best one is lit, so 30 stands above the lit 57.
    EXPECT_EQ(Labels(*screen), (std::vector<std::string>{"30", "57 *"}));

    TapScreen({360.f, 1260.f});  // the backdrop, under the list
    TapScreen({360.f, 90.f});    // the title, a label that takes no press itself
    EXPECT_EQ(playTaps, 0);
    EXPECT_NE(services.screen(), nullptr);

    const engine::GameObject* close = host->scene().Find("btn_gs_close");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_EQ(services.screen(), nullptr);
    EXPECT_EQ(host->scene().Find("GameServicesScreen", false), nullptr);
    // With the panel closed a press does reach the play area. This also proves that the listener
    // works, without which the zero above would mean nothing.
    TapScreen({360.f, 640.f});
    EXPECT_EQ(playTaps, 1);
}

TEST_F(LocalGameServicesTest, AchievementsScreenListsTheGamesAchievementsWithTheirState) {
    LocalGameServices& services = Start();
    services.ReportProgress("ach_onetry", 100.0, nullptr);
    // Partial progress: it shows as a percentage in its row and doesn't count towards the
    // headline, which stays at 1 of 6.
    services.ReportProgress("ach_level500", 40.0, nullptr);
    services.ShowLeaderboard("lb_classic");

    services.ShowAchievements();
    const GameServicesScreen* screen = services.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->headlineText().text(), "1 / 6");
    EXPECT_EQ(Labels(*screen),
              (std::vector<std::string>{"Skin Collector", "One-Try Streak *", "Level 100",
                                        "Level 500", "Level 1000", "Level 2500"}));
    // The comparison stops after the first characters, so the test doesn't depend on the day it is
    // run.
    EXPECT_TRUE(screen->rows()[1].detail->text().starts_with("Unlocked 20"));
    EXPECT_EQ(screen->rows()[3].detail->text(), "40%");
    EXPECT_EQ(screen->rows()[0].detail->text(), "Locked");

    // The achievements took the leaderboard's place.
    host->Step();
    EXPECT_EQ(host->scene().FindObjectsOfType<GameServicesScreen>(true).size(), 1u);
    services.screen()->closeButton().Click();
    EXPECT_EQ(services.screen(), nullptr);
}

}  // namespace
