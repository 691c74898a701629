#pragma once

#include "engine/render/GeometryQueue.h"
#include "engine/render/PictureWrite.h"

#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Where a frame goes: a renderer and its pixel size. Either a software renderer on its own
// surface (in the 32-bit format of a desktop window's pixels) (headless frames, screenshots) or a
// renderer borrowed from the window. Every target has a serial so textures can tell whether their
// uploaded copies are still alive (a destroyed renderer frees its textures itself).
class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> Software(int width, int height);
    static std::unique_ptr<RenderTarget> Borrowed(SDL_Renderer* renderer, int width, int height);

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    SDL_Renderer* renderer() const { return m_renderer; }
    // The pixels of a software target; null for a borrowed one.
    SDL_Surface* surface() const { return m_surface; }
    // The pixels the renderer draws into when it is SDL's software renderer: the target's own,
    // or the window's for a borrowed one; null when it draws elsewhere.
    SDL_Surface* softwareSurface() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint64_t serial() const { return m_serial; }
    // The pixel format textures are uploaded in: the one the renderer draws fastest from (the
    // 32-bit format of the window's own pixels where it takes it).
    uint32_t textureFormat() const { return m_textureFormat; }
    // The frame's triangles on their way to the renderer.
    GeometryQueue& queue() { return m_queue; }

    // A borrowed target's renderer changed output size (the window was resized); it keeps its
    // serial, so uploaded textures stay valid.
    void SetBorrowedSize(int width, int height);

    // Writes the surface of a software target as a PNG. A write that fails (a full disk, a
    // file-size limit) leaves no partial file behind.
    PictureWrite SavePng(const std::filesystem::path& file) const;

    static bool Alive(uint64_t serial);

private:
    RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_serial = 0;
    uint32_t m_textureFormat = 0;
    bool m_software = false;
    GeometryQueue m_queue;
};

}  // namespace engine
