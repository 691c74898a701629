/*
 * Checks the order, counting and waiting of jobs handed to a SaveWorker, with a thread asked for
 * and without. The jobs note their runs in locals captured by reference, and the tests compare
 * these notes with the worker's done and posted counts. A plain vector has no lock, so it is read
 * only once the jobs are flushed, run, held back or finished by the worker's end.
 */
#include "engine/SaveWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using engine::SaveWorker;

// Holds the worker's thread inside a job until released, so the test decides what waits.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before sleeping too, so a gate opened early lets the job
        // straight through, and a spurious wake-up goes back to sleep.
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        // Notifying after the lock is dropped lets the woken thread take the mutex at once.
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class SaveWorkerTest : public ::testing::TestWithParam<bool> {};

TEST_P(SaveWorkerTest, JobsRunInTheOrderHandedOverAndTicketsCountThem) {
    SaveWorker worker(GetParam());
    // The parameter is only a request: a build without threads must report false for both values.
    EXPECT_EQ(worker.threaded(), GetParam() && SaveWorker::kThreadsBuilt);
    std::vector<int> ran;
    constexpr int kJobs = 500;
    for (int job = 1; job <= kJobs; ++job) {
        EXPECT_EQ(worker.Post([&ran, job] { ran.push_back(job); }), uint64_t(job));
    }
    worker.Flush();
    ASSERT_EQ(ran.size(), size_t(kJobs));
    for (int job = 1; job <= kJobs; ++job) {
        EXPECT_EQ(ran[size_t(job - 1)], job);
    }
    EXPECT_EQ(worker.done(), uint64_t(kJobs));
    EXPECT_EQ(worker.posted(), uint64_t(kJobs));
}

TEST_P(SaveWorkerTest, AWorkerThatGoesRunsEveryJobHandedOverFirst) {
    // Outlives the worker on purpose, because jobs still waiting run while the worker is destroyed
    // at the end of the block.
    std::atomic<int> ran{0};
    {
        SaveWorker worker(GetParam());
        for (int job = 0; job < 100; ++job) {
            worker.Post([&ran] { ran.fetch_add(1); });
        }
    }
    EXPECT_EQ(ran.load(), 100);
}

TEST_P(SaveWorkerTest, HeldJobsWaitForTheReleaseAndAWorkerThatGoesRunsThemToo) {
    std::vector<int> ran;
    {
        SaveWorker worker(GetParam());
        // Held before the first Post; otherwise a job could run at once and the zero count below
        // would depend on timing.
        worker.Hold();
        for (int job = 1; job <= 3; ++job) {
            worker.Post([&ran, job] { ran.push_back(job); });
        }
        EXPECT_EQ(worker.done(), 0u);
        EXPECT_TRUE(ran.empty());
        worker.Release();
        worker.Flush();
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
        // Never released, so job 4 can run only through the worker's destruction.
        worker.Hold();
        worker.Post([&ran] { ran.push_back(4); });
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

// Deferred, an unthreaded worker keeps what a frame hands over until the frame is done: a job
// handed over by a job that runs, runs after it in the same go.
TEST(SaveWorkerDeferredTest, UnthreadedJobsWaitForRunDeferredAndRunInOrder) {
    std::vector<int> ran;
    SaveWorker worker(false);
    worker.Defer();
    worker.Post([&] {
        ran.push_back(1);
        worker.Post([&ran] { ran.push_back(3); });
    });
    // Queued before job 1 has run, so it stands ahead of the job that job 1 posts: the order is 1,
    // 2, 3.
    worker.Post([&ran] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(worker.done(), 0u);
    worker.RunDeferred();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(worker.done(), 3u);
    worker.Hold();
    worker.Post([&ran] { ran.push_back(4); });
    worker.RunDeferred();
    EXPECT_EQ(ran.size(), 3u) << "a hold outlasts the frame's end";
    // No Release is needed here: Flush runs the held job that RunDeferred left waiting.
    worker.Flush();
    EXPECT_EQ(ran.back(), 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveWorkerTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "threaded" : "inline");
                         });

TEST(SaveWorkerThreadTest, AJobStillRunningIsNotDoneAndFlushWaitsForIt) {
    // Without a thread the gated job would block the test's own thread, the one that has to open
    // the gate.
    if (!SaveWorker::kThreadsBuilt) {
        GTEST_SKIP() << "this build writes where it saves";
    }
    SaveWorker worker;
    Gate gate;
    worker.Post([&gate] { gate.Wait(); });
    std::atomic<bool> second{false};
    worker.Post([&second] { second = true; });
    EXPECT_EQ(worker.done(), 0u);
    EXPECT_EQ(worker.posted(), 2u);
    EXPECT_FALSE(second.load());
    gate.Open();
    // The gate and the flag are declared after the worker and so die before it; flushing here
    // ensures no job still uses them.
    worker.Flush();
    EXPECT_TRUE(second.load());
    EXPECT_EQ(worker.done(), 2u);
}

}  // namespace
