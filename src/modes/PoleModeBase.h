#pragma once

#include "control/KVGamesceneInstance.h"
#include "engine/Math.h"
#include "modes/PoleModeRules.h"
#include "modes/PoleRing.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Light;
namespace ui {
class Image;
}
}  // namespace engine

class Parallex;
class PoleObject;

// What the pole modes share: the pool of poles, blocks and coins, the soft set-up guard, the
// lights and the death message, the coin bar, the character's reset and hover, the first tap,
// the forward speed and camera in flight, the death sequence, the ground blocks and the
// skeleton of placing a pole. A mode gives its rules record and the hooks where its structure
// differs: the tuning of the next pole, what a placed pole does, the camera in flight, scores.
class PoleModeBase : public KVGamesceneInstance {
public:
    explicit PoleModeBase(const PoleModeRules& rules) : m_rules(&rules) {}

    void OnCreate() override;

    void Gamescene_Setuplevel(bool hardreset) override;
    void Gamescene_ButtonDown() override;
    void Gamescene_Update() override;
    void Gamescene_Die() override;
    void Gamescene_Unloadlevel() override;
    bool ScoreEndsAttempt() const override { return false; }
    const char* CounterCaption() const override { return rules().counterCaption; }
    std::optional<MODE_STATE_LEVEL> ModeState() const override { return m_eModeState; }
    // The character waits, hovering, just before the pole it had yet to pass, the gap of that
    // pole open; the next tap flies on with the run's points.
    bool ContinueRun() override;

    // Places the next pole ahead and returns it (the last spawned pole).
    PoleObject* SpawnPole(bool isHard = false);
    void SpawnBlock();
    void Coin_Fadeout();

    const PoleModeRules& rules() const { return *m_rules; }

    const engine::GameObject* m_prefabPoles = nullptr;
    const engine::GameObject* m_prefabBlock = nullptr;
    const engine::GameObject* m_prefabCoin = nullptr;
    engine::GameObject* m_rootSpawnedObjects = nullptr;
    // The pole modes' shared world (character, pool, backdrop, lights), shown while one of
    // them is the active mode.
    std::vector<engine::GameObject*> m_listPoleWorld;
    engine::GameObject* m_objectCoin = nullptr;
    engine::GameObject* m_objectMessage = nullptr;
    engine::GameObject* m_objectMessageShadow = nullptr;
    engine::GameObject* m_spotLight = nullptr;
    engine::Light* m_directionalLight = nullptr;
    std::vector<engine::Color> m_listCameraColors;
    engine::ui::Image* m_imageFullBar = nullptr;
    engine::Color m_colorFullBarYellow{1.f};
    engine::Color m_colorFullBarFull{1.f};
    std::vector<int> m_listSpawnTuning;
    std::vector<int> m_listSpawnTuningHard;
    std::vector<int> m_listSpawnTuningType;
    int m_currentSpawnTuningCount = 0;
    int m_currentSpawnTuningTypeCount = 0;
    float m_currentPoleY = 0.f;
    std::vector<Parallex*> m_listParallax;
    MODE_STATE_LEVEL m_eModeState = MODE_STATE_LEVEL::DIE;
    float currentX = 70.f;
    int currentXIndex = 0;
    float m_previousXblock = 0.f;
    float m_currentBlockX = 0.f;

protected:
    // Hooks where a mode's structure differs, in the order a set-up and a pole meet them.
    //
    // The copies the mode takes from the pool, made at its first set-up (a start makes only
    // what the first screen shows).
    virtual void BuildPools();
    // Before every set-up, the soft one that changes nothing included.
    virtual void BeforeSetup() {}
    // The level: the opening poles, then the opening ground blocks.
    virtual void BuildLevel();
    virtual void SpawnLevel();
    virtual void SpawnInitialBlocks();
    // The end of a set-up.
    virtual void AfterSetup() {}
    // The first tap of a run.
    virtual void OnRunStarted() {}
    // The pipe look of the pole being placed.
    virtual int PipeColorIndex() const;
    // The tuning difficulty of the pole being placed; the cursors advance here. By default
    // the tuning list's entry at the cursor.
    virtual int NextTuning();
    // Spacing added before the pole being placed (a wider spacing, with sub-pipes say).
    virtual float DrawSpacingExtra(PoleObject& /*pole*/) { return 0.f; }
    // The pole is placed and counted (currentXIndex includes it): give it its behaviour.
    virtual void OnPolePlaced(PoleObject& /*pole*/) {}
    // What the gap rule reads for the pole of `index`.
    virtual GapContext GapContextFor(int index) const;
    // Whether the mode drives the character's forward speed this frame.
    virtual bool DrivesForwardSpeed() const { return true; }
    // The camera while the character flies; by default the rig's flying offset.
    virtual void FollowCamera();

    // The band of five points the run is in, within the light colours.
    int ScoreBand() const;
    // The light colour of `entry` (painting the camera background too when the rules say so).
    void SetLightColor(int entry);
    void SetSpotLight(bool on);
    engine::Camera* GameCamera() const;
    // Shows "LEVEL n" at every tenth point; true when it did.
    bool ShowLevelMessage();
    // One critically damped smoothing step of the camera towards `target`, per axis, from
    // the velocity `velocity`, never past the target.
    void SmoothCameraTowards(const engine::Vec3& target, float smoothTime, engine::Vec3 velocity);
    // Takes a block of `prefab` from the pool, stands it at `x` and moves `x` on.
    engine::GameObject* PlaceBlock(const engine::GameObject& prefab, float& x);
    // The entry of a tuning list at a cursor, and a cursor's advance: round the list without
    // its last entry once the first pass is over.
    static int TuningEntry(const std::vector<int>& list, int cursor);
    static void AdvanceCursor(int& cursor, const std::vector<int>& list);

private:
    // Where the character waits for a run's first tap.
    engine::Vec3 CharacterStart() const;
    // Passed poles far enough behind the character to be out of view go back to the pool.
    void HandBackPassedPoles();
    void ResetCharacter();
    // The character's reset at `at`, held there hovering until the first tap.
    void ResetCharacterAt(const engine::Vec3& at);
    void DriveForwardSpeed();
    // The nearest pole not yet passed, none when every pole placed was.
    PoleObject* NextPoleToPass() const;
    void PlaceCamera(const engine::Vec3& offset);
    float NextHeight(int difficulty);
    void ShowDeathMessage();
    void SetParallax(bool moving);

    const PoleModeRules* m_rules;
    // Where the last death struck, for a continue.
    float m_deathX = 0.f;
    bool m_poolsBuilt = false;
    // The poles handed out since the set-up and not handed back, oldest first.
    PoleRing m_polesOut;
};
