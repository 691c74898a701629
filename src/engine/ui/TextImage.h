#pragma once

#include "engine/Math.h"
#include "engine/ui/Alignment.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace engine::ui {

// The glyphs of one text, rendered white (a tint colours them) at the pixel size of the
// output, so labels stay sharp in a large window.
class TextImage {
public:
    // How the text is rendered.
    struct Key {
        int pixelSize = 0;
        // Line width in pixels at which lines wrap; 0 wraps only at line breaks.
        int wrapPixels = 0;
        // Wrapped lines are aligned to the left, centre or right of each other.
        int lineAlignment = 0;
        bool operator==(const Key&) const = default;
    };

    // Null texture when the text is empty or the font is missing.
    static std::shared_ptr<const TextImage> Render(std::string text, const Key& key);

    bool Shows(const std::string& text, const Key& key) const {
        return m_key == key && m_text == text;
    }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // Size in output pixels.
    Vec2 pixelSize() const { return m_pixelSize; }

private:
    TextImage(std::string text, const Key& key, std::shared_ptr<Texture> texture);

    std::string m_text;
    Key m_key;
    std::shared_ptr<Texture> m_texture;
    Vec2 m_pixelSize{0.f};
};

}  // namespace engine::ui
