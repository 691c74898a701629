#pragma once

#include "modes/PoleModeBase.h"
#include "modes/PoleRing.h"
#include "modes/PoleTuning.h"

#include <vector>

class fpsCloudsScript;

// The flight seen from behind the character: a perspective camera follows it down a street
// lined with blocks on both sides, under a drifting cloud layer. Every pole has a fixed gap;
// only the next pole to pass is highlighted, and passed poles fade out. The mode also owns the
// street blocks shown behind the shop, which the controller swaps in while the shop is open.
class KVGamescenePerspectiveMode
    : public engine::Cloneable<KVGamescenePerspectiveMode, PoleModeBase> {
public:
    static constexpr float kGaps[] = {0.31f, 0.30f};
    static float GapFor(const GapContext& context) {
        return pole_tuning::GapByTens(kGaps, context.index);
    }

    static constexpr PoleModeRules kRules{
        .flapSpeed = 220.f,
        .forwardSpeed = &FlightPreset::perspectiveSpeed,
        .firstX = 150.f,
        .spacing = 200.f,
        .maxHeight = 240.15f,
        .firstHeightSpread = 20.f,
        .heightStep = &pole_tuning::ExtremeHeightStep,
        .gap = &GapFor,
        .cloudsCode = "FFFFFF",
        .paintsBackground = true,
        .camera = {.projection = Projection::Perspective,
                   .size = 195.f,
                   .rotation = {5.f, 90.f, 0.f},
                   .idle = {-160.f, 25.f, 0.f},
                   .flying = {-160.f, 25.f, 0.f}},
        // Short trails down the street; the coin counter sits off the play plane.
        .flight = {.trailTimeShare = 0.5f,
                   .coinTargetOffset = {100.f, 175.f, -100.f},
                   .activationX = 2.5f,
                   .scoredPole = ScoredPole::ClosesAndFades},
        .counterCaption = "Highscore",
    };

    // The camera's height follows the character within these bounds.
    static constexpr float kCameraLowest = -5.f;
    static constexpr float kCameraHighest = 145.f;
    // Its smoothing: the smooth time in frames and the velocity each step starts from.
    static constexpr float kSmoothFrames = 2.5f;
    static constexpr engine::Vec3 kSmoothStartVelocity{1.f};

    KVGamescenePerspectiveMode() : Cloneable(kRules) {}

    void OnCreate() override;
    void Gamescene_Score() override;
    void Gamescene_Die() override;
    void Gamescene_Unloadlevel() override;

    // Shows the objects that exist only outside this mode, or this mode's light and clouds.
    void setExclusiveObjectsActive(bool outside);
    // Shows the street of the mode, or the street behind the shop.
    void isGameModeBlocks(bool modeBlocks) override;

    engine::GameObject* SpawnBlock(bool _forShop);
    void DequeueNextPipe();

    const engine::GameObject* m_BlockPrefabShop = nullptr;
    fpsCloudsScript* m_CloudsParallax = nullptr;
    std::vector<engine::GameObject*> m_exclusiveObjects;
    engine::GameObject* m_extraLightObj = nullptr;

    std::vector<engine::GameObject*> m_ModeBlocks;
    std::vector<engine::GameObject*> m_shopBlocks;
    PoleRing m_PipesQueue;
    int m_currentPipeColorIndex = 0;
    float m_shopBlockX = 0.f;

protected:
    void BuildPools() override;
    void SpawnLevel() override;
    void SpawnInitialBlocks() override;
    void AfterSetup() override;
    void OnRunStarted() override;
    int PipeColorIndex() const override { return m_currentPipeColorIndex; }
    void OnPolePlaced(PoleObject& pole) override;
    void FollowCamera() override;

private:
    // The skins are flat pictures: turned to face the camera behind them in this mode.
    static constexpr engine::Vec3 kSkinsFacingDownTheStreet{0.f, 90.f, 0.f};
    void TurnSkins(const engine::Vec3& angles);
    void SetCloudsMoving(bool moving);
};
