// The arcade's layout and backdrop behaviours on a bare canvas.
#include "arcade/OrvocadeBGAnimation.h"
#include "arcade/RawImage.h"
#include "arcade/ZOrvoCadeConstraints.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// A fixed seed and no display keep the runs repeatable.
engine::HostConfig Headless() {
    engine::HostConfig config;
    config.headless = true;
    config.seed = 1;
    return config;
}

class ArcadeWidgetsTest : public ::testing::Test {
protected:
    // The canvas object gets its rectangle and Canvas before a test hangs widgets under it.
    ArcadeWidgetsTest() {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
    }

    RectTransform& Widget(GameObject& parent, const char* name) {
        return host.scene().CreateObject(name, &parent).AddComponent<RectTransform>();
    }

    // The host is declared first because the canvas is created in its scene.
    engine::Host host{Headless()};
    GameObject& canvas = host.scene().CreateObject("canvas");
};

TEST_F(ArcadeWidgetsTest, GridCellsAndFeaturedHeightFollowTheListWidth) {
    RectTransform& list = Widget(canvas, "list");
    list.sizeDelta = {680.f, 1000.f};
    RectTransform& featured = Widget(list.gameObject(), "featured");
    auto& grid =
        Widget(list.gameObject(), "grid").gameObject().AddComponent<engine::ui::GridLayout>();
    grid.spacing = {20.f, 20.f};
    auto& constraints = canvas.AddComponent<ZOrvoCadeConstraints>();
    constraints.m_GamesListMainRect = &list;
    constraints.m_FeaturedImageLayoutElement = &featured;
    constraints.m_ReferenceFeaturedGameOffset = -80.f;
    constraints.m_GamesGridLayoutGroup = &grid;
    constraints.m_RefGridElementHeight = 40.f;
    host.Step(1);
    // Half the list width of 680 plus the offset of -80 gives the featured height: 340 - 80 = 260.
    EXPECT_FLOAT_EQ(featured.size().y, 260.f);
    // Two columns share the width left by one gap, (680 - 20) / 2 = 330. The height is half the
    // cell width plus the reference height, 165 + 40 = 205.
    EXPECT_FLOAT_EQ(grid.cellSize.x, 330.f);
    EXPECT_FLOAT_EQ(grid.cellSize.y, 205.f);
}

TEST_F(ArcadeWidgetsTest, BackdropScrollsByItsSpeedAndWrapsRound) {
    RawImage& image = Widget(canvas, "backdrop").gameObject().AddComponent<RawImage>();
    auto& scrolling = image.gameObject().AddComponent<OrvocadeBGAnimation>();
    scrolling.m_ImageComponent = &image;
    scrolling.m_scrollingSpeed = {0.6f, -0.3f};
    host.Step(120);
    const float seconds = float(host.time().time);
    // By now the offset must be large enough to be told from a standstill. After 2 s it would be
    // 1.2 across, shown as 0.2, and -0.6 down, shown as 0.4.
    ASSERT_GT(seconds, 1.5f);
    // Subtracting the floor maps negative values into the range from 0 to 1 as well, which fmod
    // would not do.
    const auto wrapped = [](float value) { return value - std::floor(value); };
    EXPECT_NEAR(image.uvRect.min.x, wrapped(0.6f * seconds), 1e-3f);
    EXPECT_NEAR(image.uvRect.min.y, wrapped(-0.3f * seconds), 1e-3f);
    // Scrolling moves the window over the picture but must not stretch it.
    EXPECT_FLOAT_EQ(image.uvRect.size.x, 1.f);
}

}  // namespace
