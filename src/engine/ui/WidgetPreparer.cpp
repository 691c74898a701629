/*
 * Steps through the scene's object list by an index kept between frames, so each drawn frame
 * carries on where the last one stopped. Reaching the end records the object count, and a later
 * change of that count starts another pass.
 */
#include "engine/ui/WidgetPreparer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void WidgetPreparer::AfterDraw(DrawContext& draw) {
    // The first frame is what a start waits for.
    if (!m_drewFirstFrame) {
        m_drewFirstFrame = true;
        return;
    }
    if (done()) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kBudget;
    // The clock is read after an object is prepared, so each call handles at least one, however
    // long it takes.
    while (PrepareNext(draw) && (m_inOneGo || std::chrono::steady_clock::now() < until)) {
    }
}

bool WidgetPreparer::done() const {
    return m_objectsPrepared == m_scene.objectCount();
}

bool WidgetPreparer::PrepareNext(DrawContext& draw) {
    const auto& objects = m_scene.objects();
    if (m_next >= objects.size()) {
        m_next = 0;
        m_objectsPrepared = objects.size();
        return false;
    }
    Prepare(draw, *objects[m_next++]);
    return true;
}

void WidgetPreparer::Prepare(DrawContext& draw, GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || object.destroyed()) {
        return;
    }
    for (const auto& behaviour : object.behaviours()) {
        if (auto* graphic = dynamic_cast<Graphic*>(behaviour.get())) {
            graphic->Prepare(draw, *rect);
        }
    }
}

}  // namespace engine::ui
