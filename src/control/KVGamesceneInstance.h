#pragma once

#include "engine/Behaviour.h"

#include <optional>
#include <string>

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
    // Whether a run's points are what the mode stores as its best; a mode with levels stores
    // the level it finishes itself.
    virtual bool RunIsBest() const { return true; }
    // Whether the run's points are the level the controller reports (GetLevel) rather than
    // the stored level.
    virtual bool RunScoreIsLevel() const { return false; }

    // The mode's run state, for a mode that keeps one.
    virtual std::optional<MODE_STATE_LEVEL> ModeState() const { return std::nullopt; }

    // Pipes left before the finish of a mode that has one; none here.
    virtual int PipesLeft() const { return 0; }

    // Takes up the run a death ended where it stopped, waiting for the next tap; false when
    // the mode has no run to take up (its attempt then starts over).
    virtual bool ContinueRun() { return false; }

    // The label under the level counter while the mode is played.
    virtual std::string CounterLabel() const { return "JUMPS"; }
    // The caption the controller writes over the counter when the mode is entered.
    virtual const char* CounterCaption() const { return "LEVEL"; }

    // Shows the mode's own street, or the street behind the shop, for a mode whose street the
    // shop swaps; nothing here.
    virtual void isGameModeBlocks(bool /*modeBlocks*/) {}

    // The mode's flying character; the pole modes set it.
    KVCharacter* m_scriptCharacter = nullptr;
};
