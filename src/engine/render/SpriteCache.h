#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Texture;
class VectorSprite;

// Rasterised vector art, drawn once per recipe and size. Sprites of the same recipe share one
// texture, whose pixels are drawn the first time they are needed. With a cache folder set (the
// program sets the user's), the pixels are also kept there, one file per recipe, and read back
// on later starts instead of being drawn again, in the format textures take, coded in runs of
// one colour, so reading one back is little more than a fill. A file is only used when it is whole
// and made from exactly the same recipe, size and pixel format (its header carries them, its pixels
// a checksum); any other file is drawn again and replaced. Files are written on a thread of their
// own (at once where the build has no threads). The folder is kept within kKeptBytes, the files
// this run has neither read nor written going first, the longest written first: a sprite drawn at
// a size it never takes again (one scaled at random, a window size tried once) would otherwise be
// kept, and on the web read before every start, for ever.
class SpriteCache {
public:
    static constexpr uintmax_t kKeptBytes = uintmax_t{8} << 20;

    // The folder of the cache files; empty (the default) keeps the pixels in memory only.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    // $XDG_CACHE_HOME/tumbleroost, else ~/.cache/tumbleroost; empty when neither is known.
    static std::filesystem::path DefaultFolder();
    // Returns once every file of the sprites drawn so far is written.
    static void FinishWrites();

    // The texture of `art`, shared with every earlier sprite of the same recipe while one of
    // them lives.
    static std::shared_ptr<Texture> TextureOf(const VectorSprite& art);
    // Where the pixels of `art` are kept in the cache folder.
    static std::filesystem::path FileOf(const VectorSprite& art);

private:
    // The pixels of `art`: read from its cache file when that is valid, else drawn (and stored).
    static SDL_Surface* Make(const VectorSprite& art, const std::string& recipe);
};

}  // namespace engine
