#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// Installed desktop applications as XDG desktop entries: "<bundle id>.desktop" in the
// applications/ folder of a data directory ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
class DesktopEntries {
public:
    // Most important first.
    static std::vector<std::filesystem::path> ApplicationFolders();
    static std::optional<std::filesystem::path> Find(std::string_view bundleId);
    // The program and arguments of the entry's Exec key, field codes removed; empty when
    // the entry has none.
    static std::vector<std::string> LaunchCommand(const std::filesystem::path& entry);
    // Splits an Exec value by the desktop entry quoting rules.
    static std::vector<std::string> SplitExec(std::string_view exec);
};

}  // namespace engine::platform
