#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture;

// Text pictures made with SDL2_ttf in DejaVu Sans, which is found on the machine at run time
// ($TUMBLEROOST_FONT, then the usual font folders). Without the font, text is not drawn and
// one warning says so. Fonts stay open until the process ends.
class Font {
public:
    enum class Align { Left, Center, Right };

    // The font file, looked up once; nothing when it is not installed.
    static const std::optional<std::filesystem::path>& Path();

    // White text on transparent, lines split at '\n' and, when `wrapWidth` > 0, wrapped at
    // that many pixels. Null when there is no font or the text is empty.
    static std::shared_ptr<Texture> Render(const std::string& utf8, int pixelSize,
                                           Align align = Align::Left, int wrapWidth = 0);
    // Distance between baselines of two lines at `pixelSize`; zero without a font.
    static int LineHeight(int pixelSize);
};

}  // namespace engine
