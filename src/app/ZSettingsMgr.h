#pragma once

#include "engine/Behaviour.h"

#include <string>

// The player's settings: sound on or off, reduced motion, and the name the leaderboards show.
// They are read through their checked keys when the behaviour is created and applied at once;
// every change is applied, stored and saved. Sound off mutes every sound player, those playing
// included; reduced motion holds the camera, the full-screen flashes and the pulsing and
// blinking widgets still, and leaves play as it is.
class ZSettingsMgr : public engine::Cloneable<ZSettingsMgr> {
public:
    static inline ZSettingsMgr* instance = nullptr;

    // For the behaviours that shake, flash, pulse or blink: off until the settings exist.
    static bool ReducedMotion() { return instance && instance->m_reducedMotion; }

    void OnCreate() override;
    void OnDestroy() override;

    bool sound() const { return m_sound; }
    void SetSound(bool on);
    bool reducedMotion() const { return m_reducedMotion; }
    void SetReducedMotion(bool on);
    const std::string& playerName() const { return m_playerName; }
    // A name the leaderboards cannot show (see prefskeys::IsPlayerName), an empty one say,
    // gives the default name and a warning.
    void SetPlayerName(const std::string& name);

private:
    void ApplySound();
    void ApplyPlayerName();

    bool m_sound = true;
    bool m_reducedMotion = false;
    std::string m_playerName;
};
