#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "flight/FlightRules.h"
#include "flight/POLE_STATE.h"
#include "flight/PipeTexture.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class BoxCollider2D;
class GameObject;
class Renderer;
class TextMesh;
}  // namespace engine

// One obstacle of the pole modes, on the pole's root: a top and a bottom pipe around a gap,
// the gap trigger that scores it (the root's own box collider), an activation trigger ahead of
// it that starts its gap behaviour, an optional coin, four score markers, flags and position
// texts for the level mode and an optional second pipe pair. Poles live in the pool and are
// re-made by Spawn on every reuse.
class PoleObject : public engine::Cloneable<PoleObject> {
public:
    // Where the closing pipes meet, as local heights of the top and bottom pipe.
    static constexpr float kClosedTop = 0.44f;
    static constexpr float kClosedBottom = -1.77f;

    void RemapReferences(const engine::CloneMap& map) override;
    // A pooled copy is made ready for play as it is made, so its first spawn copies nothing.
    void OnCreate() override;

    // Setters.
    void setFlagVisible(bool visible);
    void setRenderersAlpha(float alpha);
    void setScoreObjectsVisible(bool visible);
    void isNextPipe(bool isNext);
    void setPosTextsVisible(bool visible);
    void setPosText(int _getPos, bool _setVisible);

    // The rules of the mode placing the pole, handed over before its Spawn.
    void SetFlightRules(const FlightRules& rules) { m_flightRules = rules; }
    void Spawn(int tuningDifficulty, int currentIndex);
    void SetPipeColor(int index);
    void Tuning_SetGapDistance(float gapDistance);

    // Gap behaviours; the moving, closing and fixed-animated ones re-arm the activation.
    void Behavior_GapFixed();
    void Behavior_GapMoving();
    void Behavior_GapClosing();
    void Behavior_GapChangePos();
    void Behavior_Chomping();
    void Behavior_GapFixedAnim();
    void Activate();

    void CancelAnims();
    // Stops the gap's behaviour and opens it to its tuning for good: a continued run meets
    // this pole with its gap open where it stands.
    void OpenGap();
    void Score(bool _isFlag);
    void Reset();
    void SpawnSubs(int count);
    void setFlagPole();
    void LevelMode_RefreshActivationPos();
    void EmitSuccess();
    void CloseIn();
    void CloseFromCurrentPos();

    bool isHit = true;
    engine::GameObject* m_objectScore1 = nullptr;
    engine::GameObject* m_objectScore2 = nullptr;
    engine::GameObject* m_objectScore3 = nullptr;
    engine::GameObject* m_objectScore4 = nullptr;
    engine::GameObject* m_topPipeObject = nullptr;
    engine::GameObject* m_bottomPipeObject = nullptr;
    engine::GameObject* m_topPipeObject2 = nullptr;
    engine::GameObject* m_bottomPipeObject2 = nullptr;
    engine::Vec3 m_topPipePosition{0.f, kClosedTop, 0.f};
    engine::Vec3 m_bottomPipePosition{0.f, kClosedBottom, 0.f};
    engine::TextMesh* m_textMultiplier = nullptr;
    std::vector<PipeTexture> m_PipeTextures;
    PipeTexture m_currentPipeTexture;
    engine::GameObject* m_objectCoin = nullptr;
    engine::GameObject* m_objectActivationChecker = nullptr;
    int m_debugTuning = 0;
    int m_tuningDifficulty = 0;
    int m_currentIndex = 0;
    float m_gapDistanceTuning = 0.f;
    POLE_STATE m_poleType = POLE_STATE::GAPFIXED;
    std::vector<engine::Renderer*> m_RendererComponents;
    std::vector<engine::Renderer*> m_ScoreRenderers;
    std::vector<engine::Renderer*> m_PipeRenderers;
    std::vector<engine::TextMesh*> m_PositionTexts;
    engine::BoxCollider2D* m_ColliderComponent = nullptr;
    std::vector<engine::GameObject*> m_flagObjects;
    std::vector<std::shared_ptr<engine::AudioClip>> m_poleEnteredSounds;
    bool m_isInit = false;
    bool isActivate = true;
    engine::Color m_colorScore{1.f};

private:
    void MovePole();
    void MoveFixedAnimPole();
    void ForceClose();
    void PlacePipes(float offset);
    void ClosePipes(float duration);
    void SetScoreColor(const engine::Color& color);
    // The score markers' and pipes' renderers, each with a material of its own.
    void GatherRenderers();
    engine::Routine AlphaFade();
    std::array<engine::GameObject*, 4> Markers() const;

    engine::RoutineHandle m_fade;
    FlightRules m_flightRules;
};
