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
    if (!m_thread.joinable()) {
        const uint64_t ticket = ++m_posted;
        job();
        m_done = ticket;
        return ticket;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        ticket = ++m_posted;
    }
    m_wake.notify_one();
    return ticket;
}

void SaveWorker::Hold() {
    std::lock_guard lock(m_mutex);
    m_held = m_thread.joinable();
}

void SaveWorker::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_wake.notify_one();
}

void SaveWorker::Flush() {
    Release();
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_done == m_posted; });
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
