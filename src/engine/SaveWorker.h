#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Runs the stores' writes off the frame: one thread for every store of a run, taking the
// writes in the order they were handed over, so a write handed over after another lands after
// it and a frame never waits for the disk. A store coalesces its own changes while a write of
// it waits here. Builds without threads (the web, or TUMBLEROOST_THREADS off) run each write
// at once, inside the call that hands it over (while held, inside the release); the same holds
// for a worker made unthreaded, unless it is told to wait for RunDeferred() (the web runs the
// writes after each frame is shown, so a frame never writes the disk either).
class SaveWorker {
public:
    using Job = std::function<void()>;
#if defined(__EMSCRIPTEN__) || defined(TUMBLEROOST_NO_THREADS)
    static constexpr bool kThreadsBuilt = false;
#else
    static constexpr bool kThreadsBuilt = true;
#endif

    explicit SaveWorker(bool threaded = kThreadsBuilt);
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;
    // Runs every job handed over, then ends the thread.
    ~SaveWorker();

    // Hands a job over and gives its ticket: tickets rise by one per job.
    uint64_t Post(Job job);
    // Jobs handed over wait, coalescing, until Release() or Flush(): a start writes what it
    // sets up in one go once it has shown its first frame.
    void Hold();
    void Release();
    // Releases a hold and returns once every job handed over so far has run.
    void Flush();
    // Without a thread, jobs handed over from now on wait for RunDeferred() (or a release or
    // flush) instead of running inside Post().
    void Defer();
    // Without a thread and unless held, runs the jobs waiting, in the order they were handed
    // over; with a thread, they run there.
    void RunDeferred();
    // The ticket of the latest job that has run; every earlier one has run too.
    uint64_t done() const;
    // The ticket the next job will get, less one: the latest handed over.
    uint64_t posted() const;
    bool threaded() const {
        return m_thread.joinable();
    }

private:
    void Run();
    // The unthreaded worker's loop, on the caller's thread.
    void RunHere();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Jobs waiting, and those the thread runs now (the two swap, keeping their storage).
    std::vector<Job> m_queue;
    std::vector<Job> m_running;
    uint64_t m_posted = 0;
    uint64_t m_done = 0;
    bool m_stopping = false;
    bool m_held = false;
    bool m_runningHere = false;
    bool m_deferred = false;
    std::thread m_thread;
};

}  // namespace engine
