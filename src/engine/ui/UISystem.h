#pragma once

#include "engine/HostSystem.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/WidgetPreparer.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class DrawContext;
class GameObject;
class Host;
}  // namespace engine

namespace engine::ui {

class Canvas;
class GridLayout;
class PlayArea;
class PointerHandler;

// Runs the screen-space UI: at frame start it lays the grids out and turns the frame's
// pointer reports into presses, drags and releases of widgets; it draws every active canvas
// as an overlay of the render system. Hit testing goes front to back: later canvases before
// earlier ones, later siblings before earlier ones, children before their parent; the play
// area takes what no widget took. The tap keys press and release the middle of the play area,
// as a finger would, while nothing stands in front of it there.
class UISystem : public HostSystem {
public:
    static constexpr std::array<std::string_view, 4> kTapKeys = {"space", "return", "keypad enter",
                                                                 "up"};

    // Moving this far (canvas units) hands a press on a button to the scroll view around it.
    static constexpr float kDragThreshold = 12.f;

    explicit UISystem(Host& host);
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The host's UI system, added on first use.
    static UISystem& Of(Host& host);

    void OnFrameStart(Host& host) override;

    // The receiver of a press at a point (canvas units, y up): the nearest pointer handler at
    // or above the frontmost widget hit, else the play area; null when a widget without a
    // handler (a backdrop) takes it, or when nothing does.
    PointerHandler* HandlerAt(Vec2 canvasPoint) const;
    // The frontmost widget object under the point, or null.
    GameObject* WidgetAt(Vec2 canvasPoint) const;
    // The handler holding the current press, if any.
    PointerHandler* pressed() const { return m_pressed; }

    // Presses that begin within `seconds` of unscaled time from now are ignored, while
    // `owner` (the screen that just appeared) stays, and as long as any other guard runs.
    // Releases and drags of a press already held go on.
    void GuardPresses(const void* owner, float seconds);
    // The owner has gone: a screen no longer there holds nothing back.
    void EndGuard(const void* owner);
    bool guardingPresses() const;

    // Lays out every grid now (after a change of cell size, say).
    void ForceUpdateCanvases();
    // Draws every active canvas, back to front, then prepares some widgets not drawn yet.
    void Draw(DrawContext& draw);
    // Whether every widget of the scene is prepared for its first show (WidgetPreparer).
    bool widgetsPrepared() const { return m_preparer.done(); }

    // Called by the widgets themselves as they are enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(PlayArea& area);
    void Unregister(PlayArea& area);
    void Register(GridLayout& grid);
    void Unregister(GridLayout& grid);
    // A handler going away mid-press gets nothing more.
    void Forget(PointerHandler& handler);

private:
    void Dispatch(const Input::PointerEvent& report);
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void TapKeys(const Input& input);
    void SortCanvases();
    void ConnectOverlay();

    Host& m_host;
    WidgetPreparer m_preparer;
    std::vector<Canvas*> m_canvases;
    std::vector<PlayArea*> m_playAreas;
    std::vector<GridLayout*> m_grids;
    bool m_overlayConnected = false;

    struct Guard {
        const void* owner;
        double until;
    };
    std::vector<Guard> m_guards;
    PointerHandler* m_pressed = nullptr;
    PointerEvent m_gesture;
    bool m_dragging = false;
    // The press of the play area that a tap key made, released when no tap key is held.
    bool m_keyTap = false;
};

}  // namespace engine::ui
