#pragma once
// A scene under steady play load, shared by the frame benchmark and the allocation test:
// every object's behaviour moves it each frame, and the first kTweens of them also run a looping
// tween.

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <cmath>

class BusyScene {
public:
    static constexpr int kObjects = 2000;
    static constexpr int kTweens = 1000;

    // Sways its object from side to side.
    class Drifter : public engine::Cloneable<Drifter> {
    public:
        void Update() override {
            m_phase += host().time().deltaTime;
            transform().Translate({std::sin(m_phase) * 0.01f, 0.f, 0.f});
        }

    private:
        float m_phase = 0.f;
    };

    static void Build(engine::Host& host) {
        engine::SceneBuild build(host.scene());
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject& object = host.scene().CreateObject("Busy");
            object.transform().SetLocalPosition(
                {static_cast<float>(i % 50), static_cast<float>(i / 50), 0.f});
            object.AddComponent<Drifter>();
            if (i < kTweens) {
                // Lengths differ so passes end on different frames.
                host.tweens()
                    .Scale(object, {2.f, 2.f, 1.f}, 0.25f + 0.0005f * static_cast<float>(i))
                    .SetLoops(-1, engine::LoopType::PingPong);
            }
        }
    }
};
