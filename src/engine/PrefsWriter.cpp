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
    m_worker->Flush();
}

const std::filesystem::path& PrefsWriter::file() const {
    return m_database->file();
}

void PrefsWriter::Add(std::string_view key, Change change) {
    m_added.insert_or_assign(std::string(key), std::move(change));
}

bool PrefsWriter::Hand() {
    bool start = false;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [key, change] : m_added) {
            m_pending.insert_or_assign(key, std::move(change));
        }
        start = !m_queued;
        m_queued = true;
    }
    m_added.clear();
    if (start) {
        m_worker->Post([this] { Write(); });
    }
    return !m_failures.failing();
}

void PrefsWriter::Flush() {
    m_worker->Flush();
}

void PrefsWriter::Write() {
    Changes writing;
    {
        std::lock_guard lock(m_mutex);
        writing.swap(m_pending);
        m_queued = false;
    }
    if (WriteAll(writing)) {
        m_failures.Worked(m_database->file());
        return;
    }
    m_failures.Failed(
        fmt::format("Prefs: saving to '{}' failed ({}); changes kept for the next save",
                    m_database->file().string(), m_database->lastError()));
    m_database->Rollback();
    std::lock_guard lock(m_mutex);
    // Changes handed over since are newer and stay.
    m_pending.merge(writing);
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
