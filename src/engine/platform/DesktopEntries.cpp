/*
 * Finds a desktop entry file by its id and turns its Exec line into an argument list. Find tries
 * the folders from ApplicationFolders, which come from the environment on each call, and returns
 * the first match. LaunchCommand takes such a path, splits the Exec value with SplitExec and then
 * strips the field codes from each argument. Nothing is cached, so a newly installed entry is seen
 * at the next call.
 */
#include "engine/platform/DesktopEntries.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine::platform {

namespace {

std::filesystem::path DataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::filesystem::path(home) / ".local/share"
                                  : std::filesystem::path();
}

std::vector<std::filesystem::path> DataDirs() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> result;
    while (!list.empty()) {
        const size_t colon = list.find(':');
        // Without a colon, find gives npos and substr takes the whole rest, so the last entry
        // needs no special case. "/a::b:/c" yields /a and /c.
        const std::string_view dir = list.substr(0, colon);
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        // Relative entries are invalid by the base directory rules.
        if (!dir.empty() && dir.front() == '/') {
            result.emplace_back(dir);
        }
    }
    return result;
}

// Removes %f, %U and the other field codes; "%%" stays a literal percent sign.
std::string WithoutFieldCodes(const std::string& argument) {
    std::string result;
    for (size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%') {
            // The ++i steps onto the character after the percent sign, so both are consumed:
            // "--name=%c" becomes "--name=" and "50%%" becomes "50%". A lone percent sign at the
            // end is dropped.
            result += argument[i];
        } else if (i + 1 < argument.size() && argument[++i] == '%') {
            result += '%';
        }
    }
    return result;
}

// Such an argument is left out altogether, since stripping "%U" would still hand the program an
// empty argument. "%%" does not count, as it stands for a real percent sign.
bool IsFieldCodeOnly(const std::string& argument) {
    return argument.size() == 2 && argument[0] == '%' && argument[1] != '%';
}

}  // namespace

std::vector<std::filesystem::path> DesktopEntries::ApplicationFolders() {
    std::vector<std::filesystem::path> folders;
    if (const std::filesystem::path home = DataHome(); !home.empty()) {
        folders.push_back(home / "applications");
    }
    for (const std::filesystem::path& dir : DataDirs()) {
        folders.push_back(dir / "applications");
    }
    return folders;
}

std::optional<std::filesystem::path> DesktopEntries::Find(std::string_view bundleId) {
    const std::string name = std::string(bundleId) + ".desktop";
    for (const std::filesystem::path& folder : ApplicationFolders()) {
        std::error_code ec;
        std::filesystem::path candidate = folder / name;
        // The first hit wins, so a user's own entry hides a system-wide one of the same name. With
        // ec, a folder that cannot be read counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DesktopEntries::LaunchCommand(const std::filesystem::path& entry) {
    std::ifstream in(entry);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            // Other groups, such as additional actions, can have Exec keys of their own; only the
            // main group's counts.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.starts_with("Exec=")) {
            std::vector<std::string> command;
            for (const std::string& argument : SplitExec(std::string_view(line).substr(5))) {
                // Codes are removed after splitting, so removing one cannot shift the argument
                // boundaries.
                if (!IsFieldCodeOnly(argument)) {
                    command.push_back(WithoutFieldCodes(argument));
                }
            }
            return command;
        }
    }
    return {};
}

// A one-pass scanner with two states. inArgument says that an argument has begun, even if it is
// still empty, and quoted that blanks belong to it. The value app "my \"big\" file" %U gives app,
// then my "big" file, then %U. If a quote is never closed, the rest of the value becomes part of
// the last argument.
std::vector<std::string> DesktopEntries::SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument) {
                arguments.push_back(std::move(current));
                // A moved-from string has no specified content, so it is emptied before reuse.
                current.clear();
                inArgument = false;
            }
        } else if (c == '"') {
            quoted = true;
            // Set at the quote itself, so that "" yields an empty argument instead of vanishing.
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

}  // namespace engine::platform
