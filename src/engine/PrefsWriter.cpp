/*
 * Carries changes by moving map nodes through a cycle: Add() fills m_added, Hand() moves it into
 * m_pending, Write() swaps that into m_writing, and used nodes end in m_spare for Add() to take
 * again. m_mutex guards m_pending, m_spare and m_queued. m_added and m_writing each stay on one
 * thread and need no lock.
 */
#include "engine/PrefsWriter.h"

#include "engine/PrefsDatabase.h"
#include "engine/SaveWorker.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsDatabase> database,
                         std::shared_ptr<SaveWorker> worker)
    : m_database(std::move(database)), m_worker(std::move(worker)), m_failures("Prefs") {}

PrefsWriter::~PrefsWriter() {
    // The posted job captures this, so it has to finish before the members go.
    m_worker->Flush();
}

const std::filesystem::path& PrefsWriter::file() const {
    return m_database->file();
}

void PrefsWriter::Add(std::string_view key, Change change) {
    auto added = m_added.find(key);
    if (added == m_added.end()) {
        added = m_added.insert(Node(key)).position;
    }
    added->second = std::move(change);
}

PrefsWriter::Changes::node_type PrefsWriter::Node(std::string_view key) {
    {
        std::lock_guard lock(m_mutex);
        const auto spare = m_spare.find(key);
        if (spare != m_spare.end()) {
            return m_spare.extract(spare);
        }
    }
    Changes made;
    made.emplace(key, std::nullopt);
    return made.extract(made.begin());
}

bool PrefsWriter::Hand() {
    bool start = false;
    {
        std::lock_guard lock(m_mutex);
        while (!m_added.empty()) {
            auto taken = m_pending.insert(m_added.extract(m_added.begin()));
            if (!taken.inserted) {
                // The key already waits: its newer value takes the old one's place.
                taken.position->second = std::move(taken.node.mapped());
                m_spare.insert(std::move(taken.node));
            }
        }
        // Write() clears m_queued as it takes m_pending, so changes handed over during the disk
        // work get a job of their own.
        start = !m_queued;
        m_queued = true;
    }
    // Posted after the lock is released: a worker without a thread may run Write() inside Post(),
    // and Write() takes m_mutex itself.
    if (start) {
        m_worker->Post([this] { Write(); });
    }
    return !m_failures.failing();
}

void PrefsWriter::Flush() {
    m_worker->Flush();
}

void PrefsWriter::Write() {
    {
        std::lock_guard lock(m_mutex);
        m_writing.swap(m_pending);
        m_queued = false;
    }
    const bool written = WriteAll(m_writing);
    if (written) {
        m_failures.Worked(m_database->file());
    } else {
        m_failures.Failed(
            fmt::format("Prefs: saving to '{}' failed ({}); changes kept for the next save",
                        m_database->file().string(), m_database->lastError()));
        m_database->Rollback();
    }
    std::lock_guard lock(m_mutex);
    // merge() moves only keys the target lacks: a failed {a=1, b=2} with a=3 pending leaves {a=3,
    // b=2}, and the a=1 node goes to m_spare, a multimap that takes duplicates, so m_writing ends
    // empty for the next swap.
    if (!written) {
        // Changes handed over since are newer and stay.
        m_pending.merge(m_writing);
    }
    m_spare.merge(m_writing);
}

bool PrefsWriter::WriteAll(const Changes& changes) {
    bool ok = m_database->Begin();
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, change] = *it;
        if (!change) {
            ok = m_database->Remove(key);
        } else if (const int* number = std::get_if<int>(&*change)) {
            ok = m_database->Put(key, *number);
        } else {
            ok = m_database->Put(key, std::get<std::string>(*change));
        }
    }
    return ok && m_database->Commit();
}

}  // namespace engine
