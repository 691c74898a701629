#include "engine/Prefs.h"

#include "engine/PrefsDatabase.h"
#include "engine/PrefsWriter.h"
#include "engine/SaveWorker.h"

#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
    return Open(file, std::make_shared<SaveWorker>());
}

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file,
                                   std::shared_ptr<SaveWorker> worker) {
    if (file.empty()) {
        return std::unique_ptr<Prefs>(new Prefs(nullptr));
    }
    std::vector<PrefsDatabase::Row> rows;
    std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(file, rows);
    auto prefs = std::unique_ptr<Prefs>(
        new Prefs(database ? std::make_unique<PrefsWriter>(std::move(database), std::move(worker))
                           : nullptr));
    for (auto& [key, value] : rows) {
        prefs->m_table.emplace(std::move(key), Slot{std::move(value)});
    }
    return prefs;
}

Prefs::Prefs(std::unique_ptr<PrefsWriter> writer) : m_writer(std::move(writer)) {}

Prefs::~Prefs() {
    // Members outlive this body, so the database is still open for the save. If that save fails,
    // the changes are lost with the object.
    if (hasUnsavedChanges()) {
        Save();
    }
}

const Prefs::Slot* Prefs::Find(std::string_view key) const {
    const auto found = m_table.find(key);
    return found != m_table.end() && found->second.present ? &found->second : nullptr;
}

// Revives a deleted slot or creates one, and marks it before the caller stores the value.
// m_unsaved counts dirty slots, not writes: setting one key three times between saves adds 1.
Prefs::Slot& Prefs::Write(std::string_view key) {
    auto found = m_table.find(key);
    if (found == m_table.end()) {
        found = m_table.emplace(std::string(key), Slot{}).first;
    }
    Slot& slot = found->second;
    slot.present = true;
    if (!slot.dirty) {
        slot.dirty = true;
        ++m_unsaved;
    }
    return slot;
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const Slot* slot = Find(key);
    const int* value = slot ? std::get_if<int>(&slot->value) : nullptr;
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Slot* slot = Find(key);
    const std::string* value = slot ? std::get_if<std::string>(&slot->value) : nullptr;
    return value ? *value : std::string(defaultValue);
}

template <class T, class V>
bool Prefs::Holds(std::string_view key, const V& value) const {
    const Slot* slot = Find(key);
    const T* held = slot ? std::get_if<T>(&slot->value) : nullptr;
    // While saving fails, every change hands the kept ones over again.
    return held && *held == value && (!m_writer || !m_writer->failing());
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!Holds<int>(key, value)) {
        Write(key).value = value;
    }
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (Holds<std::string>(key, value)) {
        return;
    }
    Slot& slot = Write(key);
    // Reuses the text's storage when the key already holds one.
    if (auto* text = std::get_if<std::string>(&slot.value)) {
        text->assign(value);
    } else {
        slot.value = std::string(value);
    }
}

void Prefs::DeleteKey(std::string_view key) {
    const auto found = m_table.find(key);
    if (found == m_table.end() || !found->second.present) {
        return;
    }
    Slot& slot = found->second;
    // The slot must stay in the map, or Save would not know that there is a row to remove. If the
    // key was already dirty, it is already counted.
    slot.present = false;
    if (!slot.dirty) {
        slot.dirty = true;
        ++m_unsaved;
    }
}

bool Prefs::Save() {
    if (m_unsaved == 0) {
        return !m_writer || !m_writer->failing();
    }
    if (m_writer) {
        for (const auto& [key, slot] : m_table) {
            if (slot.dirty) {
                m_writer->Add(key, slot.present ? PrefsWriter::Change(slot.value) : std::nullopt);
            }
        }
    }
    std::erase_if(m_table, [](const auto& item) { return !item.second.present; });
    for (auto& [key, slot] : m_table) {
        slot.dirty = false;
    }
    m_unsaved = 0;
    return !m_writer || m_writer->Hand();
}

void Prefs::Flush() {
    if (m_writer) {
        m_writer->Flush();
    }
}

std::vector<Prefs::Entry> Prefs::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(m_table.size());
    for (const auto& [key, slot] : m_table) {
        if (slot.present) {
            entries.push_back({key, slot.value});
        }
    }
    return entries;
}

const std::filesystem::path& Prefs::file() const {
    static const std::filesystem::path kInMemory;
    return m_writer ? m_writer->file() : kInMemory;
}

}  // namespace engine
