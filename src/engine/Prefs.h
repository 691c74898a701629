#pragma once
// PLACEHOLDER: replaced by the SQLite store. Host relies on these members only.
#include <filesystem>
#include <memory>
namespace engine {
class Prefs {
public:
    // An empty path gives a store in memory only.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& /*file*/) {
        return std::make_unique<Prefs>();
    }
};
}  // namespace engine
