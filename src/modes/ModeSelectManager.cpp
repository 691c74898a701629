/*
 * Refreshes the entry list each time the panel is enabled and holds game time in its own name
 * until it is disabled. Each entry is reset before it is coloured, and the current one then
 * pulses.
 */
#include "modes/ModeSelectManager.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "modes/ModesEntry.h"

#include <spdlog/spdlog.h>

void ModeSelectManager::OnEnable() {
    host().HoldGameTime(this);
    m_idx = -1;
    const int current = GameScene::instance ? GameScene::instance->GetCurrentMode() : -1;
    spdlog::info("ModeSelectManager: {} entries", m_listOfModeEntries.size());
    for (ModesEntry* entry : m_listOfModeEntries) {
        // Counts empty places too, so the index stays equal to the mode number.
        m_idx += 1;
        if (!entry) {
            continue;
        }
        entry->Initialize();
        if (m_idx == current) {
            entry->HighlightMode(m_selcetedColor);
            Pulse(*entry);
        } else if (m_idx >= kFirstNewModeEntry) {
            entry->HighlightMode(m_newModeDefaultColor);
        } else {
            entry->HighlightMode(m_defaultColor);
        }
    }
}

void ModeSelectManager::OnDisable() {
    host().ReleaseGameTime(this);
}

// Initialize has put the entry back at its own scale, so the growth does not add up over
// reopenings: from 1 it swings to 1.03 and back.
void ModeSelectManager::Pulse(ModesEntry& entry) {
    engine::GameObject& object = entry.gameObject();
    host()
        .tweens()
        .Scale(object, object.transform().localScale() + engine::Vec3(kPulseGrowth), kPulseSeconds)
        .SetLoops(-1, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutCubic)
        .SetIgnoreTimeScale();
}
