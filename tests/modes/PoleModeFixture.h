/*
 * Builds the authored scene without a window and leaves the choice of mode to each test. A test
 * usually stores a best with SetBest, enters a mode with SwitchTo, and then reads poles, camera
 * and character through the helpers. The order matters, because a mode's set-up works from the
 * best stored at that time.
 */
#pragma once

#include "app/ZCameraMgr.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"
#include "modes/PoleModeBase.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeRoster.h"
#include "scene/PlatformServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modes_test {

// The real scene, headless, switched to a mode the way the mode list does it.
class PoleModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        host.Step(2);
        game = GameScene::instance;
        ASSERT_NE(game, nullptr);
    }

    // Returns the active mode as the asked type, which may be a base class shared by several
    // modes. The checks are EXPECT because ASSERT needs a function that returns void.
    template <class Mode>
    Mode& SwitchTo(int number) {
        game->SelectMode(number);
        EXPECT_EQ(game->GetMode(), number);
        auto* mode = dynamic_cast<Mode*>(game->modes().m_scriptGamesceneInstance);
        EXPECT_NE(mode, nullptr);
        return *mode;
    }

    // Writes under the save name the roster gives this mode number, the same entry the game reads
    // its best from.
    void SetBest(int number, int best) {
        host.prefs().SetInt(scene::kModeRoster[size_t(number)].saveName(), best);
    }

    // The placed poles, nearest first.
    std::vector<PoleObject*> Poles() const {
        // Pooled copies that are switched off are left out, so the count is that of the course as
        // it stands.
        std::vector<PoleObject*> poles;
        for (engine::GameObject* copy : ZObjectMgr::Instance()->objectContainer["Pole"]) {
            if (copy->activeInHierarchy()) {
                poles.push_back(copy->GetComponent<PoleObject>());
            }
        }
        std::sort(poles.begin(), poles.end(), [](const PoleObject* a, const PoleObject* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return poles;
    }

    // One shown flag part is enough, as a pole has a list of them.
    static bool FlagShown(const PoleObject& pole) {
        return std::ranges::any_of(pole.m_flagObjects,
                                   [](const engine::GameObject* f) { return f->activeSelf(); });
    }

    // The camera component sits on the same object as the camera manager, so both helpers here
    // speak of one transform.
    engine::Camera& Camera() const {
        return *ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>();
    }
    engine::Transform& CameraTransform() const { return ZCameraMgr::instance->transform(); }
    engine::Vec3 CharacterPosition() const {
        return game->widgets().m_scriptCharacter->transform().position();
    }

    void StepSeconds(float seconds) { host.Step(int(seconds * 60.f + 0.5f)); }

    engine::Host host;
    GameScene* game = nullptr;
};

}  // namespace modes_test
