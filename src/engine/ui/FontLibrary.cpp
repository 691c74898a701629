/*
 * Finds a DejaVu file on disk, opens it through SDL_ttf and keeps the handle in a map keyed by
 * pixel size and weight. Font() starts SDL_ttf through Ready() on first use, then consults the
 * map, and on a miss calls Locate(), which walks the folders listed by FontFolders(). The single
 * instance owns the handles it gives out, so callers must not close them.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::ui {

namespace {

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / "fonts");
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        folders.emplace_back(std::filesystem::path(user) / ".local/share/fonts");
    }
    std::string dataDirs = "/usr/local/share:/usr/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs && *dirs) {
        dataDirs = dirs;
    }
    size_t start = 0;
    while (start <= dataDirs.size()) {
        // Without a further colon, find() returns npos and min() turns it into the string's
        // length, so the last entry is still taken. "/a::/b" gives /a/fonts and /b/fonts; the
        // empty entry is skipped.
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) {
            folders.emplace_back(std::filesystem::path(dataDirs.substr(start, end - start)) /
                                 "fonts");
        }
        start = end + 1;
    }
    return folders;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit(); null entries are earlier failures.
    for (auto& [key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (m_initialised) {
        TTF_Quit();
    }
}

std::optional<std::filesystem::path> FontLibrary::Locate(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // Debian's fonts-dejavu-core folder first, then the layouts of other systems.
    const char* subfolders[] = {"truetype/dejavu", "dejavu", "TTF", "truetype", ""};
    // Passing an error code keeps a folder that cannot be read from throwing; it simply counts as
    // holding no font.
    std::error_code error;
    for (const std::filesystem::path& folder : FontFolders()) {
        for (const char* sub : subfolders) {
            const std::filesystem::path candidate = folder / sub / file;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

bool FontLibrary::Ready() {
    if (!m_initTried) {
        // Set before the attempt, so a failed start is neither repeated nor warned about again.
        m_initTried = true;
        m_initialised = TTF_Init() == 0;
        if (!m_initialised) {
            spdlog::warn("UI: the font library did not start ({}); texts are not drawn",
                         TTF_GetError());
        }
    }
    return m_initialised;
}

_TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    if (!Ready()) {
        return nullptr;
    }
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (const auto path = Locate(bold)) {
        font = TTF_OpenFont(path->string().c_str(), pixelSize);
        if (!font) {
            spdlog::warn("UI: cannot open the font {}: {}", path->string(), TTF_GetError());
        }
    } else if (!m_warnedMissing[bold ? 1 : 0]) {
        m_warnedMissing[bold ? 1 : 0] = true;
        spdlog::warn("UI: font {} not found (install fonts-dejavu-core); texts are not drawn",
                     bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    }
    // Failures are stored as null too, so each size and weight searches the disk once; a font
    // installed later is not noticed for that key.
    m_fonts[key] = font;
    return font;
}

}  // namespace engine::ui
