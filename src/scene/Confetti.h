#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace scene {

class UiBuilder;

// A full-screen group of stars and paper strips spinning and bobbing over `parent`, for the
// screens that celebrate (success, a skin won or unlocked). Showing the group starts it.
engine::GameObject& BuildConfetti(UiBuilder& ui, engine::GameObject& parent,
                                  const std::string& name);

}  // namespace scene
