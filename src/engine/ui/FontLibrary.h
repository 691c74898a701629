#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

struct _TTF_Font;

namespace engine::ui {

// DejaVu Sans (regular and bold), looked up in the usual font folders at run time and opened
// once per pixel size. Without the font, texts are not drawn; one warning says why.
class FontLibrary {
public:
    static FontLibrary& Instance();

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // Null when the font is missing.
    _TTF_Font* Font(int pixelSize, bool bold);

    // The font file for a style, or nothing.
    static std::optional<std::filesystem::path> Locate(bool bold);

private:
    FontLibrary() = default;
    bool Ready();

    std::map<std::pair<int, bool>, _TTF_Font*> m_fonts;
    bool m_initTried = false;
    bool m_initialised = false;
    bool m_warnedMissing[2] = {false, false};
};

}  // namespace engine::ui
