#pragma once

#include "engine/Routine.h"
#include "modes/PoleModeBase.h"
#include "modes/PoleRing.h"
#include "modes/PoleTuning.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class Rigidbody2D;
class Transform;
}  // namespace engine

// The pole mode played in numbered levels: level L has exactly L poles, each showing how many
// remain after it, the last one flagged; behind it stands a tree. Reaching the tree lands the
// character in it with fireworks, stores L as the mode's best and sets up level L + 1.
class KVGamesceneLevelMode : public engine::Cloneable<KVGamesceneLevelMode, PoleModeBase> {
public:
    // Gaps by bands of ten poles: below level 5, and from level 5 on for all but the last pole.
    static constexpr float kEasyGaps[] = {0.32f, 0.30f, 0.28f, 0.26f, 0.24f};
    static constexpr float kHardGaps[] = {0.26f, 0.24f, 0.22f, 0.20f, 0.18f};
    static constexpr int kHardFromLevel = 5;
    // From level 5 on, the two poles before the last narrow by this, down to kNarrowestGap;
    // the last one draws its gap from [kLastGapFrom, kLastGapTo].
    static constexpr float kApproachNarrowing = 0.02f;
    static constexpr float kNarrowestGap = 0.18f;
    static constexpr float kLastGapFrom = 0.1825f;
    static constexpr float kLastGapTo = 0.225f;
    static float GapFor(const GapContext& context);

    // A pole stands kWideSpacing further on when a draw from [0, 100) is above kWideAbove,
    // and then also carries a second pipe pair (unless it is the last).
    static constexpr int kWideAbove = 50;
    static constexpr float kWideSpacing = 30.f;

    static constexpr PoleModeRules kRules{
        .flapSpeed = 210.f,
        .forwardSpeed = &FlightPreset::levelSpeed,
        .firstX = 125.f,
        .spacing = 140.f,
        .firstHeightSpread = 20.f,
        .heightStep = &pole_tuning::ExtremeHeightStep,
        .gap = &GapFor,
        .firstBlockX = -150.f,
        .openingBlocks = 8,
        .backgroundCode = "7185E3FF",
        .cloudsCode = "9CAAECFF",
        .camera = {.projection = Projection::Orthographic,
                   .size = 140.f,
                   .rotation = {7.f, 10.f, 0.f},
                   .idle = {-42.f, 36.78f, -254.f},
                   .flying = {-5.f, 36.78f, -254.f}},
        // The last pole is flagged; closing gaps give a little more time.
        .flight = {.flagPoleAtFinish = true,
                   .closingWidening = 0.5f,
                   .closingSeconds = 3.f,
                   .scoredPole = ScoredPole::Closes},
        .counterCaption = "Highscore",
    };

    // Poles (or the tree) placed ahead at set-up, at most.
    static constexpr int kPolesAhead = 5;
    static constexpr int kFireworkCopies = 10;
    // The tree stands this far behind the last pole, at this height and depth.
    static constexpr float kTreeAfterLastPole = 200.f;
    static constexpr float kTreeY = -41.8f;
    static constexpr float kTreeZ = 0.7f;
    // The level ends once the tree is less than this ahead of the character.
    static constexpr float kFinishDistance = 150.f;
    static constexpr engine::Vec3 kLandAboveTree{0.f, 50.f, 0.f};
    // After the finish the camera eases to this offset from the character.
    static constexpr float kFinishedCameraX = -39.75f;
    static constexpr float kFinishSmoothFrames = 4.f;

    KVGamesceneLevelMode() : Cloneable(kRules) {}

    void OnCreate() override;
    void Gamescene_Update() override;
    void Gamescene_Score() override;
    void Gamescene_Unloadlevel() override;
    int PipesLeft() const override { return m_PipesLeft; }
    // The best is the last level finished, stored by the finish.
    bool RunIsBest() const override { return false; }
    // The level reported is the poles passed in this run.
    bool RunScoreIsLevel() const override { return true; }
    // The counter counts the poles passed; the level played shows under it.
    std::string CounterLabel() const override;

    void CreatePipeOrTree();
    void LevelModeFinished();

    const engine::GameObject* m_FireworkObject = nullptr;
    const engine::GameObject* m_referenceBirdTree = nullptr;
    engine::Transform* m_BirdTreeToLand = nullptr;
    engine::Vec3 m_BirdLandPos{0.f};
    engine::Rigidbody2D* m_BirdRigidBody2D = nullptr;
    std::shared_ptr<engine::AudioClip> m_LevelManipSound;
    std::shared_ptr<engine::AudioClip> m_BirdToTreeSound;
    int m_PipesLeft = 0;
    int m_CurrentLevel = 1;
    // The latest poles of this level (the pool's copies go round) and how many were placed.
    PoleRing m_currentPoles;
    int m_placedPoles = 0;
    bool m_isComplete = false;
    std::vector<float> m_cameraViewTuning;

protected:
    void BuildPools() override;
    void BuildLevel() override;
    void AfterSetup() override;
    bool DrivesForwardSpeed() const override { return m_PipesLeft > 0; }
    float DrawSpacingExtra(PoleObject& pole) override;
    void OnPolePlaced(PoleObject& pole) override;
    GapContext GapContextFor(int index) const override;
    void FollowCamera() override;

private:
    bool TreeShown() const;
    float CameraSizeForLevel() const;
    engine::Routine FinishSequence();
    void LaunchFireworks();

    // The draw that chose the spacing of the pole being placed; it also gives the sub-pipes.
    int m_spacingDraw = 0;
    // Raised when the character has reached the landing point.
    bool m_landed = false;
    engine::RoutineHandle m_finish;
};
