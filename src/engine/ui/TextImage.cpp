#include "engine/ui/TextImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace engine::ui {

TextImage::TextImage(std::string text, const Key& key, std::shared_ptr<Texture> texture)
    : m_text(std::move(text)), m_key(key), m_texture(std::move(texture)) {
    if (m_texture) {
        m_pixelSize = {static_cast<float>(m_texture->width()),
                       static_cast<float>(m_texture->height())};
    }
}

std::shared_ptr<const TextImage> TextImage::Render(std::string text, const Key& key) {
    std::shared_ptr<Texture> texture;
    TTF_Font* font = text.empty() || key.pixelSize <= 0
                         ? nullptr
                         : FontLibrary::Instance().Font(key.pixelSize, key.bold);
    if (font) {
        const int align = key.lineAlignment == 1   ? TTF_WRAPPED_ALIGN_CENTER
                          : key.lineAlignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT;
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(key.wrapPixels, 0)));
        if (!surface) {
            spdlog::warn("UI: cannot render the text \"{}\": {}", text, TTF_GetError());
        }
        texture = Texture::FromSurface(surface);
    }
    return std::shared_ptr<const TextImage>(
        new TextImage(std::move(text), key, std::move(texture)));
}

}  // namespace engine::ui
