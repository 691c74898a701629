/*
 * Keeps a picture as an RGBA surface in memory, plus one SDL texture for each render target that
 * has drawn it. The surface is either given at the start or made by a function at first need. For
 * uploads it when a target first asks and returns the same copy afterwards, while PixelsChanged
 * and SetBlend carry later changes to the copies on living targets. Answers about opacity are
 * cached until the pixels change, and global totals follow the memory held.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

SDL_BlendMode ToSdl(Texture::Blend blend) {
    return blend == Texture::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// `surface` in RGBA (it is taken over); null when it cannot be converted.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    // Null passes straight through, so a failed picture can be handed in unchecked. A surface
    // already in this format is returned as it is, not copied.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
        spdlog::error("render: cannot convert a picture to RGBA: {}", SDL_GetError());
    }
    return converted;
}

// Textures alive and the bytes of their pixels (main thread only).
struct LiveTotals {
    uint64_t count = 0;
    uint64_t bytes = 0;
};
LiveTotals g_live;

// Copies the `area` of an RGBA surface into `texture`, in the texture's own format.
bool CopyPixels(const SDL_Surface& surface, const SDL_Rect& area, SDL_Texture* texture) {
    uint32_t format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    // The area given to SDL only places the pixels in the texture, so the source pointer must
    // itself start at the area's top left pixel.
    const auto* from =
        static_cast<const uint8_t*>(surface.pixels) + area.y * surface.pitch + area.x * 4;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        return SDL_UpdateTexture(texture, &area, from, surface.pitch) == 0;
    }
    // Converted rows are packed at four bytes a pixel, so the target format may take no more than
    // that.
    const int pitch = area.w * 4;
    // Not zero-filled: the conversion writes every byte.
    const std::unique_ptr<uint8_t[]> converted(
        new uint8_t[static_cast<size_t>(pitch) * static_cast<size_t>(area.h)]);
    return SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, from, surface.pitch, format,
                             converted.get(), pitch) == 0 &&
           SDL_UpdateTexture(texture, &area, converted.get(), pitch) == 0;
}

// The largest rectangle under a histogram of `heights` (bars a pixel wide) ending at row
// `bottom`, if larger than `best`. `rising` keeps the bars still open, lowest first.
void LargestUnder(const std::vector<int>& heights, int bottom, std::vector<int>& rising,
                  Texture::Area& best) {
    rising.clear();
    const int width = static_cast<int>(heights.size());
    // The extra step past the last bar has height 0 and closes the bars still open. For heights 2,
    // 3, 1 at row 4, the bar of 3 closes at x = 2 with area 3, then the bar of 2 closes with width
    // 2 and area 4. The last bar gives only 3, so the result is x 0, y 3, 2 wide and 2 high.
    for (int x = 0; x <= width; ++x) {
        const int height = x < width ? heights[static_cast<size_t>(x)] : 0;
        // Equal bars are closed too: the earlier one is measured too narrow, but the later one
        // reaches back over it.
        while (!rising.empty() && heights[static_cast<size_t>(rising.back())] >= height) {
            const int top = heights[static_cast<size_t>(rising.back())];
            rising.pop_back();
            // Bars between the one now last and the one just closed were at least as high as it,
            // so the rectangle extends left over them.
            const int left = rising.empty() ? 0 : rising.back() + 1;
            if (static_cast<int64_t>(top) * (x - left) > static_cast<int64_t>(best.w) * best.h) {
                best = {left, bottom - top + 1, x - left, top};
            }
        }
        rising.push_back(x);
    }
}

}  // namespace

Texture::Texture(int width, int height, SDL_Surface* surface, std::function<SDL_Surface*()> make)
    : m_surface(surface), m_make(std::move(make)), m_width(width), m_height(height) {
    ++g_live.count;
    // A deferred texture counts as alive at once, but its bytes are added only when Realise has
    // made the surface.
    g_live.bytes += m_surface ? PixelBytes() : 0;
}

uint64_t Texture::PixelBytes() const {
    return uint64_t(m_width) * uint64_t(m_height) * 4;
}

uint64_t Texture::LiveCount() {
    return g_live.count;
}

uint64_t Texture::LiveBytes() {
    return g_live.bytes;
}

// Takes the surface over even when it returns null, so the caller must not free it.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (!surface) {
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(surface->w, surface->h, surface, nullptr));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height,
                                           std::function<SDL_Surface*()> make) {
    return std::shared_ptr<Texture>(new Texture(width, height, nullptr, std::move(make)));
}

void Texture::Realise() const {
    if (m_surface || !m_make) {
        return;
    }
    SDL_Surface* made = ToRgba(m_make());
    // Dropping the function releases what it captured and means it runs at most once, even if it
    // failed.
    m_make = nullptr;
    // The size was promised before the picture existed, and the byte totals and pixel loops go by
    // it, so another size is refused.
    if (made && (made->w != m_width || made->h != m_height)) {
        spdlog::error("render: a {}x{} picture came out {}x{}", m_width, m_height, made->w,
                      made->h);
        SDL_FreeSurface(made);
        made = nullptr;
    }
    // A picture that could not be made stays transparent.
    m_surface =
        made ? made
             : SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    g_live.bytes += m_surface ? PixelBytes() : 0;
}

SDL_Surface* Texture::surface() const {
    Realise();
    return m_surface;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        spdlog::error("render: cannot read the picture {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    return FromSurface(surface);
}

Texture::~Texture() {
    for (const Upload& upload : m_uploads) {
        // A copy whose renderer is gone must not be destroyed a second time.
        if (RenderTarget::Alive(upload.target)) {
            SDL_DestroyTexture(upload.texture);
        }
    }
    --g_live.count;
    // Copies on dead targets are still in the total until For drops them, so they are subtracted
    // here as well. A 64 by 32 picture with its surface and two copies gives back 3 * 8192 bytes.
    g_live.bytes -= ((m_surface ? 1 : 0) + m_uploads.size()) * PixelBytes();
    SDL_FreeSurface(m_surface);
}

// Call this after writing to the surface, with an area inside the picture. With no copies yet only
// the cached answers are dropped, since For uploads the whole surface later.
void Texture::PixelsChanged(int x, int y, int width, int height) {
    m_opaque.reset();
    m_opaqueArea.reset();
    const SDL_Rect area{x, y, width, height};
    for (const Upload& upload : m_uploads) {
        // An upload exists only once the surface does, so it can be dereferenced here.
        if (RenderTarget::Alive(upload.target) && !CopyPixels(*m_surface, area, upload.texture)) {
            spdlog::error("render: cannot update a picture: {}", SDL_GetError());
        }
    }
}

Color Texture::Pixel(int x, int y) const {
    // The bounds are tested first, so a point outside gives zero without making a deferred
    // picture.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !surface()) {
        return Color(0.f);
    }
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    const uint8_t* p = row + x * 4;
    return Color(p[0], p[1], p[2], p[3]) / 255.f;
}

bool Texture::opaque() const {
    if (!m_opaque) {
        const SDL_Surface* s = surface();
        bool all = s != nullptr;
        for (int y = 0; all && y < m_height; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; all && x < m_width; ++x) {
                // The first pixel with alpha below 255 ends both loops. A missing surface counts
                // as not opaque.
                all = row[x * 4 + 3] == 255;
            }
        }
        m_opaque = all;
    }
    return *m_opaque;
}

Texture::Area Texture::opaqueArea() const {
    if (!m_opaqueArea) {
        Area best;
        const SDL_Surface* s = surface();
        if (s && opaque()) {
            best = {0, 0, m_width, m_height};
        } else if (s) {
            // Each column's run of opaque pixels ending at the row, a histogram per row. The
            // storage is kept for the next picture: one changed in play (a glyph sheet taking a
            // glyph) is measured again without allocating.
            thread_local std::vector<int> heights;
            thread_local std::vector<int> rising;
            heights.assign(static_cast<size_t>(m_width), 0);
            for (int y = 0; y < m_height; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < m_width; ++x) {
                    int& height = heights[static_cast<size_t>(x)];
                    // Alphas of 255, 255, 0, 255 down a column give heights 1, 2, 0, 1. Each row
                    // then offers the largest rectangle whose bottom edge lies on it, so the best
                    // over the rows is the best of the picture.
                    height = row[x * 4 + 3] == 255 ? height + 1 : 0;
                }
                LargestUnder(heights, y, rising, best);
            }
        }
        m_opaqueArea = best;
    }
    return *m_opaqueArea;
}

void Texture::SetBlend(Blend blend) {
    // Stored as well as applied, because For gives it to copies made later.
    m_blend = blend;
    for (const Upload& upload : m_uploads) {
        if (RenderTarget::Alive(upload.target)) {
            SDL_SetTextureBlendMode(upload.texture, ToSdl(blend));
        }
    }
}

SDL_Texture* Texture::For(RenderTarget& target) {
    // Copies on renderers that are gone were freed with them.
    g_live.bytes -=
        std::erase_if(m_uploads, [](const Upload& u) { return !RenderTarget::Alive(u.target); }) *
        PixelBytes();
    auto it = std::find_if(m_uploads.begin(), m_uploads.end(),
                           [&](const Upload& u) { return u.target == target.serial(); });
    if (it != m_uploads.end()) {
        return it->texture;
    }
    // This is where a deferred picture gets made when it is first drawn.
    if (!surface()) {
        return nullptr;
    }
    // Uploaded in the target's own format, so drawing needs no conversion.
    SDL_Texture* texture = SDL_CreateTexture(target.renderer(), target.textureFormat(),
                                             SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    // A failed upload is not remembered, so the next call tries again.
    if (!texture || !CopyPixels(*m_surface, {0, 0, m_width, m_height}, texture)) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        spdlog::error("render: cannot upload a {}x{} picture: {}", m_width, m_height,
                      SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, ToSdl(m_blend));
    // Smooth when scaled on renderers that can filter (the software one samples nearest).
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Recorded only after the copy succeeded, so the byte total and the destructor see complete
    // uploads only.
    m_uploads.push_back({target.serial(), texture});
    g_live.bytes += PixelBytes();
    return texture;
}

}  // namespace engine
