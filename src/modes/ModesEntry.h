#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// One entry of the mode-select list: the mode's best score over a tinted background. What a
// press on the entry does is wired by the scene.
class ModesEntry : public engine::Cloneable<ModesEntry> {
public:
    void OnCreate() override;

    // Shows the stored best ("BEST n", 0 when none is stored) and stops the entry's tweens,
    // putting it back at its own scale.
    void Initialize();
    // Tints the entry's background.
    void HighlightMode(const engine::Color& p_color);

    // Prefs key of the mode's best score.
    std::string m_strSaveFile;
    engine::ui::Text* m_textBestScore = nullptr;
    // Carries the tinted background image.
    engine::GameObject* m_objectImage = nullptr;

private:
    engine::Vec3 m_restScale{1.f};
};
