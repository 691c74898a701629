#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderTarget;

// Pixels kept on the CPU (an RGBA surface) and uploaded lazily, once per render target that
// draws them: the window renderer and the software renderer of screenshots each get their own
// GPU copy. Made from a surface (text from SDL2_ttf) or an image file, or deferred: a known size
// whose pixels are made the first time they are needed (rasterised vector art).
class Texture {
public:
    enum class Blend { Alpha, Additive };

    // Takes ownership of `surface` (converted to RGBA); null gives null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // Any format SDL2_image reads; a missing or bad file logs an error and gives null.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // A texture of `width` x `height` whose pixels `make` gives on first use (a surface it
    // hands over, or null: then the picture stays transparent and the failure is logged).
    static std::shared_ptr<Texture> Deferred(int width, int height,
                                             std::function<SDL_Surface*()> make);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return m_width; }
    int height() const { return m_height; }
    SDL_Surface* surface() const;
    // The pixel at (x, y), top-left origin; outside the image gives transparent black.
    Color Pixel(int x, int y) const;

    // A part of the picture in pixels, top-left origin.
    struct Area {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // Every pixel at full alpha (worked out once).
    bool opaque() const;
    // The largest rectangle of pixels all at full alpha (worked out once; empty when there is
    // none): what the picture hides of what is below it.
    Area opaqueArea() const;

    Blend blend() const { return m_blend; }
    // How the pixels mix with what is below: normal alpha blending, or light added (glows).
    void SetBlend(Blend blend);

    // The uploaded copy for `target`, made on first use.
    SDL_Texture* For(RenderTarget& target);
    // The surface's pixels in this area were drawn on: the uploaded copies take them.
    void PixelsChanged(int x, int y, int width, int height);

    // Textures alive, and the bytes of their pixels: those kept and every uploaded copy.
    static uint64_t LiveCount();
    static uint64_t LiveBytes();

private:
    Texture(int width, int height, SDL_Surface* surface, std::function<SDL_Surface*()> make);
    // Makes the pixels of a deferred texture.
    void Realise() const;
    uint64_t PixelBytes() const;

    struct Upload {
        uint64_t target = 0;
        SDL_Texture* texture = nullptr;
    };

    // Made on first use for a deferred texture.
    mutable SDL_Surface* m_surface = nullptr;
    mutable std::function<SDL_Surface*()> m_make;
    int m_width = 0;
    int m_height = 0;
    Blend m_blend = Blend::Alpha;
    mutable std::optional<bool> m_opaque;
    mutable std::optional<Area> m_opaqueArea;
    std::vector<Upload> m_uploads;
};

}  // namespace engine
