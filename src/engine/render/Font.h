#pragma once

#include <filesystem>
#include <optional>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// DejaVu Sans through SDL2_ttf, which is found on the machine at run time
// ($TUMBLEROOST_FONT, then the usual font folders). Without the font, text is not drawn and
// one warning says so. Fonts stay open until the process ends.
class Font {
public:
    enum class Align { Left, Center, Right };

    // The font file, looked up once; nothing when it is not installed.
    static const std::optional<std::filesystem::path>& Path();

    // The font opened at `pixelSize` (kept open); null without a font.
    static TTF_Font* Open(int pixelSize);
    // Distance between baselines of two lines at `pixelSize`; zero without a font.
    static int LineHeight(int pixelSize);
};

}  // namespace engine
