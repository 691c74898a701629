/*
 * Runs queued GETs one at a time on a thread that starts with the object. Enqueue and Run share
 * m_jobs under m_mutex, and m_wake rouses the thread for a new job or for stopping.
 */
#include "engine/platform/HttpWorker.h"

#include "engine/platform/HttpClient.h"

namespace engine::platform {

HttpWorker::HttpWorker(Completion onComplete)
    : m_onComplete(std::move(onComplete)), m_thread([this] { Run(); }) {}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    // Ends a running transfer, which the mutex alone could not reach; its completion is still
    // called before the join returns.
    m_abort = true;
    m_wake.notify_one();
    m_thread.join();
}

void HttpWorker::Enqueue(uint64_t id, std::string url, int timeoutMs) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({id, std::move(url), timeoutMs});
    }
    m_wake.notify_one();
}

void HttpWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the lock, so Enqueue does not wait for a download.
        HttpResponse response = HttpClient::Get(job.url, job.timeoutMs, &m_abort);
        m_onComplete(job.id, std::move(response));
    }
}

}  // namespace engine::platform
