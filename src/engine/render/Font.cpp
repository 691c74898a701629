/*
 * Finds one font file on the machine and hands out SDL_ttf fonts opened from it, one per pixel
 * size. The search runs on the first request for the path and its result is kept, found or not, so
 * a font installed later is not picked up by a running process. Opening a size needs that path
 * first, then starts SDL_ttf if it is not yet running. A failure at any step comes back as null,
 * which the line height turns into zero.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";

// User folders come before the system ones, and the caller takes the first match. An unset
// variable and an empty one count the same.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    const auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (const std::string dataHome = env("XDG_DATA_HOME"); !dataHome.empty()) {
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    }
    if (const std::string home = env("HOME"); !home.empty()) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    std::string dataDirs = env("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    // Empty entries are skipped: "/a::/b" gives "/a" from 0 to 2, nothing at 3, then "/b" from 4
    // to 6, and start becomes 7, past the size, which ends the loop.
    for (size_t start = 0; start <= dataDirs.size();) {
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) {
            folders.emplace_back(std::filesystem::path(dataDirs.substr(start, end - start)) /
                                 "fonts");
        }
        start = end + 1;
    }
    return folders;
}

std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder) {
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // A missing folder sets the error and ends the search here without throwing; so does an error
    // while stepping on.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == kFontFile) {
            return it->path();
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Locate() {
    std::error_code error;
    if (const char* chosen = std::getenv("TUMBLEROOST_FONT")) {
        if (std::filesystem::is_regular_file(chosen, error)) {
            return std::filesystem::path(chosen);
        }
        spdlog::warn("render: TUMBLEROOST_FONT {} is not a file; looking for {}", chosen,
                     kFontFile);
    }
    // Checked before the folder walks, so this copy wins over one in the user's own folders.
    const std::filesystem::path debian = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(debian, error)) {
        return debian;
    }
    for (const auto& folder : FontFolders()) {
        if (auto found = FindIn(folder)) {
            return found;
        }
    }
    spdlog::warn("render: font {} not found; text is not drawn", kFontFile);
    return std::nullopt;
}

// Open fonts by pixel size, closed at exit.
struct OpenFonts {
    std::map<int, TTF_Font*> bySize;
    ~OpenFonts() {
        for (const auto& [size, font] : bySize) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        // Fonts must be closed before the library shuts down, hence the order.
        if (TTF_WasInit()) {
            TTF_Quit();
        }
    }
};

}  // namespace

TTF_Font* Font::Open(int pixelSize) {
    static OpenFonts open;
    auto& fonts = open.bySize;
    if (auto it = fonts.find(pixelSize); it != fonts.end()) {
        return it->second;
    }
    const auto& path = Font::Path();
    if (!path) {
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        spdlog::error("render: cannot start the font library: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path->string().c_str(), pixelSize);
    if (!font) {
        spdlog::error("render: cannot open the font {}: {}", path->string(), TTF_GetError());
    }
    // A null is stored too, so a size that failed is neither retried nor logged again.
    fonts[pixelSize] = font;
    return font;
}

const std::optional<std::filesystem::path>& Font::Path() {
    static const std::optional<std::filesystem::path> path = Locate();
    return path;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* font = Open(pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace engine
