#pragma once

#include "engine/Behaviour.h"

#include <optional>

class KVCharacter;

// Run state of every game mode.
enum class MODE_STATE_LEVEL { IDLE = 0, INGAME = 1, DIE = 2 };

// Base of every game mode. The game controller forwards its frame step, taps, outcomes and
// level set-ups to the active mode through these operations; each does nothing here.
class KVGamesceneInstance : public engine::Behaviour {
public:
    virtual void Gamescene_Update() {}
    virtual void Gamescene_ButtonDown() {}
    virtual void Gamescene_ButtonUp() {}
    virtual void Gamescene_Die() {}
    virtual void Gamescene_Score() {}
    virtual void Gamescene_Setuplevel(bool /*hardreset*/) {}
    virtual void Gamescene_Unloadlevel() {}

    // Whether a score ends the attempt (a jump reaching its goal) or only counts one point of
    // a run that goes on (a pole passed). The controller's success flow runs for the first.
    virtual bool ScoreEndsAttempt() const { return true; }

    // The mode's run state, for a mode that keeps one.
    virtual std::optional<MODE_STATE_LEVEL> ModeState() const { return std::nullopt; }

    // Pipes left before the finish of a mode that has one; none here.
    virtual int PipesLeft() const { return 0; }

    // The mode's flying character; the pole modes set it.
    KVCharacter* m_scriptCharacter = nullptr;
};
