#pragma once

#include "control/GameScene.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "support/ChangeParts.h"

namespace support {

// Makes `mode` the controller's active mode as a mode change does: the old mode unloads and
// goes out, the new one is set up.
inline void SwitchMode(GameScene& game, int mode) {
    game.modes().m_scriptGamesceneInstance->Gamescene_Unloadlevel();
    game.modes().m_scriptGamesceneInstance->gameObject().SetActive(false);
    ChangeModes(game, [mode](ModeSet& modes) {
        modes.m_currentMode = mode;
        modes.m_scriptGamesceneInstance = modes.m_listGamesceneInstance[size_t(mode)];
    });
    game.SetupLevel();
}

}  // namespace support
