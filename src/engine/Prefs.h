#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsWriter;
class SaveWorker;

// The persistent key-value store of the game: integers and strings by key. Reads and
// writes work on memory; Save() hands every change since the last save to the save worker,
// which writes it in one transaction off the frame, so a killed process loses at most the
// changes whose write had not ended. A damaged store file is moved aside and the game goes on
// with the keys that still read whole; one the disk cannot write now (full, read-only,
// failing) stays where it is, what it holds is loaded and play goes on in memory, so the
// progress is back on a later run. Main thread only.
class Prefs {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // An empty path gives a store in memory only. Without a worker the store has one of its
    // own; a shared one keeps the order of writes across the stores that share it.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file,
                                       std::shared_ptr<SaveWorker> worker);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    // An orderly shutdown keeps unsaved changes too, and waits for their write.
    ~Prefs();

    bool HasKey(std::string_view key) const;
    // A missing key, or one holding the other type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Setting a key to the value it holds is no change: nothing is written for it.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Hands the changes over to be written atomically; changes handed over while an earlier
    // write still waits join it. False while the file refuses writes (one error line when that
    // starts, one when it ends): the changes are then kept for the next save.
    bool Save();
    // Returns once every save handed over has been written (or has failed).
    void Flush();
    bool hasUnsavedChanges() const { return m_unsaved > 0; }

    // Every key with its value, in key order.
    std::vector<Entry> Entries() const;
    // The store's file; empty for a store in memory.
    const std::filesystem::path& file() const;

private:
    struct Slot {
        Value value;
        bool present = true;
        bool dirty = false;
    };
    using Table = std::map<std::string, Slot, std::less<>>;

    explicit Prefs(std::unique_ptr<PrefsWriter> writer);
    const Slot* Find(std::string_view key) const;
    // Whether `key` holds `value` already, as a T: setting it again changes nothing to write.
    template <class T, class V>
    bool Holds(std::string_view key, const V& value) const;
    Slot& Write(std::string_view key);

    // Null for a store in memory.
    std::unique_ptr<PrefsWriter> m_writer;
    // Deleted keys stay as absent slots until a save removes them from the file.
    Table m_table;
    size_t m_unsaved = 0;
};

}  // namespace engine
