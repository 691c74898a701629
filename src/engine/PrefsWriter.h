#pragma once

#include "engine/Prefs.h"
#include "engine/SaveFailures.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefsDatabase;
class SaveWorker;

// Writes the changes Prefs hands over, on the save worker. Changes handed over while a write
// of them still waits join it, so a burst of saves is one transaction; a write that fails
// keeps its changes for the next one, where later changes of the same keys take their place.
class PrefsWriter {
public:
    // A key's new value; none when the key is removed.
    using Change = std::optional<Prefs::Value>;

    PrefsWriter(std::unique_ptr<PrefsDatabase> database, std::shared_ptr<SaveWorker> worker);
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;
    // Waits for the writes handed over.
    ~PrefsWriter();

    // Adds a change to the write that Hand() starts. Main thread.
    void Add(std::string_view key, Change change);
    // Starts writing what was added, unless a write of earlier changes still waits and takes
    // them along. False while the store's writes fail (the changes are kept).
    bool Hand();
    void Flush();
    bool failing() const { return m_failures.failing(); }
    const std::filesystem::path& file() const;

private:
    using Changes = std::map<std::string, Change, std::less<>>;
    // Nodes of the change maps kept for reuse, so a key saved again allocates nothing.
    using Spare = std::multimap<std::string, Change, std::less<>>;

    // A node for `key`: a spare one of the same key, else a new one. Main thread.
    Changes::node_type Node(std::string_view key);
    // On the save worker: one transaction of everything pending.
    void Write();
    bool WriteAll(const Changes& changes);

    std::unique_ptr<PrefsDatabase> m_database;
    std::shared_ptr<SaveWorker> m_worker;
    SaveFailures m_failures;
    std::mutex m_mutex;
    // Added, not handed over yet (main thread only).
    Changes m_added;
    // Handed over, waiting for the worker.
    Changes m_pending;
    // Being written (save worker only).
    Changes m_writing;
    Spare m_spare;
    bool m_queued = false;
};

}  // namespace engine
