/*
 * Checks how pointer presses travel from the input queue to buttons, the play area and a scroll
 * view. A test builds its widgets in a fresh host, feeds in pointer reports one frame at a time
 * and compares the strings that the listeners pushed to a shared log, so both the receiver and the
 * order of events are checked. Screen points have y pointing down, while widget offsets and canvas
 * rectangles have y pointing up: an offset of +500 from the centre lies at screen y 640 - 500 =
 * 140.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::RectTransform;
using Type = engine::Input::PointerEvent::Type;

// Pointer positions as the platform reports them: top-left origin, y down.
constexpr Vec2 kCentre{360.f, 640.f};

class UiInputTest : public ::testing::Test {
protected:
    // Must stay declared before ui, which is initialised from it. GoogleTest builds a new fixture
    // for each test, so no widget or pointer state carries over.
    engine::Host host;
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(host);
    std::vector<std::string> log;

    // Returns the object rather than the canvas component, so that it can be passed on as a
    // widget's parent. Between canvases of equal sortingOrder the one created later is in front,
    // so the order of these calls matters in a test.
    engine::GameObject& Canvas(const char* name, int sortingOrder = 0) {
        engine::GameObject& object = host.scene().CreateObject(name);
        object.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A widget of `size` centred `offset` from its parent's centre.
    RectTransform& Widget(engine::GameObject& parent, const char* name, Vec2 size,
                          Vec2 offset = Vec2(0.f)) {
        // Created under the parent, so the offset follows the parent when it moves, as the scroll
        // tests need for their item.
        engine::GameObject& object = host.scene().CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(offset);
        return rect;
    }

    Button& LoggedButton(engine::GameObject& parent, const std::string& name, Vec2 size,
                         Vec2 offset = Vec2(0.f)) {
        RectTransform& rect = Widget(parent, name.c_str(), size, offset);
        rect.gameObject().AddComponent<engine::ui::Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        // The name is captured by copy: callers pass literals, and the temporary string made from
        // one is gone before a listener runs.
        button.onPointerDown.AddListener([this, name] { log.push_back(name + " down"); });
        button.onClick.AddListener([this, name] { log.push_back(name + " click"); });
        return button;
    }

    // Created without a parent, outside the canvases. Its release is logged as "up", where a
    // button logs "click", so the log tells the two apart.
    engine::ui::PlayArea& LoggedPlayArea() {
        auto& area = host.scene().CreateObject("PlayArea").AddComponent<engine::ui::PlayArea>();
        area.onPointerDown.AddListener([this] { log.push_back("play down"); });
        area.onPointerUp.AddListener([this] { log.push_back("play up"); });
        return area;
    }

    // One pointer report, delivered in the next frame.
    void Pointer(Type type, Vec2 screen) {
        // The report is only queued here and takes effect in the Step that follows. A Tap
        // therefore costs two frames, which timed tests have to count.
        host.input().QueuePointer(type, screen);
        host.Step();
    }
    void Tap(Vec2 screen) {
        Pointer(Type::Down, screen);
        Pointer(Type::Up, screen);
    }
};

struct GestureCase {
    const char* label;
    // Must hold at least one point, since the test takes front() and back() without a check.
    std::vector<Vec2> path;  // pressed at the first point, released at the last
    std::vector<std::string> expected;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.label; }
};

class UiGestureTest : public UiInputTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(UiGestureTest, ClickNeedsTheReleaseOverTheButton) {
    engine::GameObject& canvas = Canvas("Canvas");
    LoggedButton(canvas, "btn", {200.f, 100.f});
    const auto& path = GetParam().path;
    Pointer(Type::Down, path.front());
    // Sends just the points between the first and the last: a path of two sends no move, a path of
    // three sends one. Writing i + 1 on the left avoids the unsigned wrap that size() - 1 would
    // give for an empty path.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        Pointer(Type::Move, path[i]);
    }
    Pointer(Type::Up, path.back());
    EXPECT_EQ(log, GetParam().expected);
}

// The button covers screen x 260 to 460 and y 590 to 690. Moves to 510 and 660 are thus off it,
// and 380 is back on it. Leaving the button in mid-gesture does not cost the click; only the
// release point and the place of the press decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiGestureTest,
    ::testing::Values(GestureCase{"PressAndRelease", {kCentre, kCentre}, {"btn down", "btn click"}},
                      GestureCase{"DraggedOffBeforeRelease",
                                  {kCentre, kCentre + Vec2(150.f, 0.f), kCentre + Vec2(300.f, 0.f)},
                                  {"btn down"}},
                      GestureCase{"DraggedOffAndBack",
                                  {kCentre, kCentre + Vec2(300.f, 0.f), kCentre + Vec2(20.f, 0.f)},
                                  {"btn down", "btn click"}},
                      GestureCase{"PressedOutsideReleasedOver", {{50.f, 50.f}, kCentre}, {}}));

TEST_F(UiInputTest, NonInteractableButtonReportsPressButNoClick) {
    engine::GameObject& canvas = Canvas("Canvas");
    // Set after the listeners are attached, so the log shows which of the two events the flag
    // holds back: the press still arrives, the click does not.
    LoggedButton(canvas, "btn", {200.f, 100.f}).interactable = false;
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"btn down"}));
}

TEST_F(UiInputTest, ProgrammaticPressActsLikeAFinger) {
    engine::GameObject& canvas = Canvas("Canvas");
    Button& button = LoggedButton(canvas, "btn", {200.f, 100.f});
    button.Press();
    // Release(false) adds nothing to the log, so the first "btn down" stands alone. Click() then
    // logs a press of its own before the click, and on the inactive object it logs nothing.
    button.Release(false);
    button.Click();
    button.gameObject().SetActive(false);
    button.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"btn down", "btn down", "btn click"}));
}

TEST_F(UiInputTest, FrontToBackWithThePlayAreaLast) {
    LoggedPlayArea();
    engine::GameObject& back = Canvas("Back");
    LoggedButton(back, "back", {400.f, 400.f});
    engine::GameObject& front = Canvas("Front");
    Button& parent = LoggedButton(front, "parent", {300.f, 300.f}, {-100.f, 0.f});
    LoggedButton(parent.gameObject(), "child", {50.f, 50.f});
    LoggedButton(front, "later", {100.f, 100.f}, {-150.f, 0.f});
    // A label over the play area does not take presses; a backdrop image does.
    Widget(front, "Label", {720.f, 100.f}, {0.f, 500.f})
        .gameObject()
        .AddComponent<engine::ui::Text>();
    Widget(front, "Backdrop", {720.f, 100.f}, {0.f, -500.f})
        .gameObject()
        .AddComponent<engine::ui::Image>();

    // On screen, "later" spans x 160 to 260, "child" 235 to 285, "parent" 110 to 410 and "back"
    // 160 to 560. The first point, x 270, is right of "later" and so tests the child against its
    // parent alone; the second, x 210, is left of "child" and tests the two siblings. The third,
    // at y 740, is below both "child" and "later".
    const struct {
        Vec2 screen;
        const char* receiver;
    } cases[] = {
        {kCentre + Vec2(-90.f, 0.f), "child"},   // child before its parent
        {kCentre + Vec2(-150.f, 0.f), "later"},  // later sibling before the earlier one
        {kCentre + Vec2(-200.f, 100.f), "parent"},
        {kCentre + Vec2(150.f, 0.f), "back"},  // uncovered part of the canvas behind
        {{360.f, 140.f}, "play"},              // only a label there (top of the screen)
        {{360.f, 1140.f}, nullptr},            // the backdrop keeps it off the play area
        {{20.f, 20.f}, "play"},
    };
    for (const auto& c : cases) {
        log.clear();
        Pointer(Type::Down, c.screen);
        Pointer(Type::Up, c.screen);
        // A null receiver expects an empty log, meaning that the press reached neither a button
        // nor the play area.
        const std::vector<std::string> expected =
            c.receiver
                ? std::vector<std::string>{std::string(c.receiver) + " down",
                                           std::string(c.receiver) +
                                               (std::string(c.receiver) == "play" ? " up"
                                                                                  : " click")}
                : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << "at " << c.screen.x << ", " << c.screen.y;
    }
}

// A screen that appears holds presses back for a moment, and only while it stays: a press a
// finger began before it came up, or one after it went, is delivered.
TEST_F(UiInputTest, AnAppearingScreenHoldsPressesBackWhileItStays) {
    engine::GameObject& root = Canvas("Root");
    LoggedButton(root, "Button", {200.f, 200.f});
    // Only 10 by 10 and far from the centre, so it does not cover the button. Presses there are
    // held back by the guard, not by something lying on top.
    engine::GameObject& screen = Widget(root, "Screen", Vec2(10.f), {300.f, 500.f}).gameObject();
    screen.SetActive(false);
    // Added while the screen is inactive, so the hold is counted from SetActive(true) below and
    // not from here.
    screen.AddComponent<engine::ui::PressGuard>().seconds = 0.5f;
    host.Step();

    screen.SetActive(true);
    Tap(kCentre);
    // At 60 frames a second the half second is 30 frames. The first tap and these 24 take 26, so
    // the second tap ends at frame 28, still inside. Six more frames make 34, and the third tap is
    // past the hold.
    host.Step(24);
    Tap(kCentre);
    EXPECT_TRUE(log.empty()) << "within the half second";
    host.Step(6);
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Button down", "Button click"}));

    log.clear();
    // Switched on and off again with no frame between, so a hold begun by the activation has to
    // end with the deactivation for this tap to arrive.
    screen.SetActive(false);
    screen.SetActive(true);
    screen.SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Button down", "Button click"}))
        << "a screen already gone again";
}

TEST_F(UiInputTest, SortingOrderAndActivationDecideTheFront) {
    LoggedPlayArea();
    // Created first, so by creation order alone it would be behind "MadeLater"; the order of 5
    // against 0 puts it in front.
    engine::GameObject& top = Canvas("Top", 5);
    LoggedButton(top, "top", {200.f, 200.f});
    engine::GameObject& made = Canvas("MadeLater");
    LoggedButton(made, "made", {200.f, 200.f});
    Tap(kCentre);
    // Each deactivation uncovers the next receiver at the same point, ending with the play area.
    top.SetActive(false);
    Tap(kCentre);
    made.SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"top down", "top click", "made down", "made click",
                                             "play down", "play up"}));
}

TEST_F(UiInputTest, PlayAreaKeepsItsPressWherever) {
    LoggedPlayArea();
    engine::GameObject& canvas = Canvas("Canvas");
    LoggedButton(canvas, "btn", {200.f, 100.f});
    Pointer(Type::Down, {20.f, 20.f});
    // The finger moves onto the button and lifts there. The button logs nothing, because the press
    // belongs to the play area from the first report on.
    Pointer(Type::Move, kCentre);
    Pointer(Type::Up, kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"play down", "play up"}));
}

class UiScrollTest : public UiInputTest {
protected:
    // Both pointers are filled in by SetUp and refer to components that live in the host's scene.
    engine::ui::ScrollView* view = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        engine::GameObject& canvas = Canvas("Canvas");
        RectTransform& viewport = Widget(canvas, "Scroll", {400.f, 400.f});
        view = &viewport.gameObject().AddComponent<engine::ui::ScrollView>();
        // With inertia off, a position checked after a release comes from the drag alone.
        view->inertia = false;
        content = &Widget(viewport.gameObject(), "Content", {400.f, 1000.f});
        // Anchors and pivot at the top middle make the anchored position 0 mean "top edges level".
        // The viewport spans canvas y 440 to 840, so the content runs from 840 down to -160 and
        // 600 units of it are hidden.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.f};
        view->content = content;
        // The content's centre is at canvas y 340, so an offset of 300 puts the item at 640,
        // exactly under kCentre.
        LoggedButton(content->gameObject(), "item", {300.f, 100.f}, {0.f, 300.f});
    }

    float contentTop() const { return content->canvasRect().max().y; }
};

TEST_F(UiScrollTest, NormalisedPositionRunsFromBottomToTop) {
    // The content's top edge starts at the viewport's top edge: the top end shows.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.f, 1e-4f);
    view->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->canvasRect().min.y, 440.f, 1e-3f);
    // A quarter from the bottom leaves three quarters of the 600 hidden units above the viewport,
    // so the top edge stands at 840 + 450 = 1290.
    view->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(contentTop(), 840.f + 0.75f * 600.f, 1e-3f);
}

TEST_F(UiScrollTest, DraggingAButtonScrollsInsteadOfClicking) {
    const float startTop = contentTop();
    // The item sits near the middle of the viewport; drag it 100 units up the screen.
    Pointer(Type::Down, kCentre);
    // The content follows the finger, so the item ends centred under the release point. The click
    // is missing because the gesture became a scroll, not because the finger left the item.
    Pointer(Type::Move, kCentre + Vec2(0.f, -50.f));
    Pointer(Type::Up, kCentre + Vec2(0.f, -100.f));
    EXPECT_EQ(log, (std::vector<std::string>{"item down"}));
    EXPECT_NEAR(contentTop(), startTop + 100.f, 1e-3f);
    // Dragging the other way stops at the content's top edge.
    Pointer(Type::Down, kCentre);
    // 300 down is more than the 100 that were scrolled up, so the content has to stop at its
    // starting place.
    Pointer(Type::Move, kCentre + Vec2(0.f, 300.f));
    Pointer(Type::Up, kCentre + Vec2(0.f, 300.f));
    EXPECT_NEAR(contentTop(), startTop, 1e-3f);
}

TEST_F(UiScrollTest, ItemsOutsideTheViewportTakeNoPresses) {
    LoggedPlayArea();
    // The item moves below the viewport: a press where it now is misses it.
    view->SetVerticalNormalizedPosition(1.f);
    // Takes the item from canvas y 590..690 to 290..390, wholly below the viewport's bottom edge
    // at 440. The tap is outside the viewport too, so it goes on to the play area.
    content->SetAnchoredPosition(content->anchoredPosition() + Vec2(0.f, -300.f));
    Tap(kCentre + Vec2(0.f, 250.f));
    EXPECT_EQ(log, (std::vector<std::string>{"play down", "play up"}));
}

}  // namespace
