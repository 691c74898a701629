#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Implemented by a behaviour that can describe the game's state to automation (the game
// controller). The driver looks for one in the scene, so it is reported for as long as that
// behaviour exists:
//   class GameScene : public engine::Cloneable<GameScene>, public engine::StateReporter
class StateReporter {
public:
    virtual ~StateReporter() = default;
    // A flat object of the state's fields, named as in the code ("m_eState": 1, ...), in the
    // order they should be shown.
    virtual nlohmann::ordered_json ReportState() const = 0;
};

}  // namespace engine
