// The arcade's art: an icon of its own shape for every game of the shipped list, and the close
// button the other full-screen panels wear too.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platformservices/GameServicesScreen.h"
#include "platformservices/HouseAdCatalog.h"
#include "scene/ArcadeArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platformservices::HouseAdCatalog;

// Where the icon's white sign is: its pixels that are nearly white and opaque.
std::vector<bool> SignMask(const engine::Texture& icon) {
    // Filled row by row, so pixel (x, y) is at index y * width + x. One channel at or below 0.9 is
    // enough to leave a pixel out: a pale yellow of 1, 1, 0.8 is not part of the sign.
    std::vector<bool> mask;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const engine::Color p = icon.Pixel(x, y);
            mask.push_back(p.r > 0.9f && p.g > 0.9f && p.b > 0.9f && p.a > 0.9f);
        }
    }
    return mask;
}

TEST(ArcadeArtTest, EveryGameOfTheListHasAnIconOfItsOwnShape) {
    engine::Host host;
    scene::arcade_art::RegisterArcadeArt(host);
    const HouseAdCatalog games = HouseAdCatalog::Load(
        host.resources(), HouseAdCatalog::kResourcePath, "", HouseAdCatalog::Unavailable::Keep);
    // A short or empty list would let the pair comparison below pass with little or nothing
    // compared.
    ASSERT_GE(games.size(), 12u);
    std::vector<std::vector<bool>> masks;
    for (const HouseAdCatalog::Game& game : games.games()) {
        const auto icon = host.resources().Get<engine::Sprite>(
            std::string(HouseAdCatalog::kIconFolder) + game.gameName);
        ASSERT_TRUE(icon) << game.gameName;
        masks.push_back(SignMask(*icon->texture()));
    }
    // Starting b at a + 1 takes each pair once and never compares an icon with itself. Masks are
    // compared index by index, so the icons need the same dimensions.
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            // Counts the pixels that are sign in one icon and not in the other. The limit is a
            // fiftieth of the picture: for 100 by 100 pixels, 10000 / 50 is 200, so 201 must
            // differ.
            size_t differing = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                differing += masks[a][i] != masks[b][i];
            }
            // More than a sliver of outline: a different shape, not the same one redrawn.
            EXPECT_GT(differing, masks[a].size() / 50)
                << games.games()[a].gameName << " and " << games.games()[b].gameName;
        }
    }
}

// Compares pictures and not sprite objects, so the panel may hold its own copy of the button as
// long as it looks the same.
TEST(ArcadeArtTest, TheServicesScreensCloseWithTheArcadesButton) {
    engine::Host host;
    scene::arcade_art::RegisterArcadeArt(host);
    const auto arcadeClose = host.resources().Get<engine::Sprite>(scene::arcade_art::kButtonClose);
    ASSERT_TRUE(arcadeClose);
    platformservices::GameServicesScreen& screen =
        platformservices::GameServicesScreen::Create(host.scene(), 1100, {});
    const auto* image = screen.closeButton().gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(image && image->sprite) << "a drawn button, not a plain box";
    const engine::Texture& ours = *image->sprite->texture();
    const engine::Texture& theirs = *arcadeClose->texture();
    ASSERT_EQ(ours.width(), theirs.width());
    // Every eighth pixel in both directions is a sample of one in 64, dense enough to notice
    // another drawing while keeping the number of checks low.
    for (int y = 0; y < ours.height(); y += 8) {
        for (int x = 0; x < ours.width(); x += 8) {
            EXPECT_EQ(ours.Pixel(x, y), theirs.Pixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
