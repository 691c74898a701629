/*
 * Checks an on-disk cache of rasterised vector art by drawing a small test picture, looking at or
 * altering the file it leaves, and drawing again. The fixture points the cache, which is shared
 * static state, at a folder of its own for the length of a test. Reading pixels is what makes the
 * cache draw or load, and FinishWrites has to come before a test looks at the file. Since good
 * pixels can come from a file or from a redraw, the tests tell the two apart by planted pixels or
 * by the log.
 */
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::SpriteCache;
using engine::VectorSprite;

const Color kRed{1.f, 0.f, 0.f, 1.f};

VectorSprite Art(int resolution = 40) {
    return VectorSprite({2.f, 1.f}, resolution)
        .RoundedRect({0.f, 0.f}, {1.8f, 0.8f}, 0.3f, kRed, {0.f, 0.f, 0.f, 1.f}, 0.1f);
}

// Gives an empty string when the file can't be opened.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller goes on to rasterise.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every pixel of a fresh sprite of `art` (one no earlier sprite shares) against Shade.
int WrongPixels(const VectorSprite& art) {
    // This is released on return, so a second call for the same art has to get its pixels again,
    // from the kept file if that is accepted.
    const auto sprite = art.Rasterise();
    int wrong = 0;
    for (int y = 0; y < art.pixelHeight(); ++y) {
        for (int x = 0; x < art.pixelWidth(); ++x) {
            const Color expected = glm::clamp(art.Shade(x, y), Color(0.f), Color(1.f));
            const Color actual = sprite->texture()->Pixel(x, y);
            // Storing a channel in 8 bits moves it by up to 0.5/255, so 0.6/255 allows for
            // rounding but still catches a value one step off. A pixel counts once however many
            // channels differ.
            wrong += glm::any(glm::greaterThan(glm::abs(actual - expected), Color(0.6f / 255.f)));
        }
    }
    return wrong;
}

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        SpriteCache::SetFolder(m_folder.path());
    }
    // Runs before m_folder is destroyed, so the static cache does not keep this test's path.
    void TearDown() override { SpriteCache::SetFolder({}); }

    support::TestFolder m_folder{"tumbleroost-sprites"};
};

TEST_F(SpriteCacheTest, OneRecipeAndSizeIsDrawnOnceAndShared) {
    const auto a = Art().Rasterise();
    const auto b = Art().Rasterise();
    const auto finer = Art(80).Rasterise();
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), finer->texture());
    // Nothing is drawn (or kept) before the pixels are needed.
    EXPECT_FALSE(std::filesystem::exists(SpriteCache::FileOf(Art())));
    // Asking for one pixel forces the drawing, and FinishWrites then waits for the file that the
    // next check looks for.
    a->texture()->Pixel(0, 0);
    SpriteCache::FinishWrites();
    EXPECT_TRUE(std::filesystem::exists(SpriteCache::FileOf(Art())));
}

TEST_F(SpriteCacheTest, AValidFileIsReadInsteadOfDrawn) {
    ASSERT_EQ(WrongPixels(Art()), 0);
    SpriteCache::FinishWrites();
    const auto file = SpriteCache::FileOf(Art());
    std::string kept = ReadAll(file);
    // Other pixels with their own checksum (FNV-1a over 64-bit words) in a file of the same
    // recipe: what the next start shows comes from the file. They are one run of blue: a count
    // of every pixel, then the pixel.
    uint32_t recipeBytes = 0;
    std::memcpy(&recipeBytes, kept.data() + 20, 4);
    // Keeps the 24-byte header and the recipe, whose length is stored at byte 20, and cuts off the
    // old checksum and pixels.
    kept.resize(24 + recipeBytes);
    // Art() is 40 by 20 pixels, so the run is 800 long. On a little-endian machine the pixel lies
    // in memory as 00 00 ff ff: no red, no green, full blue, opaque.
    const uint32_t coded[2] = {uint32_t(Art().pixelWidth() * Art().pixelHeight()), 0xffff0000u};
    uint64_t word = 0;
    std::memcpy(&word, coded, 8);
    // The run is exactly one 64-bit word, so the hash is a single step: xor into the offset basis,
    // then multiply by the prime.
    const uint64_t hash = (14695981039346656037ull ^ word) * 1099511628211ull;
    kept.append(reinterpret_cast<const char*>(&hash), 8);
    kept.append(reinterpret_cast<const char*>(coded), 8);
    WriteAll(file, kept);

    const auto sprite = Art().Rasterise();
    // Drawn from the recipe, this centre pixel would be red, so blue proves the file was used.
    EXPECT_EQ(sprite->texture()->Pixel(20, 10), Color(0.f, 0.f, 1.f, 1.f));
}

TEST_F(SpriteCacheTest, KeptPixelsAreReadBackAsDrawnInAFractionOfTheirBytes) {
    // Forty overlapping translucent circles in eight columns and five rows, giving many blended
    // colours where flat art has long runs.
    VectorSprite dots({1.f, 1.f}, 64);
    for (int i = 0; i < 40; ++i) {
        dots.Circle({0.04f * float(i % 8) - 0.3f, 0.1f * float(i / 8) - 0.2f},
                    0.03f + 0.002f * float(i),
                    {0.1f * float(i % 10), 0.5f, 1.f, 0.5f + 0.01f * float(i)});
    }
    for (const VectorSprite& art : {Art(), Art(301), dots}) {
        ASSERT_EQ(WrongPixels(art), 0);
        SpriteCache::FinishWrites();
        engine::LogCapture::Instance().Clear();
        EXPECT_EQ(WrongPixels(art), 0);
        // A rejected file would be redrawn with correct pixels too, so the log has to show that
        // the second pass accepted it.
        EXPECT_FALSE(engine::LogCapture::Instance().Contains("damaged or stale"));
    }
    // Flat art with soft edges: most pixels repeat the one before.
    const auto fileBytes = std::filesystem::file_size(SpriteCache::FileOf(Art(301)));
    EXPECT_LT(fileBytes, size_t(Art(301).pixelWidth() * Art(301).pixelHeight() * 4) / 10);
}

TEST_F(SpriteCacheTest, TheFolderIsTrimmedToItsBudgetKeepingWhatThisRunUses) {
    namespace fs = std::filesystem;
    const fs::path readBack = SpriteCache::FileOf(Art());
    const fs::path folder = readBack.parent_path();
    // Sizes drawn once on earlier starts, each a third of the budget: with this run's files
    // the folder is over it, by less than one of them.
    const std::string third(SpriteCache::kKeptBytes / 3, 'x');
    const std::vector<fs::path> stale{folder / "a.sprite", folder / "b.sprite",
                                      folder / "c.sprite"};
    fs::create_directories(folder);
    for (const fs::path& file : stale) {
        WriteAll(file, third);
    }
    // As large as a stale sprite but not a .sprite file. If it counted towards the budget, two
    // stale files would have to go instead of one.
    WriteAll(folder / "notes.txt", third);
    // Art kept at this start and read back.
    ASSERT_EQ(WrongPixels(Art()), 0);
    SpriteCache::FinishWrites();
    ASSERT_EQ(WrongPixels(Art()), 0);
    ASSERT_EQ(WrongPixels(Art(60)), 0);
    SpriteCache::FinishWrites();

    int staleLeft = 0;
    uintmax_t kept = 0;
    for (const fs::path& file : stale) {
        if (fs::exists(file)) {
            ++staleLeft;
            kept += fs::file_size(file);
        }
    }
    // Three thirds plus two small files is just over the budget, and removing one stale file
    // brings it back under.
    EXPECT_EQ(staleLeft, 2);
    EXPECT_TRUE(fs::exists(readBack));
    EXPECT_TRUE(fs::exists(SpriteCache::FileOf(Art(60))));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    kept += fs::file_size(readBack) + fs::file_size(SpriteCache::FileOf(Art(60)));
    EXPECT_LE(kept, SpriteCache::kKeptBytes);
}

// One way to spoil a kept file: apply edits its bytes in place, and name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

// Uses WithParamInterface because TestWithParam would bring in a second testing::Test base beside
// the fixture's.
class SpriteCacheDamageTest : public SpriteCacheTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(SpriteCacheDamageTest, IsDrawnAgainAndTheFileReplaced) {
    ASSERT_EQ(WrongPixels(Art()), 0);
    SpriteCache::FinishWrites();
    const auto file = SpriteCache::FileOf(Art());
    const std::string good = ReadAll(file);
    std::string bad = good;
    GetParam().apply(bad);
    WriteAll(file, bad);
    engine::LogCapture::Instance().Clear();

    EXPECT_EQ(WrongPixels(Art()), 0);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("damaged or stale"));
    SpriteCache::FinishWrites();
    // Byte equality also requires that drawing and encoding the same recipe twice gives the same
    // file.
    EXPECT_EQ(ReadAll(file), good);
}

// Xor with a non-zero value always changes the byte. Offsets 8 and 16 lie in the header and 24 is
// the first recipe byte, while PixelFlipped counts back from the end and so needs a file of at
// least 100 bytes. NotACacheFile keeps the length, so the size alone can't give it away.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteCacheDamageTest,
    ::testing::Values(Damage{"Truncated", [](std::string& f) { f.resize(f.size() / 2); }},
                      Damage{"PixelFlipped", [](std::string& f) { f[f.size() - 100] ^= 0x5A; }},
                      Damage{"OtherRecipe", [](std::string& f) { f[24] ^= 0x01; }},
                      Damage{"OtherSize", [](std::string& f) { f[8] ^= 0x01; }},
                      Damage{"OtherFormat", [](std::string& f) { f[16] ^= 0x01; }},
                      Damage{"NotACacheFile", [](std::string& f) { f.assign(f.size(), 'x'); }},
                      Damage{"Empty", [](std::string& f) { f.clear(); }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
