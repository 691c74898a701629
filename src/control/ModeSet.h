#pragma once

#include <string>
#include <vector>

class KVGamesceneInstance;

// The modes: each mode by its number (null in a place this build does not offer) with the
// titles of all, the one played and its number, the level mode whose pipes the controller
// reports, and the flight preset the pole modes fly by (scene data, never changed by play).
struct ModeSet {
    std::vector<KVGamesceneInstance*> m_listGamesceneInstance;
    std::vector<std::string> m_listModes;
    KVGamesceneInstance* m_scriptGamesceneInstance = nullptr;
    int m_currentMode = 0;
    KVGamesceneInstance* m_scriptLevelMode = nullptr;
    int m_birdType = 0;
};
