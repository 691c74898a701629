#pragma once

#include "engine/Behaviour.h"

#include <memory>

namespace engine {
class AudioClip;
}

class ZGameScene;

// A button of a panel. When it first becomes active it binds to the panel on the root object
// of its hierarchy and to the engine::ui::Button on its own object; from then on a press is
// reported to the panel (then the press sound plays) and a click (press and release over the
// button) too. Without a panel at the root, presses and clicks are ignored.
class ZButton : public engine::Cloneable<ZButton> {
public:
    // Played on press; optional.
    std::shared_ptr<engine::AudioClip> m_audioSFX;
    // Bound once, at the first activation; moving the button elsewhere later keeps it.
    ZGameScene* m_buttonRootScene = nullptr;

    void OnStart() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ReportDown();
    void ReportUp();
};
