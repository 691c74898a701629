#pragma once

#include "control/GameScene.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"

namespace support {

// Makes `mode` the controller's active mode as a mode change does: the old mode unloads and
// goes out, the new one is set up.
inline void SwitchMode(GameScene& game, int mode) {
    game.m_scriptGamesceneInstance->Gamescene_Unloadlevel();
    game.m_scriptGamesceneInstance->gameObject().SetActive(false);
    game.m_currentMode = mode;
    game.m_scriptGamesceneInstance = game.m_listGamesceneInstance[size_t(mode)];
    game.SetupLevel();
}

}  // namespace support
