/*
 * Hands out one texture per drawing recipe and puts off making its pixels. TextureOf looks the
 * recipe up in a process-wide map of weak pointers and, on a miss, returns a deferred texture
 * whose callback runs Make. Make tries the cache file through Read; failing that, it draws the art
 * and passes the result to Write. The folder is looked up when Make runs, not when the texture is
 * handed out, so it should be set before the first pixels are needed.
 */
#include "engine/render/SpriteCache.h"

#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A cache file: the magic, width and height, the recipe's length and bytes, a checksum of the
// pixels, then the pixels (8-bit RGBA, rows without padding). Numbers in the machine's order:
// a file from another machine fails its checks and is drawn again.
constexpr std::array<char, 8> kMagic{'T', 'R', 'S', 'P', 'R', 'I', 'T', 'E'};

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

// Textures by recipe. Never destroyed, so textures held in statics can still leave at exit.
std::unordered_map<std::string, std::weak_ptr<Texture>>& Shared() {
    static auto* shared = new std::unordered_map<std::string, std::weak_ptr<Texture>>;
    return *shared;
}

// Used both to name the cache files and to check their pixels. The product wraps at 64 bits, and
// changing any step would orphan the files already stored.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed and give
        // another hash.
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

// Appends the value's raw bytes, so T must be trivially copyable and its width becomes part of the
// file format; callers cast to fixed-width types for that reason.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// The counterpart of Put: cuts the value off the front of the view. Too little input gives false
// and leaves both arguments as they were. The bytes are copied because they may not be aligned for
// T.
template <class T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof(value)) {
        return false;
    }
    std::memcpy(&value, in.data(), sizeof(value));
    in.remove_prefix(sizeof(value));
    return true;
}

// Spans pitch times height bytes, which matches the file layout only when rows have no padding.
// The view is valid while the surface lives.
std::string_view PixelsOf(const SDL_Surface& surface) {
    return {static_cast<const char*>(surface.pixels),
            static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h)};
}

// The surface kept in `file` for `recipe`; null when there is no such file or it is not valid.
SDL_Surface* Read(const fs::path& file, const std::string& recipe, int width, int height) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return nullptr;
    }
    // A 2x2 sprite has 16 pixel bytes; with a 10-byte recipe its file must be 8 + 12 + 10 + 8 + 16
    // = 54 bytes long.
    const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // A file of any other size is not this sprite's: it is not read in.
    const size_t expected =
        kMagic.size() + 3 * sizeof(uint32_t) + recipe.size() + sizeof(uint64_t) + pixelBytes;
    // Stays empty when the size is wrong, so the first Take fails and the file is turned down like
    // any other invalid one.
    std::string bytes;
    if (static_cast<std::streamoff>(in.tellg()) == static_cast<std::streamoff>(expected)) {
        bytes.resize(expected);
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(expected));
        // Cut to what was really read, so a short read fails the checks instead of passing zeros
        // off as data.
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    std::string_view rest = bytes;
    std::array<char, 8> magic{};
    uint32_t w = 0;
    uint32_t h = 0;
    uint32_t recipeSize = 0;
    uint64_t checksum = 0;
    // Fields are taken in the order Write puts them, stopping at the first failure. Comparing the
    // whole recipe also tells apart two recipes whose hashes give the same file name.
    const bool header = Take(rest, magic) && Take(rest, w) && Take(rest, h) &&
                        Take(rest, recipeSize) && magic == kMagic &&
                        w == static_cast<uint32_t>(width) && h == static_cast<uint32_t>(height) &&
                        recipeSize == recipe.size() && rest.substr(0, recipeSize) == recipe;
    if (header) {
        rest.remove_prefix(recipeSize);
    }
    if (!header || !Take(rest, checksum) || rest.size() != pixelBytes || Fnv1a(rest) != checksum) {
        spdlog::warn("render: the cached sprite {} is damaged or stale; drawing it again",
                     file.string());
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // One copy for all rows works only when the surface has no row padding; otherwise null makes
    // the caller draw the art.
    if (surface && surface->pitch == width * 4) {
        std::memcpy(surface->pixels, rest.data(), pixelBytes);
        return surface;
    }
    SDL_FreeSurface(surface);
    return nullptr;
}

// Keeps the surface in `file`, written aside and then moved in place, so a reader never sees
// half a file.
void Write(const fs::path& file, const std::string& recipe, const SDL_Surface& surface) {
    static bool warned = false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::string bytes(kMagic.begin(), kMagic.end());
    Put(bytes, static_cast<uint32_t>(surface.w));
    Put(bytes, static_cast<uint32_t>(surface.h));
    Put(bytes, static_cast<uint32_t>(recipe.size()));
    bytes += recipe;
    Put(bytes, Fnv1a(PixelsOf(surface)));
    bytes += PixelsOf(surface);
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write shows here too, since the stream keeps its error state. The block
        // then closes the file before it is renamed.
        if (!out.flush()) {
            error = std::make_error_code(std::errc::io_error);
        }
    }
    if (!error) {
        fs::rename(part, file, error);
    }
    if (error) {
        // This reuses error, so the branch must already have been chosen; the half-made file goes
        // even when the warning was given before.
        fs::remove(part, error);
        if (!warned) {
            warned = true;
            spdlog::warn("render: cannot keep drawn sprites in {}; they are drawn at each start",
                         file.parent_path().string());
        }
    }
}

}  // namespace

void SpriteCache::SetFolder(fs::path folder) {
    Folder() = std::move(folder);
}

const fs::path& SpriteCache::folder() {
    return Folder();
}

fs::path SpriteCache::DefaultFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] != '\0') {
        return fs::path(cacheHome) / "tumbleroost";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return fs::path(home) / ".cache" / "tumbleroost";
    }
    // Passed to SetFolder, an empty path leaves the disk cache off.
    return {};
}

fs::path SpriteCache::FileOf(const VectorSprite& art) {
    // The name is the recipe's hash as 16 hex digits, padded with zeros. With no folder set the
    // path would be relative, so Make tests for that before calling.
    return Folder() / "sprites" / fmt::format("{:016x}.sprite", Fnv1a(art.Recipe()));
}

std::shared_ptr<Texture> SpriteCache::TextureOf(const VectorSprite& art) {
    std::string recipe = art.Recipe();
    // A new recipe gets an empty slot here, which fails to lock just as an expired one does; both
    // cases go on to fill the slot with a new texture.
    std::weak_ptr<Texture>& slot = Shared()[recipe];
    if (auto texture = slot.lock()) {
        return texture;
    }
    // The callback holds its own copy of the art and recipe, because the caller's art may be gone
    // by the time the pixels are needed.
    auto texture =
        Texture::Deferred(art.pixelWidth(), art.pixelHeight(),
                          [art, recipe = std::move(recipe)] { return Make(art, recipe); });
    slot = texture;
    return texture;
}

SDL_Surface* SpriteCache::Make(const VectorSprite& art, const std::string& recipe) {
    const int w = art.pixelWidth();
    const int h = art.pixelHeight();
    const fs::path file = Folder().empty() ? fs::path() : FileOf(art);
    if (!file.empty()) {
        if (SDL_Surface* kept = Read(file, recipe, w, h)) {
            return kept;
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("render: cannot rasterise a {}x{} vector sprite: {}", w, h, SDL_GetError());
        return nullptr;
    }
    art.Draw(static_cast<uint8_t*>(surface->pixels), surface->pitch);
    if (!file.empty()) {
        // A failed write is not passed on: the surface just drawn is returned either way.
        Write(file, recipe, *surface);
    }
    return surface;
}

}  // namespace engine
