#pragma once

#include "engine/platform/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine::platform {

// The one background thread for HTTP: runs queued GETs in order and hands each result to
// the completion function, on the worker thread.
class HttpWorker {
public:
    using Completion = std::function<void(uint64_t id, HttpResponse response)>;

    explicit HttpWorker(Completion onComplete);
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;
    // Drops queued requests, aborts the one in flight and joins the thread.
    ~HttpWorker();

    void Enqueue(uint64_t id, std::string url, int timeoutMs);

private:
    struct Job {
        uint64_t id = 0;
        std::string url;
        int timeoutMs = 0;
    };

    void Run();

    Completion m_onComplete;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::atomic<bool> m_abort{false};
    std::thread m_thread;
};

}  // namespace engine::platform
