// Skipping what cannot show (pieces under an opaque cover, outside the picture, with no alpha)
// and drawing rectangles with the game's own blitter must not change a picture: the home and
// play screens and a pole mode in flight drawn both ways agree pixel for pixel, within the
// rounding of a blend.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "control/GameScene.h"
#include "support/ModeSwitch.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class HiddenSkippingTest : public JumpGameTest {
protected:
    // The largest difference of any channel (0..255) between the screen drawn both ways.
    int Compare() {
        auto& render = engine::RenderSystem::Of(host());
        const auto skipped = dataDir() / "skipped.png";
        const auto full = dataDir() / "full.png";
        EXPECT_TRUE(render.Screenshot(skipped));
        render.SetSkipHidden(false);
        EXPECT_TRUE(render.Screenshot(full));
        render.SetSkipHidden(true);
        const auto a = engine::Texture::Load(skipped);
        const auto b = engine::Texture::Load(full);
        EXPECT_TRUE(a && b);
        if (!a || !b) {
            return 255;
        }
        int worst = 0;
        for (int y = 0; y < a->height(); ++y) {
            for (int x = 0; x < a->width(); ++x) {
                const engine::Color d = glm::abs(a->Pixel(x, y) - b->Pixel(x, y)) * 255.f;
                worst = std::max(worst, static_cast<int>(std::max({d.r, d.g, d.b}) + 0.5f));
            }
        }
        return worst;
    }
};

TEST_F(HiddenSkippingTest, HomeScreenLooksTheSame) {
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    Do("step 2");
    EXPECT_LE(Compare(), 2);
}

TEST_F(HiddenSkippingTest, PlayScreenLooksTheSame) {
    AcceptPrivacyAndPlay();
    Do("step 30");
    EXPECT_LE(Compare(), 2);
}

TEST_F(HiddenSkippingTest, PoleModeInFlightLooksTheSame) {
    AcceptPrivacyAndPlay();
    support::SwitchMode(*GameScene::instance, mode_numbers::kExtreme);
    Do("tap");
    Do("step 20");
    // The boxes' translucent faces tint a white pixel where SDL would fill the triangle itself:
    // its fill rounds each blend a little differently.
    EXPECT_LE(Compare(), 4);
}

}  // namespace
