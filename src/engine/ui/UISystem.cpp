/*
 * Keeps the canvases, grids and play areas that register with it, routes pointer input to handlers
 * and draws the canvases back to front. OnFrameStart() sorts, runs pending starts and lays out
 * grids before it dispatches input, so hit tests see current positions. A press finds its handler
 * through HandlerAt() and is held in m_pressed, which gets the rest of the gesture unless a drag
 * passes it to a scroller above or Forget() drops it. Draw(), called as a render overlay, walks
 * the same trees in the reverse order of the hit test.
 */
#include "engine/ui/UISystem.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PlayArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Tints of a button's own graphics while it is held or switched off.
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1.f};
// The alpha multiplies the graphic's own: 0.8 becomes 0.4.
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// An object flagged destroyed counts as gone even while it is still active.
bool Live(const Behaviour& b) {
    return b.isActiveAndEnabled() && !b.gameObject().destroyed();
}

bool Visible(const GameObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}

// Handlers that sit in a canvas; the play area is behind every canvas instead.
PointerHandler* WidgetHandlerOn(const GameObject& object) {
    // The first live handler wins, so the order of an object's behaviours matters when it has
    // several.
    for (const auto& b : object.behaviours()) {
        if (Live(*b) && !dynamic_cast<PlayArea*>(b.get())) {
            if (auto* handler = dynamic_cast<PointerHandler*>(b.get())) {
                return handler;
            }
        }
    }
    return nullptr;
}

bool TakesPresses(const GameObject& object) {
    for (const auto& b : object.behaviours()) {
        if (auto* graphic = dynamic_cast<Graphic*>(b.get())) {
            if (graphic->raycastTarget && Live(*graphic)) {
                return true;
            }
        }
    }
    // A handler takes presses over its whole rect even without a raycast target graphic on the
    // object.
    return WidgetHandlerOn(object) != nullptr;
}

bool Clips(const GameObject& object) {
    const ScrollView* view = object.GetComponent<ScrollView>();
    return view && view->clipContent && Live(*view);
}

// A canvas below another canvas's root is walked as a canvas of its own.
bool StartsOwnCanvas(const GameObject& object) {
    return object.GetComponent<Canvas>() != nullptr;
}

GameObject* HitInSubtree(GameObject& object, Vec2 point) {
    if (!Visible(object)) {
        return nullptr;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Outside a clipping viewport the children cannot be seen, so the whole subtree is ruled out
    // at once.
    if (rect && Clips(object) && !rect->ContainsCanvasPoint(point)) {
        return nullptr;
    }
    const auto& children = object.transform().children();
    // Later children are drawn over earlier ones, and children over their parent, so the search
    // goes from the last child back and tries the object itself at the end. A child may be hit
    // outside its parent's rect unless the parent clips.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = (*it)->gameObject();
        if (!StartsOwnCanvas(child)) {
            if (GameObject* hit = HitInSubtree(child, point)) {
                return hit;
            }
        }
    }
    if (rect && TakesPresses(object) && rect->ContainsCanvasPoint(point)) {
        return &object;
    }
    return nullptr;
}

DrawContext::Rect ToDrawRect(const Rect& canvasRect) {
    // A draw rect starts at its top left corner, hence the canvas rect's minimum x with its
    // maximum y.
    const Vec2 topLeft = Canvas::ToScreen({canvasRect.min.x, canvasRect.max().y});
    return {topLeft.x, topLeft.y, canvasRect.width(), canvasRect.height()};
}

Color TintOf(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    if (!button || !Live(*button)) {
        return Color(1.f);
    }
    // Tested before the press, so a button switched off while held shows the disabled tint.
    if (!button->interactable) {
        return kDisabledTint;
    }
    return button->pressed() ? kPressedTint : Color(1.f);
}

void DrawSubtree(DrawContext& draw, GameObject& object) {
    if (!Visible(object)) {
        return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        // The tint covers this object's graphics only; children work out their own and do not
        // inherit it.
        const Color tint = TintOf(object);
        for (const auto& b : object.behaviours()) {
            if (auto* graphic = dynamic_cast<Graphic*>(b.get()); graphic && Live(*graphic)) {
                graphic->Draw(draw, *rect, tint);
            }
        }
    }
    // The clip starts after the object's own graphics, so it bounds the children alone. Each push
    // needs its pop below, or the clip would reach siblings drawn later.
    const bool clip = rect && Clips(object);
    if (clip) {
        draw.PushClip(ToDrawRect(rect->canvasRect()));
    }
    for (Transform* child : object.transform().children()) {
        if (!StartsOwnCanvas(child->gameObject())) {
            DrawSubtree(draw, child->gameObject());
        }
    }
    if (clip) {
        draw.PopClip();
    }
}

GameObject& ObjectOf(PointerHandler& handler) {
    // Every handler passed here must also be a Behaviour; the reference cast throws std::bad_cast
    // otherwise.
    return dynamic_cast<Behaviour&>(handler).gameObject();
}

// The nearest live handler that scrolls, above the one holding a press.
PointerHandler* DragHandlerAbove(PointerHandler& handler) {
    // Starts at the parent, so the handler itself is never returned; handlers that do not scroll,
    // such as an outer button, are passed over.
    for (Transform* t = ObjectOf(handler).transform().parent(); t; t = t->parent()) {
        if (PointerHandler* above = WidgetHandlerOn(t->gameObject());
            above && above->handlesDrag()) {
            return above;
        }
    }
    return nullptr;
}

bool BehindOf(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) {
        return a->sortingOrder < b->sortingOrder;
    }
    // The serial breaks ties, because std::sort may otherwise reorder canvases of equal sorting
    // order from one call to the next.
    return a->serial() < b->serial();
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

}  // namespace

UISystem::UISystem(Host& host) : m_host(host), m_preparer(host.scene(), host.headless()) {
    // Room made up front: a list allocates again only when it outgrows this, as with a 33rd
    // canvas.
    m_canvases.reserve(32);
    m_playAreas.reserve(4);
    m_grids.reserve(32);
    m_guards.reserve(8);
    // May find no render system yet; OnFrameStart() tries again each frame until it does.
    ConnectOverlay();
}

// Creates the system on first use, so callers need not care which of them comes first.
UISystem& UISystem::Of(Host& host) {
    if (UISystem* existing = host.system<UISystem>()) {
        return *existing;
    }
    return host.AddSystem(std::make_unique<UISystem>(host));
}

void UISystem::ConnectOverlay() {
    if (m_overlayConnected) {
        return;
    }
    // The render system lives as long as the host, like this system, and draws only while
    // the host runs frames, so the overlay is never removed.
    if (RenderSystem* render = m_host.system<RenderSystem>()) {
        render->AddOverlay([this](DrawContext& draw) { Draw(draw); });
        m_overlayConnected = true;
    }
}

void UISystem::OnFrameStart(Host& host) {
    ConnectOverlay();
    // Hit tests walk this list from its end, so a changed sorting order must be applied before any
    // press is dispatched.
    SortCanvases();
    // Widgets shown during the last frame bind (OnStart) before their first press.
    host.scene().RunStarts();
    ForceUpdateCanvases();
    for (const Input::PointerEvent& report : host.input().pointerEvents()) {
        Dispatch(report);
    }
    TapKeys(host.input());
}

void UISystem::TapKeys(const Input& input) {
    const Vec2 middle =
        Canvas::FromScreen({Viewport::kCanvasWidth * 0.5f, Viewport::kCanvasHeight * 0.5f});
    // Takes GetKey or GetKeyDown as a member pointer, so one search over the tap keys serves both
    // questions.
    const auto any = [&input](auto held) {
        return std::any_of(kTapKeys.begin(), kTapKeys.end(),
                           [&](std::string_view key) { return (input.*held)(key); });
    };
    // The tap lasts until no tap key is held; sliding from one key to another without a gap stays
    // a single tap.
    if (m_keyTap) {
        if (!any(&Input::GetKey)) {
            m_keyTap = false;
            PointerUp(middle);
        }
        return;
    }
    // A finger already down, or a panel over the middle, leaves the key to the game.
    if (!m_pressed && any(&Input::GetKeyDown) && dynamic_cast<PlayArea*>(HandlerAt(middle))) {
        m_keyTap = true;
        PointerDown(middle);
    }
}

void UISystem::Dispatch(const Input::PointerEvent& report) {
    const Vec2 position = Canvas::FromScreen(report.position);
    switch (report.type) {
        case Input::PointerEvent::Type::Down:
            // A finger takes over from a tap key: the key's release is no longer its own.
            m_keyTap = false;
            PointerDown(position);
            break;
        case Input::PointerEvent::Type::Move:
            PointerMove(position);
            break;
        case Input::PointerEvent::Type::Up:
            PointerUp(position);
            break;
    }
}

void UISystem::GuardPresses(const void* owner, float seconds) {
    const double now = m_host.time().unscaledTime;
    // Drops the owner's earlier guard, so appearing again restarts the time instead of adding a
    // second entry, and clears out expired guards on the way.
    std::erase_if(m_guards, [&](const Guard& g) { return g.owner == owner || g.until <= now; });
    m_guards.push_back({owner, now + double(seconds)});
}

void UISystem::EndGuard(const void* owner) {
    std::erase_if(m_guards, [&](const Guard& g) { return g.owner == owner; });
}

bool UISystem::guardingPresses() const {
    const double now = m_host.time().unscaledTime;
    // The end is exclusive: a guard of 0.5 seconds set at 10 refuses a press at 10.4 and lets one
    // through at 10.5.
    return std::ranges::any_of(m_guards, [&](const Guard& g) { return now < g.until; });
}

void UISystem::PointerDown(Vec2 position) {
    // Only new presses are refused; moves and the release of a gesture already under way still
    // reach its handler.
    if (guardingPresses()) {
        return;
    }
    if (m_pressed) {
        // A second press without a release: the first one ends where it was.
        PointerUp(m_gesture.position);
    }
    m_gesture = {position, position, Vec2(0.f)};
    m_dragging = false;
    // May be null, and then the moves and the release of this gesture are ignored.
    m_pressed = HandlerAt(position);
    if (m_pressed) {
        m_pressed->OnPointerDown(m_gesture);
    }
}

void UISystem::PointerMove(Vec2 position) {
    if (!m_pressed || position == m_gesture.position) {
        return;
    }
    m_gesture.delta = position - m_gesture.position;
    m_gesture.position = position;
    if (!m_dragging) {
        // Measured from the press and not from the last report, so many small steps add up to a
        // drag.
        if (glm::distance(position, m_gesture.pressPosition) < kDragThreshold) {
            return;
        }
        m_dragging = true;
        if (!m_pressed->handlesDrag()) {
            PointerHandler* scroller = DragHandlerAbove(*m_pressed);
            if (!scroller) {
                return;
            }
            // The press becomes a scroll: the button lets go without a click.
            PointerHandler* released = std::exchange(m_pressed, scroller);
            released->OnPointerUp(m_gesture, false);
            scroller->OnPointerDown(m_gesture);
        }
        // The first drag report carries the whole way from the press.
        m_gesture.delta = position - m_gesture.pressPosition;
    }
    // Tested again because the calls above may have led to Forget(), which clears the press.
    if (m_pressed && m_pressed->handlesDrag()) {
        m_pressed->OnDrag(m_gesture);
    }
}

void UISystem::PointerUp(Vec2 position) {
    if (!m_pressed) {
        return;
    }
    // The release may come from further along the drag than the last move report.
    PointerMove(position);
    if (!m_pressed) {
        return;
    }
    // Cleared before the callback, so code run by the click finds no press in progress.
    PointerHandler* released = std::exchange(m_pressed, nullptr);
    // Worked out before the handler runs, since a click may hide or move the widget under the
    // pointer.
    const bool over = HandlerAt(position) == released;
    released->OnPointerUp(m_gesture, over);
}

PointerHandler* UISystem::HandlerAt(Vec2 canvasPoint) const {
    if (GameObject* hit = WidgetAt(canvasPoint)) {
        for (Transform* t = &hit->transform(); t; t = t->parent()) {
            if (PointerHandler* handler = WidgetHandlerOn(t->gameObject())) {
                return handler;
            }
        }
        // A widget was hit but nothing at or above it handles presses: the press stops here and
        // does not fall through to the play area.
        return nullptr;
    }
    for (PlayArea* area : m_playAreas) {
        if (Live(*area)) {
            return area;
        }
    }
    return nullptr;
}

GameObject* UISystem::WidgetAt(Vec2 canvasPoint) const {
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        if (Live(**it)) {
            if (GameObject* hit = HitInSubtree((*it)->gameObject(), canvasPoint)) {
                return hit;
            }
        }
    }
    return nullptr;
}

void UISystem::SortCanvases() {
    std::sort(m_canvases.begin(), m_canvases.end(), BehindOf);
}

void UISystem::ForceUpdateCanvases() {
    for (GridLayout* grid : m_grids) {
        if (Live(*grid)) {
            grid->ForceLayout();
        }
    }
}

void UISystem::Draw(DrawContext& draw) {
    // Done again after the frame's input and updates, which may have added, hidden or removed
    // cells since OnFrameStart().
    ForceUpdateCanvases();
    SortCanvases();
    for (Canvas* canvas : m_canvases) {
        if (Live(*canvas)) {
            DrawSubtree(draw, canvas->gameObject());
        }
    }
    m_preparer.AfterDraw(draw);
}

void UISystem::Register(Canvas& canvas) {
    // Kept in order as canvases come and go mid-frame (a click that shows a panel); a
    // changed sorting order takes effect at the next frame.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) {
        // upper_bound needs the list sorted by the same rule, and puts a canvas after those it
        // ties with.
        m_canvases.insert(std::upper_bound(m_canvases.begin(), m_canvases.end(), &canvas, BehindOf),
                          &canvas);
    }
}

void UISystem::Unregister(Canvas& canvas) {
    Erase(m_canvases, &canvas);
}

void UISystem::Register(PlayArea& area) {
    AddOnce(m_playAreas, &area);
}

void UISystem::Unregister(PlayArea& area) {
    Erase(m_playAreas, &area);
}

void UISystem::Register(GridLayout& grid) {
    AddOnce(m_grids, &grid);
}

void UISystem::Unregister(GridLayout& grid) {
    Erase(m_grids, &grid);
}

void UISystem::Forget(PointerHandler& handler) {
    // The handler gets no OnPointerUp; the rest of the gesture goes nowhere until the next press.
    // Forgetting any other handler changes nothing.
    if (m_pressed == &handler) {
        m_pressed = nullptr;
        m_dragging = false;
    }
}

}  // namespace engine::ui
