#pragma once

#include "modes/PoleModeBase.h"
#include "modes/PoleTuning.h"

namespace engine {
class Transform;
}

// The side view on a volcano: zoomed out, the camera running ahead of the character, faster
// flight with a lower flap, poles further apart with fixed gaps that narrow every ten poles,
// and a "LEVEL" message with a burst of particles every ten points. The volcano drifts to the
// left and wraps round while the character flies.
class KVGamesceneExtremeMode : public engine::Cloneable<KVGamesceneExtremeMode, PoleModeBase> {
public:
    static constexpr float kGaps[] = {0.24f, 0.22f, 0.20f, 0.18f};
    static float GapFor(const GapContext& context) {
        return pole_tuning::GapByTens(kGaps, context.index);
    }

    static constexpr PoleModeRules kRules{
        .flapSpeed = 205.f,
        .forwardSpeed = &FlightPreset::extremeSpeed,
        .firstX = 150.f,
        .spacing = 140.f,
        .firstHeightSpread = 20.f,
        .heightStep = &pole_tuning::ExtremeHeightStep,
        .gap = &GapFor,
        .backgroundCode = "AA3FAB05",
        .cloudsCode = "F275DAFF",
        .camera = {.projection = Projection::Orthographic,
                   .size = 185.f,
                   .rotation = {0.f, 3.f, 0.f},
                   .idle = {-8.2f, 10.32f, -254.f},
                   .flying = {29.25f, 10.32f, -254.f}},
        // Scored poles stay open.
        .flight = {},
    };

    // Where the volcano goes back to once it has drifted past m_VolcanoOffPos.x.
    static constexpr float kVolcanoY = 50.4f;
    static constexpr float kVolcanoZ = 544.9f;

    KVGamesceneExtremeMode() : Cloneable(kRules) {}

    void OnCreate() override;
    void Gamescene_Update() override;
    void Gamescene_Score() override;
    void Gamescene_Unloadlevel() override;

    // The camera's place for the character where it is now.
    engine::Vec3 camToBirdPos() const;

    engine::Transform* m_VolcanoTransform = nullptr;
    float m_VolcanoParallaxSpeed = 0.f;
    // x: the local x below which the volcano wraps; y: the local x it wraps to.
    engine::Vec2 m_VolcanoOffPos{0.f};

protected:
    void AfterSetup() override;
    int PipeColorIndex() const override { return 1; }
    void OnPolePlaced(PoleObject& pole) override;

private:
    void SetVolcanoShown(bool shown);
    void ScrollVolcano();
};
