/*
 * Checks two behaviours that derive UI sizes from another rectangle: one computes grid cell sizes
 * from a basis width, the other caps a panel's width by its canvas. Both tests build a small scene
 * on a new host per case and set the fields inside a SceneBuild block. The grid result is read as
 * soon as that block ends, while the panel's width is read after one frame.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIGridHorizontalRectFix.h"
#include "ui/UIWidthLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::GridLayout;
using engine::ui::RectTransform;

// widthLimit holds the lower bound in x and the upper in y. The expected width is the basis width
// held to those bounds, divided by elementCount, less leftInset / 2 in integers: 600 / 4 - 5 / 2 =
// 150 - 2 = 148. A heightReference of 0 gives square cells; 90 gives a height of 90.
struct GridCase {
    const char* name;
    float basisWidth;
    Vec2 widthLimit;
    int elementCount;
    int leftInset;
    float heightReference;
    bool withGrid;
    Vec2 expectedCell;
};

TEST(GridHorizontalRectFix, SplitsTheBasisWidthIntoCellsLessHalfTheWholeInset) {
    const std::vector<GridCase> cases{
        {"odd inset halves by integer division", 600, {0, 1000}, 4, 5, 0, true, {148, 148}},
        {"height reference above zero", 600, {0, 1000}, 4, 4, 90, true, {148, 90}},
        {"width held at the upper limit", 1200, {0, 800}, 4, 0, 0, true, {200, 200}},
        {"width held at the lower limit", 100, {300, 800}, 3, 7, 0, true, {97, 97}},
        {"no grid, nothing changes", 600, {0, 1000}, 4, 5, 0, false, {100, 100}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Host host;
        GameObject& basis = host.scene().CreateObject("basis");
        GameObject& row = host.scene().CreateObject("row");
        GridLayout* grid = nullptr;
        {
            engine::SceneBuild build(host.scene());
            RectTransform& basisRect = basis.AddComponent<RectTransform>();
            basisRect.sizeDelta = {c.basisWidth, 50};
            RectTransform& rowRect = row.AddComponent<RectTransform>();
            // The grid is kept even when the fix is not given it, so the last case can show that
            // its cell size stays at 100 by 100.
            grid = &row.AddComponent<GridLayout>();
            grid->padding.left = c.leftInset;
            auto& fix = row.AddComponent<UIGridHorizontalRectFix>();
            fix.m_RectBasis = &basisRect;
            fix.m_RectTransform = &rowRect;
            fix.m_rectWidthLimit = c.widthLimit;
            fix.m_GridLayoutGroup = c.withGrid ? grid : nullptr;
            fix.m_FixedElementCount = c.elementCount;
            fix.m_HeightReference = c.heightReference;
        }
        // No frame is stepped here, so the size must already be set when the build block closes.
        EXPECT_EQ(grid->cellSize, c.expectedCell);
    }
}

// The canvas leaves 720 - 40 = 680. A limit of 600 is smaller and wins; a limit of 700 is larger,
// so the panel gets 680. As 700 is still below 720, the second case would fail if the margins were
// ignored.
TEST(WidthLimiter, TakesTheCanvasWidthLessMarginsUpToTheLimit) {
    const std::vector<std::pair<float, float>> limitAndWidth{{600, 600}, {700, 680}};
    for (const auto& [limit, width] : limitAndWidth) {
        SCOPED_TRACE(limit);
        engine::Host host;
        RectTransform* panel = nullptr;
        {
            engine::SceneBuild build(host.scene());
            GameObject& canvas = host.scene().CreateObject("canvas");
            RectTransform& canvasRect = canvas.AddComponent<RectTransform>();
            canvasRect.sizeDelta = {720, 1280};
            GameObject& panelObject = host.scene().CreateObject("panel", &canvas);
            panel = &panelObject.AddComponent<RectTransform>();
            panel->anchorMin = {0.5f, 0.5f};
            panel->anchorMax = {0.5f, 0.5f};
            auto& limiter = panelObject.AddComponent<UIWidthLimiter>();
            limiter.m_CanvasReference = &canvasRect;
            limiter.m_RectTransform = panel;
            limiter.m_widthLimit = limit;
            limiter.m_Margins = 40;
        }
        host.Step(1);
        EXPECT_EQ(panel->size().x, width);
    }
}

}  // namespace
