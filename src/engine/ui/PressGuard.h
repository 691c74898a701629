#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// Put on a screen or a card: each time it appears, pointer presses are ignored for a moment,
// so a tap aimed at what was there before never presses one of its buttons. Once it is gone
// again it holds nothing back.
class PressGuard : public Cloneable<PressGuard> {
public:
    // About the time a finger takes to notice that the screen changed under it.
    static constexpr float kScreenSeconds = 0.35f;

    float seconds = kScreenSeconds;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
