/*
 * Keeps the settings in step between memory, the stored preferences and the systems that use them.
 * OnCreate loads the values and pushes sound and name out; each setter changes its member, then
 * stores and saves it. The Apply methods read the members, so those must be set first.
 */
#include "app/ZSettingsMgr.h"

#include "app/PrefsKeys.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/GameServices.h"

#include <spdlog/spdlog.h>

void ZSettingsMgr::OnCreate() {
    instance = this;
    engine::Prefs& prefs = host().prefs();
    // Only a stored 1 means on, matching the 1 or 0 that SetSound writes.
    m_sound = prefskeys::ReadInt(prefs, prefskeys::kSettingSound) == 1;
    m_reducedMotion = prefskeys::ReadInt(prefs, prefskeys::kSettingReducedMotion) == 1;
    m_playerName = prefskeys::ReadPlayerName(prefs);
    ApplySound();
    ApplyPlayerName();
}

void ZSettingsMgr::OnDestroy() {
    // Destroying an object that is not the registered one leaves the pointer alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void ZSettingsMgr::SetSound(bool on) {
    m_sound = on;
    host().prefs().SetInt(prefskeys::kSettingSound.name, on ? 1 : 0);
    host().prefs().Save();
    ApplySound();
}

void ZSettingsMgr::SetReducedMotion(bool on) {
    // Nothing is pushed out here, because ReducedMotion() reads this member whenever it is asked.
    m_reducedMotion = on;
    host().prefs().SetInt(prefskeys::kSettingReducedMotion.name, on ? 1 : 0);
    host().prefs().Save();
}

void ZSettingsMgr::SetPlayerName(const std::string& name) {
    const bool good = prefskeys::IsPlayerName(name);
    if (!good) {
        spdlog::warn(
            "Settings: a name is 1 to {} printable characters, not all blanks; using \"{}\"",
            prefskeys::kPlayerNameLength, prefskeys::kDefaultPlayerName);
    }
    // A bad name does not keep the earlier one: the default replaces it and is stored.
    m_playerName = good ? name : std::string(prefskeys::kDefaultPlayerName);
    host().prefs().SetString(prefskeys::kSettingPlayerName.name, m_playerName);
    host().prefs().Save();
    ApplyPlayerName();
}

void ZSettingsMgr::ApplySound() {
    engine::AudioSystem::Of(host()).SetMuted(!m_sound);
}

void ZSettingsMgr::ApplyPlayerName() {
    if (auto* services = host().system<engine::GameServices>()) {
        services->SetPlayerName(m_playerName);
    }
}
