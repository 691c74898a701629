#pragma once

#include <chrono>
#include <cstddef>

namespace engine {
class DrawContext;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

// Prepares the graphics of the scene's widgets, shown or not (results, shops, notices), a few
// at a time after each drawn frame but the first, so a screen appearing for the first time
// finds its font sizes and glyphs already made. Art is not made ahead: every picture of every
// screen at its drawn size would take more memory than the game is given. The whole scene is
// gone through once within the first seconds, and again once objects came or went. Without a
// frame rate to keep (headless), a pass is done in one go, so runs repeat exactly.
class WidgetPreparer {
public:
    // Time given to preparing after a frame is drawn.
    static constexpr std::chrono::microseconds kBudget{2000};

    WidgetPreparer(Scene& scene, bool inOneGo) : m_scene(scene), m_inOneGo(inOneGo) {}

    // Called after the frame's canvases are drawn, with their draw context.
    void AfterDraw(DrawContext& draw);
    // Whether every object of the scene was gone through since the last came or went.
    bool done() const;

private:
    // Prepares the next object; false when the pass is over.
    bool PrepareNext(DrawContext& draw);
    static void Prepare(DrawContext& draw, GameObject& object);

    Scene& m_scene;
    bool m_inOneGo = false;
    bool m_drewFirstFrame = false;
    size_t m_next = 0;
    // The objects there were when the last pass ended; none ended yet.
    size_t m_objectsPrepared = static_cast<size_t>(-1);
};

}  // namespace engine::ui
