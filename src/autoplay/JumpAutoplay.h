#pragma once

#include "autoplay/JumpForecast.h"
#include "autoplay/JumpPlanner.h"
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Host;
namespace ui {
class Button;
}
}  // namespace engine

class PWCharacter;

// A bot that plays the jump mode like a decent player: it taps when its plan takes the agent
// through the gap, double-jumps to correct, and presses through the screens in its way (the
// privacy notice, the home screen, the success panel, an interstitial advert) after a
// player's moment of reaction.
class JumpAutoplay : public engine::Cloneable<JumpAutoplay> {
public:
    static constexpr float kReactionSeconds = 0.4f;

    void Update() override;

private:
    // The button a player would press on the screen in front, if any.
    engine::ui::Button* ScreenButton() const;
    engine::ui::Button* HomeButton(const engine::GameObject& home) const;
    void PressScreens();
    void PlayJump();
    PWCharacter* Character() const;
    JumpPlanner::Agent AgentState(const PWCharacter& character) const;

    JumpForecast m_forecast;
    JumpPlanner m_planner;
    engine::ui::Button* m_pending = nullptr;
    float m_pendingFor = 0.f;
    bool m_tapHeld = false;
};

// Lets the bot play in this host's scene (the `--autoplay` option).
void EnableAutoplay(engine::Host& host);
