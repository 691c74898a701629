#pragma once

#include "engine/Math.h"
#include "modes/PoleModeBase.h"

// A bare flight mode without poles: the character flies on at a slow fixed speed under a close
// camera until it touches something. A stage built around it supplies any obstacles. It taps
// like the pole modes and keeps their run state; its set-up, flight and death are its own.
class KVGamesceneLevel : public engine::Cloneable<KVGamesceneLevel, PoleModeBase> {
public:
    static constexpr float kForwardSpeed = 40.f;
    static constexpr engine::Vec3 kCameraOffset{-5.f, 35.1f, -90.f};

    static constexpr PoleModeRules kRules{
        .flapSpeed = 220.f,
        .forwardSpeed = nullptr,
        .openingPoles = 0,
        .openingBlocks = 0,
        .poolPoles = 0,
        .poolBlocks = 0,
        .poolCoins = 0,
        // Placed by the controller's camera reset instead.
        .camera = {},
        .flight = {},
    };

    KVGamesceneLevel() : Cloneable(kRules) {}

    void OnStart() override;
    void Gamescene_Setuplevel(bool hardreset) override;
    void Gamescene_Update() override;
    void Gamescene_Die() override;
};
