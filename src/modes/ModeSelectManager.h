#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <vector>

class ModesEntry;

// The mode-select panel: one entry per mode, by mode number. Every time the panel opens, the
// entry of the current mode takes the selection colour and pulses, entries from the 15th on
// take the new-mode colour and the others the default one; each shows its mode's best.
class ModeSelectManager : public engine::Cloneable<ModeSelectManager> {
public:
    static constexpr float kPulseGrowth = 0.03f;
    static constexpr float kPulseSeconds = 0.7f;
    // Entries at this index and later are tinted as new modes.
    static constexpr int kFirstNewModeEntry = 14;

    // While the list is open, the game behind it stands still: a run in flight waits under it
    // instead of ending unseen. The list's own pulse runs on unscaled time.
    void OnEnable() override;
    void OnDisable() override;

    // By mode number; a mode the build does not offer has no entry (an empty place).
    std::vector<ModesEntry*> m_listOfModeEntries;
    engine::Color m_selcetedColor{1.f};
    engine::Color m_defaultColor{1.f};
    engine::Color m_newModeDefaultColor{1.f};

private:
    void Pulse(ModesEntry& entry);

    int m_idx = -1;
};
