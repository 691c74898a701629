#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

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

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// On the software renderer ARGB8888 (the window's XRGB pixels with alpha, which the blitter
// writes); on a GPU, RGBA32 when it takes it, so pictures are uploaded as they are kept with no
// conversion; else ARGB8888, else the renderer's first.
uint32_t PreferredTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) {
        return SDL_PIXELFORMAT_RGBA32;
    }
    const auto takes = [&info](uint32_t format) {
        return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                         format) != info.texture_formats + info.num_texture_formats;
    };
    if (!IsSoftware(renderer) && takes(SDL_PIXELFORMAT_RGBA32)) {
        return SDL_PIXELFORMAT_RGBA32;
    }
    return takes(SDL_PIXELFORMAT_ARGB8888) ? uint32_t{SDL_PIXELFORMAT_ARGB8888}
                                           : info.texture_formats[0];
}

// An SDL stream over a growing byte buffer, so a picture is encoded whole before any of it
// reaches the disk.
class BufferStream {
public:
    BufferStream() : m_ops(SDL_AllocRW()) {
        m_ops->type = SDL_RWOPS_UNKNOWN;
        m_ops->hidden.unknown.data1 = this;
        m_ops->size = [](SDL_RWops* ops) { return Sint64(Of(ops).m_bytes.size()); };
        m_ops->seek = &BufferStream::Seek;
        m_ops->read = [](SDL_RWops*, void*, size_t, size_t) { return size_t(0); };
        m_ops->write = &BufferStream::Write;
        m_ops->close = [](SDL_RWops*) { return 0; };
    }
    BufferStream(const BufferStream&) = delete;
    BufferStream& operator=(const BufferStream&) = delete;
    ~BufferStream() { SDL_FreeRW(m_ops); }

    SDL_RWops* ops() const { return m_ops; }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    static BufferStream& Of(SDL_RWops* ops) {
        return *static_cast<BufferStream*>(ops->hidden.unknown.data1);
    }
    static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
        BufferStream& stream = Of(ops);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(stream.m_position)
                                                    : Sint64(stream.m_bytes.size());
        if (base + offset < 0) {
            return SDL_SetError("seek before the start of a picture");
        }
        stream.m_position = size_t(base + offset);
        return Sint64(stream.m_position);
    }
    static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
        BufferStream& stream = Of(ops);
        const size_t length = size * count;
        if (stream.m_bytes.size() < stream.m_position + length) {
            stream.m_bytes.resize(stream.m_position + length);
        }
        std::memcpy(stream.m_bytes.data() + stream.m_position, data, length);
        stream.m_position += length;
        return count;
    }

    SDL_RWops* m_ops;
    std::vector<unsigned char> m_bytes;
    size_t m_position = 0;
};

// Writes `bytes` as the whole of `file`; gives the system's reason when any write or the
// close fails, and then removes what was written of a regular file.
std::string WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return std::strerror(errno);
    }
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        failure = errno;
    }
    if (std::fclose(out) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0) {
        return {};
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
        std::filesystem::remove(file, ignored);
    }
    return std::strerror(failure);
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

PictureWrite RenderTarget::SavePng(const std::filesystem::path& file) const {
    if (!m_surface) {
        spdlog::error("render: only a software frame can be saved as a picture");
        return {"only a software frame can be saved as a picture"};
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    BufferStream png;
    PictureWrite result;
    if (IMG_SavePNG_RW(m_surface, png.ops(), 0) != 0) {
        result.failure = IMG_GetError();
    } else {
        result.failure = WriteFile(file, png.bytes());
    }
    if (!result) {
        spdlog::error("render: cannot write {}: {}", file.string(), result.failure);
    }
    return result;
}

bool RenderTarget::Alive(uint64_t serial) {
    return LiveSerials().contains(serial);
}

}  // namespace engine
