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

class PrefsDatabase;

// The persistent key-value store of the game: integers and strings by key. Reads and
// writes work on memory; Save() writes every change since the last save in one
// transaction, so a killed process loses at most the unsaved changes. A damaged store file is
// moved aside and the game starts from defaults; one the disk cannot write now (full, read-only,
// failing) stays where it is, what it holds is loaded and play goes on in memory, so the
// progress is back on a later run. Main thread only.
class Prefs {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // An empty path gives a store in memory only.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    // An orderly shutdown keeps unsaved changes too.
    ~Prefs();

    bool HasKey(std::string_view key) const;
    // A missing key, or one holding the other type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes the changes atomically; false (with an error line) when the file refused them,
    // in which case they stay pending for the next save.
    bool Save();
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

    explicit Prefs(std::unique_ptr<PrefsDatabase> database);
    const Slot* Find(std::string_view key) const;
    Slot& Write(std::string_view key);

    std::unique_ptr<PrefsDatabase> m_database;
    // Deleted keys stay as absent slots until a save removes them from the file.
    Table m_table;
    size_t m_unsaved = 0;
};

}  // namespace engine
