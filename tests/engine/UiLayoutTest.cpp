/*
 * Checks where RectTransform puts UI rects on the canvas and how GridLayout places and sizes the
 * children of a rect. The tests build widgets under one Canvas object in the fixture's scene, set
 * anchors, pivots and sizes, then compare the resulting rects with values worked out by hand.
 * Rects are given by their lower-left corner with y growing upwards; the grid cases measure down
 * from the top and are flipped before the comparison. Grids are laid out by ForceLayout(), or by
 * host.Step() in the last test.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Vec2;
using engine::ui::GridLayout;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Allows 0.001 canvas units of play for float rounding. The checks do not stop at the first
// failure, so a wrong rect reports each number that is off.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

class UiLayoutTest : public ::testing::Test {
protected:
    // Must stay declared before canvas: members are initialised in order of declaration, and
    // MakeCanvas() already uses host.scene().
    engine::Host host;
    engine::GameObject& canvas = MakeCanvas();

    engine::GameObject& MakeCanvas() {
        engine::GameObject& object = host.scene().CreateObject("Canvas");
        object.AddComponent<engine::ui::Canvas>();
        object.AddComponent<RectTransform>();
        return object;
    }

    // The new RectTransform keeps its default values, which the tests rely on wherever they set no
    // anchors.
    RectTransform& Widget(engine::GameObject& parent, const char* name) {
        return host.scene().CreateObject(name, &parent).AddComponent<RectTransform>();
    }
};

// sizeDelta is added to the span between the anchors, so it is the whole size where they coincide
// and an inset or outset where they are apart. anchoredPosition moves the pivot away from the
// point that the pivot fractions mark between the anchors. The expected values are in canvas
// units, not relative to the parent.
struct AnchorCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 expectedMin, expectedSize;
    // GoogleTest finds this through argument-dependent lookup and shows the label in place of the
    // raw bytes of the case.
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.label; }
};

class UiAnchorTest : public UiLayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UiAnchorTest, PlacesTheRectInItsParent) {
    const AnchorCase& c = GetParam();
    // A 400 x 300 parent whose lower-left corner is at (100, 200) on the canvas.
    RectTransform& parent = Widget(canvas, "Parent");
    // With anchors and pivot all at the canvas's lower-left corner, the anchored position is also
    // the parent's lower-left corner.
    parent.anchorMin = parent.anchorMax = Vec2(0.f);
    parent.pivot = Vec2(0.f);
    parent.sizeDelta = {400.f, 300.f};
    parent.SetAnchoredPosition({100.f, 200.f});

    RectTransform& child = Widget(parent.gameObject(), "Child");
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.sizeDelta = c.sizeDelta;
    child.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(child.canvasRect(), c.expectedMin, c.expectedSize);
    // The centre must hit and a point one unit outside the lower-left corner must miss: (310, 370)
    // and (259, 344) for CentredPoint.
    EXPECT_TRUE(child.ContainsCanvasPoint(c.expectedMin + c.expectedSize * 0.5f));
    EXPECT_FALSE(child.ContainsCanvasPoint(c.expectedMin - Vec2(1.f)));
}

// In CentredPoint the anchor is the parent's centre (300, 350), the offset puts the pivot at (310,
// 370), and taking off half of 100 x 50 gives (260, 345). In StretchedWithInsets the anchors span
// 400 x 300, the negative sizeDelta leaves 380 x 260, and centring that gives (110, 220). In
// RightHalf the anchors span x from 300 to 500; the pivot is the lower-right corner, moved to
// (490, 200), so a width of 200 starts at 290.
INSTANTIATE_TEST_SUITE_P(Cases, UiAnchorTest,
                         ::testing::Values(AnchorCase{"CentredPoint",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100.f, 50.f},
                                                      {10.f, 20.f},
                                                      {260.f, 345.f},
                                                      {100.f, 50.f}},
                                           AnchorCase{"UpperLeftCornerPivot",
                                                      {0.f, 1.f},
                                                      {0.f, 1.f},
                                                      {0.f, 1.f},
                                                      {80.f, 40.f},
                                                      {15.f, -25.f},
                                                      {115.f, 435.f},
                                                      {80.f, 40.f}},
                                           AnchorCase{"StretchedWithInsets",
                                                      {0.f, 0.f},
                                                      {1.f, 1.f},
                                                      {0.5f, 0.5f},
                                                      {-20.f, -40.f},
                                                      {0.f, 0.f},
                                                      {110.f, 220.f},
                                                      {380.f, 260.f}},
                                           AnchorCase{"HorizontalBandFromBottomPivot",
                                                      {0.f, 0.5f},
                                                      {1.f, 0.5f},
                                                      {0.5f, 0.f},
                                                      {-100.f, 80.f},
                                                      {0.f, 30.f},
                                                      {150.f, 380.f},
                                                      {300.f, 80.f}},
                                           AnchorCase{"RightHalf",
                                                      {0.5f, 0.f},
                                                      {1.f, 1.f},
                                                      {1.f, 0.f},
                                                      {0.f, 0.f},
                                                      {-10.f, 0.f},
                                                      {290.f, 200.f},
                                                      {200.f, 300.f}}));

TEST_F(UiLayoutTest, CanvasRootCoversTheReferenceCanvas) {
    // No step has run yet, so canvasRect() has to be right as soon as the objects exist.
    ExpectRect(canvas.GetComponent<RectTransform>()->canvasRect(), Vec2(0.f), {720.f, 1280.f});
    RectTransform& full = Widget(canvas, "Full");
    full.Stretch();
    ExpectRect(full.canvasRect(), Vec2(0.f), {720.f, 1280.f});
}

TEST_F(UiLayoutTest, StretchInsetsAndSizeKeepTheAnchors) {
    RectTransform& panel = Widget(canvas, "Panel");
    panel.pivot = {0.25f, 0.75f};
    // The first pair insets the left and bottom edges, the second the right and top: 720 - 10 - 30
    // = 680 and 1280 - 20 - 40 = 1220. The off-centre pivot shows that the insets do not depend on
    // it.
    panel.Stretch({10.f, 20.f}, {30.f, 40.f});
    ExpectRect(panel.canvasRect(), {10.f, 20.f}, {680.f, 1220.f});

    // The anchors still span 720, so a width of 300 takes a sizeDelta.x of 300 - 720 = -420.
    panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.f);
    EXPECT_EQ(panel.anchorMin, Vec2(0.f));
    EXPECT_EQ(panel.anchorMax, Vec2(1.f));
    EXPECT_NEAR(panel.size().x, 300.f, 1e-3f);
    EXPECT_NEAR(panel.size().y, 1220.f, 1e-3f);
}

TEST_F(UiLayoutTest, ScaleAndRotationActAboutThePivot) {
    RectTransform& box = Widget(canvas, "Box");
    box.sizeDelta = {100.f, 40.f};
    box.pivot = {0.f, 0.f};
    box.transform().SetLocalScale({2.f, 3.f, 1.f});
    // The pivot stays at the canvas centre; the rect grows up and to the right of it.
    ExpectRect(box.canvasRect(), {360.f, 640.f}, {200.f, 120.f});

    RectTransform& inner = Widget(box.gameObject(), "Inner");
    inner.sizeDelta = {10.f, 10.f};
    // The centre of the box in its own units is (50, 20), scaled into the canvas.
    ExpectRect(inner.canvasRect(), {360.f + 90.f, 640.f + 45.f}, {20.f, 30.f});

    box.transform().SetLocalScale({1.f, 1.f, 1.f});
    box.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    // A quarter turn anticlockwise sends the width up and the height to the left of the pivot: x
    // runs from 320 to 360 and y from 640 to 740. canvasRect() gives the upright rect around the
    // turned box.
    ExpectRect(box.canvasRect(), {320.f, 640.f}, {40.f, 100.f});
}

// expectedGrid is columns by rows. probe is an index among the active children in order of
// creation and must be below children, or no cell is picked.
struct GridCase {
    const char* label;
    GridLayout::Constraint constraint;
    int constraintCount;
    GridLayout::StartAxis axis;
    engine::ui::Alignment alignment;
    int children;
    glm::ivec2 expectedGrid;
    int probe;
    // Upper-left corner of the probed cell, measured right and down from the grid's
    // upper-left corner.
    Vec2 expectedOffset;
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.label; }
};

class UiGridTest : public UiLayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(UiGridTest, PlacesCellsRowByRowFromTheUpperLeft) {
    const GridCase& c = GetParam();
    // A 400 x 300 grid with its upper-left corner at the canvas's upper-left corner.
    RectTransform& rect = Widget(canvas, "Grid");
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.f, 1.f};
    rect.sizeDelta = {400.f, 300.f};
    GridLayout& grid = rect.gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100.f, 50.f};
    grid.spacing = {10.f, 10.f};
    // The order is left, right, top, bottom, so cells start 5 in from the left and 7 down.
    grid.padding = {5, 0, 7, 0};
    grid.constraint = c.constraint;
    grid.constraintCount = c.constraintCount;
    grid.startAxis = c.axis;
    grid.childAlignment = c.alignment;
    // Created first, so if it took a cell it would push the others on by one: in the first case
    // probe 4 would land at x 225 instead of 115.
    Widget(rect.gameObject(), "Hidden").gameObject().SetActive(false);
    RectTransform* probe = nullptr;
    for (int i = 0; i < c.children; ++i) {
        RectTransform& cell = Widget(rect.gameObject(), "Cell");
        cell.pivot = {0.3f, 0.6f};  // the layout must not depend on the cell's pivot
        if (i == c.probe) {
            probe = &cell;
        }
    }
    grid.ForceLayout();

    EXPECT_EQ(grid.gridSize(), c.expectedGrid);
    ASSERT_NE(probe, nullptr);
    // An offset of 67 down becomes a lower edge of 1280 - 67 - 50 = 1163, where 50 is the cell
    // height.
    ExpectRect(probe->canvasRect(), {c.expectedOffset.x, 1280.f - c.expectedOffset.y - 50.f},
               {100.f, 50.f});
}

using C = GridLayout::Constraint;
using A = GridLayout::StartAxis;
using Al = engine::ui::Alignment;
// With spacing, cells are 110 apart across and 60 down, so column 1, row 1 is at (5 + 110, 7 + 60)
// = (115, 67). Index 3 reaches that cell in both fixed cases, once filling along rows and once
// down columns. In LowerRightBlock a block of 210 x 110 stands in 395 x 293, and the spare 185 and
// 183 go before it. The grid size counts columns in use, hence {2, 1} for two children where three
// would fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiGridTest,
    ::testing::Values(
        // floor((400 - 5 + 10) / 110) = 3 columns; the inactive child takes no cell.
        GridCase{"FlexibleFitsThreeColumns",
                 C::Flexible,
                 0,
                 A::Horizontal,
                 Al::UpperLeft,
                 7,
                 {3, 3},
                 4,
                 {115.f, 67.f}},
        GridCase{"FixedTwoColumns",
                 C::FixedColumnCount,
                 2,
                 A::Horizontal,
                 Al::UpperLeft,
                 5,
                 {2, 3},
                 3,
                 {115.f, 67.f}},
        GridCase{"FixedTwoRowsFillsColumns",
                 C::FixedRowCount,
                 2,
                 A::Vertical,
                 Al::UpperLeft,
                 5,
                 {3, 2},
                 3,
                 {115.f, 67.f}},
        // Two cells of 210 units centred in the 395 units left of the padding.
        GridCase{"ShortRowCentred",
                 C::Flexible,
                 0,
                 A::Horizontal,
                 Al::UpperCenter,
                 2,
                 {2, 1},
                 1,
                 {5.f + 92.5f + 110.f, 7.f}},
        GridCase{"LowerRightBlock",
                 C::FixedColumnCount,
                 2,
                 A::Horizontal,
                 Al::LowerRight,
                 4,
                 {2, 2},
                 0,
                 {5.f + 185.f, 7.f + 183.f}}));

TEST_F(UiLayoutTest, GridFitsItsHeightToItsRows) {
    RectTransform& rect = Widget(canvas, "Content");
    rect.anchorMin = {0.f, 1.f};
    rect.anchorMax = {1.f, 1.f};
    rect.pivot = {0.5f, 1.f};
    rect.sizeDelta = {-320.f, 10.f};  // 400 wide
    GridLayout& grid = rect.gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100.f, 50.f};
    grid.spacing = {10.f, 10.f};
    grid.padding = {5, 5, 7, 3};
    // Fitting replaces the height of 10 set above. floor((400 - 10 + 10) / 110) = 3 columns turn
    // seven cells into three rows, 7 + 150 + 20 + 3 = 180 high.
    grid.fitHeightToContent = true;
    for (int i = 0; i < 7; ++i) {
        Widget(rect.gameObject(), "Cell");
    }
    grid.ForceLayout();
    EXPECT_NEAR(rect.size().y, 7.f + 3.f * 50.f + 2.f * 10.f + 3.f, 1e-3f);
    EXPECT_EQ(rect.anchorMin, Vec2(0.f, 1.f));
}

TEST_F(UiLayoutTest, UISystemLaysGridsOutEveryFrame) {
    RectTransform& rect = Widget(canvas, "Grid");
    rect.sizeDelta = {400.f, 300.f};
    GridLayout& grid = rect.gameObject().AddComponent<GridLayout>();
    RectTransform& cell = Widget(rect.gameObject(), "Cell");
    // Without ForceLayout(), the step alone has to apply the grid's default cell size, and then
    // the changed one.
    host.Step();
    EXPECT_EQ(cell.sizeDelta, grid.cellSize);
    grid.cellSize = {64.f, 32.f};
    host.Step();
    EXPECT_EQ(cell.sizeDelta, Vec2(64.f, 32.f));
}

}  // namespace
