#include "engine/render/SpriteCache.h"

#include "engine/SaveWorker.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A cache file: the magic, width, height and pixel format, the recipe's length and bytes, a
// checksum of the coded pixels, then the pixels (RGBA32, the format GPU textures take them in,
// rows without padding) coded in runs (see EncodePixels). Numbers in the machine's order: a
// file from another machine fails its checks and is drawn again.
constexpr std::array<char, 8> kMagic{'T', 'R', 'S', 'P', 'R', 'T', '0', '3'};
constexpr uint32_t kFormat = SDL_PIXELFORMAT_RGBA32;

// The art is flat colours with a pixel or two of soft edge, so nearly every pixel repeats the
// one before it. Coded, the pixels are words: a count, then either one pixel that many pixels
// repeat, or, with kSinglePixels set in the count, that many pixels one by one (a picture has
// fewer pixels than that bit is worth). The game's art takes a thirtieth of its raw bytes, so a
// start reads far less (on the web, out of IndexedDB before the game runs), and filling runs
// costs no more than copying the raw pixels.
constexpr uint32_t kSinglePixels = 0x80000000u;
// Repeats shorter than this stay among the single pixels.
constexpr size_t kShortestRun = 3;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

// Textures by recipe. Never destroyed, so textures held in statics can still leave at exit.
std::unordered_map<std::string, std::weak_ptr<Texture>>& Shared() {
    static auto* shared = new std::unordered_map<std::string, std::weak_ptr<Texture>>;
    return *shared;
}

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv1a(std::string_view bytes, uint64_t hash = kFnvBasis) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<uint8_t>(c)) * kFnvPrime;
    }
    return hash;
}

// FNV-1a over 64-bit words (the bytes past the last whole word one by one): any changed word
// changes the sum, at an eighth of the steps of the byte-wise hash.
uint64_t PixelChecksum(std::string_view bytes) {
    uint64_t hash = kFnvBasis;
    const size_t words = bytes.size() / sizeof(uint64_t);
    for (size_t i = 0; i < words; ++i) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i * sizeof(word), sizeof(word));
        hash = (hash ^ word) * kFnvPrime;
    }
    return Fnv1a(bytes.substr(words * sizeof(uint64_t)), hash);
}

// Appends the value's raw bytes, so T must be trivially copyable and its width becomes part of the
// file format; callers cast to fixed-width types for that reason.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// How many pixels from `from` (before `end`) are the same as the one at `from`.
size_t RunAt(const uint32_t* pixels, size_t from, size_t end) {
    size_t to = from + 1;
    while (to < end && pixels[to] == pixels[from]) {
        ++to;
    }
    return to - from;
}

// Appends `count` pixels to `out` coded in runs (see kSinglePixels).
void EncodePixels(const uint32_t* pixels, size_t count, std::string& out) {
    size_t at = 0;
    while (at < count) {
        size_t run = RunAt(pixels, at, count);
        if (run >= kShortestRun) {
            Put(out, static_cast<uint32_t>(run));
            Put(out, pixels[at]);
            at += run;
            continue;
        }
        const size_t first = at;
        while (at < count && run < kShortestRun) {
            at += run;
            run = at < count ? RunAt(pixels, at, count) : 0;
        }
        Put(out, static_cast<uint32_t>(at - first) | kSinglePixels);
        out.append(reinterpret_cast<const char*>(pixels + first), (at - first) * sizeof(uint32_t));
    }
}

// Decodes `coded` into exactly `count` pixels; false when it does not code exactly that many.
bool DecodePixels(std::string_view coded, uint32_t* pixels, size_t count) {
    const auto take = [&coded](void* into, size_t bytes) {
        if (coded.size() < bytes) {
            return false;
        }
        std::memcpy(into, coded.data(), bytes);
        coded.remove_prefix(bytes);
        return true;
    };
    size_t done = 0;
    while (done < count) {
        uint32_t word = 0;
        if (!take(&word, sizeof(word))) {
            return false;
        }
        const size_t n = word & ~kSinglePixels;
        if (n == 0 || n > count - done) {
            return false;
        }
        if (word & kSinglePixels) {
            if (!take(pixels + done, n * sizeof(uint32_t))) {
                return false;
            }
        } else {
            if (!take(&word, sizeof(word))) {
                return false;
            }
            std::fill_n(pixels + done, n, word);
        }
        done += n;
    }
    return coded.empty();
}

// The header `file` must start with for `recipe` at this size; the checksum follows it.
std::string HeaderOf(const std::string& recipe, int width, int height) {
    std::string header(kMagic.begin(), kMagic.end());
    Put(header, static_cast<uint32_t>(width));
    Put(header, static_cast<uint32_t>(height));
    Put(header, kFormat);
    Put(header, static_cast<uint32_t>(recipe.size()));
    return header += recipe;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadExactly(std::FILE* in, void* into, size_t bytes) {
    return std::fread(into, 1, bytes, in) == bytes;
}

// A surface whose pixels are left as they are (not cleared): the caller writes every one.
SDL_Surface* UnclearedSurface(int width, int height) {
    void* pixels = SDL_malloc(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_Surface* surface =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, kFormat)
               : nullptr;
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns its pixels: SDL frees them with it.
    surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return surface;
}

// Reads the header and checksum of `in`, then its `codedBytes` of coded pixels in one read,
// and decodes them into a new surface; null when they are not the expected ones.
SDL_Surface* ReadPixels(std::FILE* in, const std::string& header, size_t codedBytes, int width,
                        int height) {
    std::string read(header.size(), '\0');
    uint64_t checksum = 0;
    if (!ReadExactly(in, read.data(), read.size()) ||
        !ReadExactly(in, &checksum, sizeof(checksum)) || read != header) {
        return nullptr;
    }
    std::string coded(codedBytes, '\0');
    if (!ReadExactly(in, coded.data(), coded.size()) || PixelChecksum(coded) != checksum) {
        return nullptr;
    }
    SDL_Surface* surface = UnclearedSurface(width, height);
    if (surface && !DecodePixels(coded, static_cast<uint32_t*>(surface->pixels),
                                 static_cast<size_t>(width) * static_cast<size_t>(height))) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// The surface kept in `file` for `recipe`; null when there is no such file or it is not valid.
SDL_Surface* Read(const fs::path& file, const std::string& recipe, int width, int height) {
    const File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return nullptr;
    }
    const std::string header = HeaderOf(recipe, width, height);
    const size_t headerBytes = header.size() + sizeof(uint64_t);
    // Coded, a pixel takes at most two words (a count of one and the pixel), so a larger file is
    // not this sprite's and is not read in.
    const size_t mostCodedBytes =
        static_cast<size_t>(width) * static_cast<size_t>(height) * 2 * sizeof(uint32_t);
    SDL_Surface* surface = nullptr;
    long size = -1;
    if (std::fseek(in.get(), 0, SEEK_END) == 0 && (size = std::ftell(in.get())) >= 0 &&
        static_cast<size_t>(size) > headerBytes &&
        static_cast<size_t>(size) - headerBytes <= mostCodedBytes &&
        std::fseek(in.get(), 0, SEEK_SET) == 0) {
        surface =
            ReadPixels(in.get(), header, static_cast<size_t>(size) - headerBytes, width, height);
    }
    if (!surface) {
        spdlog::warn("render: the cached sprite {} is damaged or stale; drawing it again",
                     file.string());
    }
    return surface;
}

// The files this run has read or written; only the writer's jobs reach it (as they reach the
// statics of KeepWithinBudget).
std::unordered_set<std::string>& UsedThisRun() {
    static auto* used = new std::unordered_set<std::string>;
    return *used;
}

// Removes files of `folder` this run has not used, the longest written first, until its files
// take at most SpriteCache::kKeptBytes (not by the time a file was last read: setting a file's
// times does not work on the web's file systems); returns what its files take then.
uintmax_t Trim(const fs::path& folder) {
    struct Kept {
        fs::file_time_type written;
        uintmax_t bytes;
        fs::path file;
    };
    std::vector<Kept> kept;
    uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        const fs::path& file = it->path();
        if (file.extension() != ".sprite" || !it->is_regular_file(entryError)) {
            continue;
        }
        const uintmax_t bytes = it->file_size(entryError);
        const fs::file_time_type written = it->last_write_time(entryError);
        if (!entryError) {
            total += bytes;
            kept.push_back({written, bytes, file});
        }
    }
    if (total <= SpriteCache::kKeptBytes) {
        return total;
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& file : kept) {
        if (total <= SpriteCache::kKeptBytes) {
            break;
        }
        if (UsedThisRun().count(file.file.string()) == 0 && fs::remove(file.file, error)) {
            total -= file.bytes;
        }
    }
    return total;
}

// Keeps `folder` within its budget after a write of `written` bytes into it. The folder is
// listed at its first write of the run and then only when this run's writes may have taken it
// over: a start writes tens of files, and on the web each listing runs on the main thread.
void KeepWithinBudget(const fs::path& folder, uintmax_t written) {
    static fs::path listed;
    // What the folder's files take at most, from its last listing and the writes since.
    static uintmax_t bytes = 0;
    if (folder == listed && (bytes += written) <= SpriteCache::kKeptBytes) {
        return;
    }
    listed = folder;
    bytes = Trim(folder);
}

// Cache files are written on a thread of their own, so drawing a sprite never waits for the
// disk; writes still waiting at exit are finished then.
SaveWorker& Writer() {
    static SaveWorker writer;
    return writer;
}

// Keeps `bytes` (a header, room for the checksum, then the pixels) in `file`, written aside and
// then moved in place, so a reader never sees half a file.
void WriteFile(const fs::path& file, std::string& bytes, size_t checksumAt) {
    static bool warned = false;
    const uint64_t checksum = PixelChecksum(std::string_view(bytes).substr(checksumAt + 8));
    std::memcpy(bytes.data() + checksumAt, &checksum, sizeof(checksum));
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    fs::path part = file;
    part += ".part";
    {
        // One write of the whole file: in buffer-sized pieces, a file of the web's in-memory
        // file system grows, and is copied, again and again.
        const File out(std::fopen(part.c_str(), "wb"));
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size() ||
            std::fflush(out.get()) != 0) {
            error = std::make_error_code(std::errc::io_error);
        }
    }
    if (!error) {
        fs::rename(part, file, error);
    }
    if (!error) {
        UsedThisRun().insert(file.string());
        KeepWithinBudget(file.parent_path(), bytes.size());
    }
    if (error) {
        fs::remove(part, error);
        if (!warned) {
            warned = true;
            spdlog::warn("render: cannot keep drawn sprites in {}; they are drawn at each start",
                         file.parent_path().string());
        }
    }
}

// Marks `file` (just read back) as used by this run, so trimming keeps it.
void MarkUsed(const fs::path& file) {
    Writer().Post([file = file.string()]() mutable { UsedThisRun().insert(std::move(file)); });
}

// Hands the surface's pixels, coded, to the writer for `file`.
void Write(const fs::path& file, const std::string& recipe, const SDL_Surface& surface) {
    std::string bytes = HeaderOf(recipe, surface.w, surface.h);
    const size_t checksumAt = bytes.size();
    Put(bytes, uint64_t{0});
    EncodePixels(static_cast<const uint32_t*>(surface.pixels),
                 static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h), bytes);
    Writer().Post([file, bytes = std::move(bytes), checksumAt]() mutable {
        WriteFile(file, bytes, checksumAt);
    });
}

}  // namespace

void SpriteCache::SetFolder(fs::path folder) {
    Folder() = std::move(folder);
}

const fs::path& SpriteCache::folder() {
    return Folder();
}

void SpriteCache::FinishWrites() {
    Writer().Flush();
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
            MarkUsed(file);
            return kept;
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    if (!surface) {
        spdlog::error("render: cannot rasterise a {}x{} vector sprite: {}", w, h, SDL_GetError());
        return nullptr;
    }
    art.Draw(static_cast<uint8_t*>(surface->pixels), surface->pitch);
    if (!file.empty()) {
        Write(file, recipe, *surface);
    }
    return surface;
}

}  // namespace engine
