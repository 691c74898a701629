#include "engine/SaveWorker.h"

#include <utility>

namespace engine {

namespace {
// Jobs waiting at once: about one per store, more only when the disk is slow.
constexpr size_t kQueueReserve = 16;
}  // namespace

SaveWorker::SaveWorker(bool threaded) {
    m_queue.reserve(kQueueReserve);
    m_running.reserve(kQueueReserve);
    if (threaded && kThreadsBuilt) {
        m_thread = std::thread([this] { Run(); });
    }
}

SaveWorker::~SaveWorker() {
    if (!m_thread.joinable()) {
        Release();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

uint64_t SaveWorker::Post(Job job) {
    uint64_t ticket = 0;
    bool waits = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        ticket = ++m_posted;
        waits = m_held || m_deferred;
    }
    if (m_thread.joinable()) {
        m_wake.notify_one();
    } else if (!waits) {
        RunHere();
    }
    return ticket;
}

void SaveWorker::Defer() {
    std::lock_guard lock(m_mutex);
    m_deferred = true;
}

void SaveWorker::RunDeferred() {
    bool held = false;
    {
        std::lock_guard lock(m_mutex);
        held = m_held;
    }
    if (!m_thread.joinable() && !held) {
        RunHere();
    }
}

void SaveWorker::Hold() {
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void SaveWorker::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    if (m_thread.joinable()) {
        m_wake.notify_one();
    } else {
        RunHere();
    }
}

void SaveWorker::Flush() {
    Release();
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_done == m_posted; });
}

void SaveWorker::RunHere() {
    // A job that hands over another one finds it run by this loop, after itself.
    if (m_runningHere) {
        return;
    }
    m_runningHere = true;
    while (!m_queue.empty()) {
        m_running.swap(m_queue);
        for (Job& job : m_running) {
            job();
            job = nullptr;
            ++m_done;
        }
        m_running.clear();
    }
    m_runningHere = false;
}

uint64_t SaveWorker::done() const {
    std::lock_guard lock(m_mutex);
    return m_done;
}

uint64_t SaveWorker::posted() const {
    std::lock_guard lock(m_mutex);
    return m_posted;
}

void SaveWorker::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_queue.empty()); });
        if (m_queue.empty()) {
            return;
        }
        m_running.swap(m_queue);
        lock.unlock();
        // One ticket per job, counted as each one ends, so a ticket is done only once its
        // job and every earlier one have run.
        for (Job& job : m_running) {
            job();
            job = nullptr;
            lock.lock();
            ++m_done;
            const bool idle = m_done == m_posted;
            lock.unlock();
            if (idle) {
                m_idle.notify_all();
            }
        }
        lock.lock();
        m_running.clear();
    }
}

}  // namespace engine
