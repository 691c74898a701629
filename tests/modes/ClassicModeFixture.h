/*
 * Builds the authored scene without a window, switches it to the classic mode and hands each test
 * the controller, the mode and its character. Tests then drive the mode directly or by stepping
 * the host, and look at the outcome through Poles().
 */
#pragma once

#include "app/ModeNumbers.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"
#include "modes/KVGamesceneFlappy.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "scene/PoleWorld.h"
#include "support/ModeSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace modes_test {

// The real scene, headless, with the classic mode set up as the active mode.
class ClassicModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        // The controller's instance is read after these steps and needed by the mode switch. A
        // failed assertion here makes the test body be skipped, so tests may use the pointers
        // unchecked.
        host.Step(2);
        game = GameScene::instance;
        ASSERT_NE(game, nullptr);
        support::SwitchMode(*game, mode_numbers::kClassic);
        mode = dynamic_cast<KVGamesceneFlappy*>(game->modes().m_scriptGamesceneInstance);
        ASSERT_NE(mode, nullptr);
        character = mode->m_scriptCharacter;
    }

    // The placed poles, nearest first.
    std::vector<PoleObject*> Poles() const {
        std::vector<PoleObject*> poles;
        for (engine::GameObject* copy : ZObjectMgr::Instance()->objectContainer["Pole"]) {
            // The pool's list also holds copies that are switched off, which are not part of the
            // course.
            if (copy->activeInHierarchy()) {
                poles.push_back(copy->GetComponent<PoleObject>());
            }
        }
        std::sort(poles.begin(), poles.end(), [](const PoleObject* a, const PoleObject* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        return poles;
    }

    // Runs 60 frames a second; the added half rounds to the nearest frame, so 0.35 s is 21 frames
    // even if the product falls just below.
    void StepSeconds(float seconds) { host.Step(int(seconds * 60.f + 0.5f)); }

    engine::Host host;
    GameScene* game = nullptr;
    KVGamesceneFlappy* mode = nullptr;
    KVCharacter* character = nullptr;
};

}  // namespace modes_test
