/*
 * Ties a rendered texture to the text and key it was made from, so its holder can check whether it
 * still fits.
 */
#include "engine/ui/TextImage.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::ui {

TextImage::TextImage(std::string text, const Key& key, std::shared_ptr<Texture> texture)
    : m_text(std::move(text)), m_key(key), m_texture(std::move(texture)) {
    if (m_texture) {
        m_pixelSize = {static_cast<float>(m_texture->width()),
                       static_cast<float>(m_texture->height())};
    }
}

std::shared_ptr<const TextImage> TextImage::Render(std::string text, const Key& key) {
    static constexpr Font::Align kAligns[3] = {Font::Align::Left, Font::Align::Center,
                                               Font::Align::Right};
    // Without a positive size there is no texture, yet an image is still returned, so the caller
    // can match it later and need not render again.
    std::shared_ptr<Texture> texture =
        key.pixelSize > 0
            ? Font::Render(text, key.pixelSize, kAligns[std::clamp(key.lineAlignment, 0, 2)],
                           key.wrapPixels)
            : nullptr;
    // The text is moved only now, after the font has read it.
    return std::shared_ptr<const TextImage>(
        new TextImage(std::move(text), key, std::move(texture)));
}

}  // namespace engine::ui
