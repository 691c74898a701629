#pragma once

#include "autoplay/FlapForecast.h"
#include "autoplay/FlapPlanner.h"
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

class PoleModeBase;
class PWCharacter;

// A bot that plays like a decent player, with one planner per kind of play: in the jump mode
// it taps when its plan takes the agent through the gap and double-jumps to correct; in the
// pole modes it flaps to stay in the coming gaps, moving and closing ones included. It presses
// through the screens in its way (the privacy notice, the home screen, the success panel, a
// run's results, an interstitial advert) after a player's moment of reaction, and reaches the
// game only through what a player's taps reach.
class Autoplay : public engine::Cloneable<Autoplay> {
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
    void PlayFlap(const PoleModeBase& mode);
    FlapPlanner::Flyer FlyerState(const PoleModeBase& mode) const;

    JumpForecast m_forecast;
    JumpPlanner m_planner;
    FlapForecast m_flapForecast;
    FlapPlanner m_flapPlanner;
    engine::ui::Button* m_pending = nullptr;
    float m_pendingFor = 0.f;
    // How long a set-up pole run has waited for its first tap.
    float m_idleFor = 0.f;
    bool m_tapHeld = false;
};

// Lets the bot play in this host's scene (the `--autoplay` option).
void EnableAutoplay(engine::Host& host);
