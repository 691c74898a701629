/*
 * Sets up what a frame is drawn to, either around a surface created here or around a renderer lent
 * by the caller, and tracks which of these targets still exist. The constructor asks the renderer
 * once for its texture format and kind, and enters a fresh serial in a process-wide set; the
 * destructor takes it out. Whether m_surface is set marks ownership: only then does the destructor
 * free renderer and surface, and only then can SavePng work.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <unordered_set>

namespace engine {
namespace {

// Serials of the targets that exist now (main thread only). Never destroyed, so textures
// held in statics can still ask at exit.
std::unordered_set<uint64_t>& LiveSerials() {
    static auto* serials = new std::unordered_set<uint64_t>;
    return *serials;
}

// Counts up from 1, so 0 belongs to no target and a serial kept after its target's end does not
// match a later one.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

// ARGB8888 (the window's XRGB pixels with alpha) when the renderer takes it, else its first.
uint32_t PreferredTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The struct is filled in only when the call returns 0, so that test has to come before the
    // format count is read.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) {
        return SDL_PIXELFORMAT_RGBA32;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) {
            return SDL_PIXELFORMAT_ARGB8888;
        }
    }
    return info.texture_formats[0];
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : m_renderer(renderer),
      m_surface(surface),
      m_width(width),
      m_height(height),
      m_serial(NextSerial()),
      m_textureFormat(PreferredTextureFormat(renderer)),
      m_software(IsSoftware(renderer)) {
    LiveSerials().insert(m_serial);
}

std::unique_ptr<RenderTarget> RenderTarget::Software(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        spdlog::error("render: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("render: cannot make a software renderer: {}", SDL_GetError());
        // No target owns the surface yet, so it is freed by hand here; once constructed, the
        // target's destructor does it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderTarget>(new RenderTarget(renderer, surface, width, height));
}

std::unique_ptr<RenderTarget> RenderTarget::Borrowed(SDL_Renderer* renderer, int width,
                                                     int height) {
    // The null surface marks the renderer as lent: the destructor leaves it for its owner to
    // destroy.
    return std::unique_ptr<RenderTarget>(new RenderTarget(renderer, nullptr, width, height));
}

RenderTarget::~RenderTarget() {
    // From here on Alive answers false for this serial, so a texture that outlives the target does
    // not free its copy a second time.
    LiveSerials().erase(m_serial);
    if (m_surface) {
        // Owned software target; destroying the renderer frees its textures too.
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
}

SDL_Surface* RenderTarget::softwareSurface() const {
    // Covers two cases: a target's own surface, or null for a borrowed renderer that is not the
    // software one.
    if (m_surface || !m_software) {
        return m_surface;
    }
    // SDL's software renderer draws into the window's surface, made anew when the window
    // changes size.
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void RenderTarget::SetBorrowedSize(int width, int height) {
    // A software target ignores the call, since its surface keeps the size it was created with.
    if (!m_surface) {
        m_width = width;
        m_height = height;
    }
}

bool RenderTarget::SavePng(const std::filesystem::path& file) const {
    if (!m_surface) {
        spdlog::error("render: only a software frame can be saved as a picture");
        return false;
    }
    // A folder that could not be made shows up as a failed save just below, which is logged.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(m_surface, file.string().c_str()) != 0) {
        spdlog::error("render: cannot write {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

bool RenderTarget::Alive(uint64_t serial) {
    return LiveSerials().contains(serial);
}

}  // namespace engine
