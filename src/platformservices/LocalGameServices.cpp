/*
 * Keeps achievements and leaderboard scores in a local store and shows them on screens of its own.
 * Writes and achievement lists run as jobs on the save worker, and each answer is queued with the
 * number of the latest job. OnFrameStart hands out the answers whose job is done, in the order
 * they were queued. The screens need their records at once, so store() waits for the worker before
 * they read. The job that opens the store must come first, since the later ones use m_store
 * without testing it.
 */
#include "platformservices/LocalGameServices.h"
#include "engine/Input.h"

#include "engine/Host.h"
#include "engine/SaveWorker.h"
#include "engine/ui/Button.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <utility>

namespace platformservices {

using engine::AchievementDescription;
using engine::Host;

namespace {

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DateAndTime(int64_t seconds) {
    return fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(static_cast<std::time_t>(seconds)));
}

std::string Date(int64_t seconds) {
    return fmt::format("{:%Y-%m-%d}", fmt::localtime(static_cast<std::time_t>(seconds)));
}

// With no data folder the path is empty, not a bare file name that would land in the working
// directory.
std::filesystem::path DatabaseFile(const Host& host) {
    const std::filesystem::path& folder = host.config().dataDir;
    return folder.empty() ? std::filesystem::path() : folder / LocalGameServices::kDatabaseName;
}

bool Unlocked(const std::optional<GameServicesStore::Achievement>& record) {
    return record && record->unlockedAt;
}

// "Unlocked 2024-05-01", "40%" on the way, or "Locked".
std::string Status(const std::optional<GameServicesStore::Achievement>& record) {
    if (Unlocked(record)) {
        return "Unlocked " + Date(*record->unlockedAt);
    }
    if (record && record->percent > 0.0) {
        // Rounded down so that 99.7 reads "99%"; rounding to the nearest would show "100%" for an
        // achievement not yet unlocked.
        return fmt::format("{:.0f}%", std::floor(record->percent));
    }
    return "Locked";
}

}  // namespace

LocalGameServices::LocalGameServices(Host& host, Config config)
    : m_host(host), m_config(std::move(config)), m_worker(host.sharedSaveWorker()) {
    // Opening checks the whole file, and a first start makes it: off the frame too.
    m_worker->Post([this, file = DatabaseFile(host)] { m_store = GameServicesStore::Open(file); });
}

LocalGameServices::~LocalGameServices() {
    // Posted jobs hold this and write into its members, so they must end before the members go.
    // Answers still queued are not called.
    m_worker->Flush();
    if (m_screen) {
        m_screen->onDestroyed.RemoveAllListeners();
    }
}

// The answer is always true but comes from a later OnFrameStart, and m_authenticated is set there,
// not in this call. The flag keeps repeated calls from logging the sign-in again.
void LocalGameServices::Authenticate(Done done) {
    Later([this, done = std::move(done)] {
        if (!m_authenticated) {
            m_authenticated = true;
            spdlog::info("GameServices: signed in as {}", m_playerName);
        }
        if (done) {
            done(true);
        }
    });
}

void LocalGameServices::LoadAchievements(
    std::function<void(std::vector<AchievementDescription>)> done) {
    if (!done) {
        return;
    }
    // Shared by the job, which fills it on the worker, and the answer, which empties it on a later
    // frame. m_lastJob is set before Later so that the answer waits for this job.
    auto described = std::make_shared<std::vector<AchievementDescription>>();
    m_lastJob = m_worker->Post([this, described] { *described = Describe(*m_store); });
    Later([done = std::move(done), described] { done(std::move(*described)); });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Done done) {
    RecordOnLeaderboard(score, leaderboardId, std::move(done), &GameServicesStore::RecordScore);
}

void LocalGameServices::RaiseBest(int64_t best, const std::string& leaderboardId, Done done) {
    RecordOnLeaderboard(best, leaderboardId, std::move(done), &GameServicesStore::RaiseBest);
}

// ReportScore and RaiseBest differ only in the store method passed as write. The pooled record
// carries the job's input and its result, so both lambdas need little more than a pointer to it.
void LocalGameServices::RecordOnLeaderboard(int64_t score, const std::string& leaderboardId,
                                            Done done, LeaderboardWrite write) {
    if (leaderboardId.empty()) {
        spdlog::warn("GameServices: score {} refused: no leaderboard id", score);
        Answer(std::move(done), false);
        return;
    }
    LeaderboardRecord& record = FreeLeaderboardRecord();
    // Filled before Post, because the worker reads these fields without a lock; until busy is
    // cleared the record belongs to this one call.
    record.leaderboardId.assign(leaderboardId);
    record.score = score;
    record.time = Now();
    record.write = write;
    record.done = std::move(done);
    record.busy = true;
    LeaderboardRecord* const on = &record;
    m_lastJob = m_worker->Post(
        [this, on] { on->result = (*m_store.*on->write)(on->leaderboardId, on->score, on->time); });
    // Queued even without a callback, unlike in Record, because this call is what makes the record
    // free again.
    Later([on] {
        // Taken out first: the answer may post the next record, which can take this one.
        const bool result = on->result;
        const Done done = std::move(on->done);
        on->done = nullptr;
        on->busy = false;
        if (done) {
            done(result);
        }
    });
}

// Hands out the first idle record and adds one when all are busy. Pending jobs keep raw pointers
// to the records, so these sit behind unique_ptr: their addresses hold when the vector grows.
LocalGameServices::LeaderboardRecord& LocalGameServices::FreeLeaderboardRecord() {
    for (const auto& record : m_leaderboardRecords) {
        if (!record->busy) {
            return *record;
        }
    }
    return *m_leaderboardRecords.emplace_back(std::make_unique<LeaderboardRecord>());
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       Done done) {
    if (!IsAchievement(achievementId)) {
        spdlog::warn("GameServices: no achievement '{}' in this game", achievementId);
        Answer(std::move(done), false);
        return;
    }
    // NaN would pass through std::clamp unchanged, so it is stopped here; the infinities are
    // refused with it.
    if (!std::isfinite(percent)) {
        spdlog::warn("GameServices: progress {} of '{}' refused", percent, achievementId);
        Answer(std::move(done), false);
        return;
    }
    // Id and time are copied into the job, which may run after this call returns; the time is that
    // of the report, not of the write.
    Record(
        [achievementId, percent, time = Now()](GameServicesStore& store) {
            // Read before the write, or an achievement unlocked earlier would be logged again at
            // each further report of 100. A report of 150 is recorded as 100.
            const bool wasUnlocked = Unlocked(store.FindAchievement(achievementId));
            const bool ok =
                store.RecordProgress(achievementId, std::clamp(percent, 0.0, 100.0), time);
            if (ok && !wasUnlocked && percent >= 100.0) {
                spdlog::info("GameServices: achievement '{}' unlocked", achievementId);
            }
            return ok;
        },
        std::move(done));
}

void LocalGameServices::SetPlayerName(const std::string& name) {
    m_playerName = name;
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (leaderboardId.empty()) {
        spdlog::warn("GameServices: no leaderboard id to show");
        return;
    }
    const GameServicesStore& records = store();
    const std::optional<GameServicesStore::Score> best = records.Best(leaderboardId);
    GameServicesScreen::Content content{
        .title = LeaderboardTitle(leaderboardId),
        .subtitle = m_playerName,
        .caption = "YOUR BEST",
        .headline = best ? std::to_string(best->score) : "-",
        .rows = {},
        .emptyText = "No score yet",
    };
    // Each row equal to the best is lit: with a best of 900, a history of 900, 400, 900 lights the
    // first and the third.
    for (const GameServicesStore::Score& entry : records.History(leaderboardId, kHistoryShown)) {
        content.rows.push_back({.label = std::to_string(entry.score),
                                .detail = DateAndTime(entry.time),
                                .lit = best && entry.score == best->score});
    }
    Present(content);
}

void LocalGameServices::ShowAchievements() {
    GameServicesScreen::Content content{
        .title = "ACHIEVEMENTS",
        .subtitle = m_playerName,
        .caption = "UNLOCKED",
        .headline = {},
        .rows = {},
        .emptyText = "No achievements in this game",
    };
    int unlocked = 0;
    const GameServicesStore& records = store();
    for (const Listing& listing : m_config.achievements) {
        const std::optional<GameServicesStore::Achievement> record =
            records.FindAchievement(listing.id);
        unlocked += Unlocked(record) ? 1 : 0;
        content.rows.push_back({.label = listing.title.empty() ? listing.id : listing.title,
                                .detail = Status(record),
                                .lit = Unlocked(record)});
    }
    // Comes after the loop because it needs the count: 3 unlocked of 12 listed reads "3 / 12".
    content.headline = fmt::format("{} / {}", unlocked, m_config.achievements.size());
    Present(content);
}

void LocalGameServices::OnFrameStart(Host& host) {
    // An open screen closes on the back key, as its close button does.
    if (m_screen && host.input().ConsumeKeyDown("escape")) {
        CloseScreen();
    }
    // Calls queued by these callbacks wait for the next frame; a call waits for its record,
    // and the calls after it with it.
    const uint64_t written = m_worker->done();
    // Stops at the first call whose job is still to come: with calls waiting for jobs 3, 3, 4 and
    // 5 and job 4 done, three of them run.
    const auto ready = std::find_if(m_later.begin(), m_later.end(),
                                    [written](const Due& due) { return due.after > written; });
    // Moved to a list of their own before any runs, because a callback may push to m_later, which
    // would break iterators into it.
    m_due.assign(std::make_move_iterator(m_later.begin()), std::make_move_iterator(ready));
    m_later.erase(m_later.begin(), ready);
    for (const Due& call : m_due) {
        call.call();
    }
    m_due.clear();
}

// Blocks until the worker has done what was posted, so a score reported just before is seen.
// Finish reading before posting another job, which may write to the store on the worker.
const GameServicesStore& LocalGameServices::store() const {
    m_worker->Flush();
    return *m_store;
}

void LocalGameServices::CloseScreen() {
    if (!m_screen) {
        return;
    }
    m_screen->onDestroyed.RemoveAllListeners();
    m_screen->Close();
    m_screen = nullptr;
}

// Stamps the call with the latest job, so m_lastJob must be set before coming here. Calls that
// need no record wait for it too, which keeps answers in the order they were queued.
void LocalGameServices::Later(std::function<void()> call) {
    m_later.push_back({std::move(call), m_lastJob});
}

// The write is posted whether or not anyone wants the answer. The job sets the shared flag, and it
// is read only after OnFrameStart has seen that job done, so it needs no lock.
void LocalGameServices::Record(std::function<bool(GameServicesStore&)> write, Done done) {
    auto result = std::make_shared<bool>(false);
    m_lastJob =
        m_worker->Post([this, write = std::move(write), result] { *result = write(*m_store); });
    if (done) {
        Later([done = std::move(done), result] { done(*result); });
    }
}

void LocalGameServices::Answer(Done done, bool result) {
    if (done) {
        Later([done = std::move(done), result] { done(result); });
    }
}

bool LocalGameServices::IsAchievement(const std::string& id) const {
    return std::any_of(m_config.achievements.begin(), m_config.achievements.end(),
                       [&](const Listing& listing) { return listing.id == id; });
}

// LoadAchievements runs this on the worker, so m_config.achievements must not change while such a
// job is pending. The title goes out as configured, without the fallback to the id that
// ShowAchievements has.
std::vector<AchievementDescription> LocalGameServices::Describe(
    const GameServicesStore& records) const {
    std::vector<AchievementDescription> descriptions;
    descriptions.reserve(m_config.achievements.size());
    for (const Listing& listing : m_config.achievements) {
        descriptions.push_back({.id = listing.id,
                                .title = listing.title,
                                .unlocked = Unlocked(records.FindAchievement(listing.id))});
    }
    return descriptions;
}

// Boards need not be listed, unlike achievements: an unknown id, or one without a title, is shown
// as the id itself.
std::string LocalGameServices::LeaderboardTitle(const std::string& id) const {
    const auto found = std::find_if(m_config.leaderboards.begin(), m_config.leaderboards.end(),
                                    [&](const Listing& listing) { return listing.id == id; });
    return found == m_config.leaderboards.end() || found->title.empty() ? id : found->title;
}

void LocalGameServices::Present(const GameServicesScreen::Content& content) {
    // The old screen goes first, while m_screen still points to it; after the assignment below it
    // could no longer be reached.
    CloseScreen();
    GameServicesScreen& screen =
        GameServicesScreen::Create(m_host.scene(), kScreenSortingOrder, content);
    screen.closeButton().onClick.AddListener([this] { CloseScreen(); });
    screen.onDestroyed.AddListener([this, &screen] { OnScreenDestroyed(screen); });
    m_screen = &screen;
}

void LocalGameServices::OnScreenDestroyed(GameServicesScreen& screen) {
    // Compared so that a notice from any other screen does not make this class forget the one now
    // showing.
    if (m_screen == &screen) {
        m_screen = nullptr;
    }
}

}  // namespace platformservices
