/*
 * Marks the next pole to pass and lines the flight with two rows of street blocks, one for play
 * and one for the shop. Poles enter m_PipesQueue through OnPolePlaced, as the base spawns them,
 * and leave it in the same order at level start and on each score. Set-up hides the outside
 * objects and shows the mode's light, clouds and blocks; unloading gives the objects, light and
 * skins back. The clouds are set moving when a run starts and stopped on death, set-up and
 * unloading.
 */
#include "modes/KVGamescenePerspectiveMode.h"

#include "app/ZCameraMgr.h"
#include "app/ZObjectMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"
#include "modes/fpsCloudsScript.h"

#include <algorithm>

namespace {

constexpr int kPipeColors = 3;

}  // namespace

void KVGamescenePerspectiveMode::OnCreate() {
    PoleModeBase::OnCreate();
    m_ModeBlocks.reserve(size_t(rules().openingBlocks));
    m_shopBlocks.reserve(size_t(rules().openingBlocks));
}

void KVGamescenePerspectiveMode::BuildPools() {
    PoleModeBase::BuildPools();
    if (m_BlockPrefabShop) {
        ZObjectMgr::Instance()->Reserve(m_BlockPrefabShop->name(), unsigned(rules().poolBlocks),
                                        m_rootSpawnedObjects);
    }
}

void KVGamescenePerspectiveMode::SpawnLevel() {
    // Emptied before the base spawns, because each opening pole is pushed while it is placed; the
    // dequeue afterwards marks the first of them.
    m_PipesQueue.Clear();
    PoleModeBase::SpawnLevel();
    DequeueNextPipe();
}

void KVGamescenePerspectiveMode::SpawnInitialBlocks() {
    // Both rows start at the same x but advance a cursor of their own, so they cover the same
    // stretch of street.
    m_currentBlockX = m_shopBlockX = rules().firstBlockX;
    m_ModeBlocks.clear();
    m_shopBlocks.clear();
    for (int i = 0; i < rules().openingBlocks; ++i) {
        if (engine::GameObject* block = SpawnBlock(false)) {
            m_ModeBlocks.push_back(block);
        }
    }
    for (int i = 0; i < rules().openingBlocks; ++i) {
        if (engine::GameObject* block = SpawnBlock(true)) {
            m_shopBlocks.push_back(block);
        }
    }
}

engine::GameObject* KVGamescenePerspectiveMode::SpawnBlock(bool _forShop) {
    if (_forShop) {
        return m_BlockPrefabShop ? PlaceBlock(*m_BlockPrefabShop, m_shopBlockX) : nullptr;
    }
    return PlaceBlock(*m_prefabBlock, m_currentBlockX);
}

void KVGamescenePerspectiveMode::AfterSetup() {
    setExclusiveObjectsActive(false);
    isGameModeBlocks(true);
    TurnSkins(kSkinsFacingDownTheStreet);
}

void KVGamescenePerspectiveMode::OnRunStarted() {
    SetCloudsMoving(true);
}

void KVGamescenePerspectiveMode::OnPolePlaced(PoleObject& pole) {
    // Advances after SpawnPole has coloured this pole, so the new index is for the next one: 0, 1,
    // 2, then 0 again.
    m_currentPipeColorIndex = (m_currentPipeColorIndex + 1) % kPipeColors;
    pole.Behavior_GapFixed();
    pole.isNextPipe(false);
    m_PipesQueue.Push(&pole);
}

void KVGamescenePerspectiveMode::DequeueNextPipe() {
    if (PoleObject* next = m_PipesQueue.Pop()) {
        next->isNextPipe(true);
    }
}

void KVGamescenePerspectiveMode::FollowCamera() {
    const engine::Vec3 character = m_scriptCharacter->transform().position();
    const engine::Vec3& offset = rules().camera.flying;
    const engine::Vec3 target{character.x + offset.x,
                              std::clamp(character.y + offset.y, kCameraLowest, kCameraHighest),
                              offset.z};
    // Scaling the smooth time by the frame time makes each frame close about the same share of the
    // distance, roughly 19%, apart from the small push of the start velocity.
    SmoothCameraTowards(target, kSmoothFrames * host().time().deltaTime, kSmoothStartVelocity);
}

void KVGamescenePerspectiveMode::Gamescene_Score() {
    // The pole to mark comes from those already waiting; the one spawned next joins the end of the
    // queue.
    DequeueNextPipe();
    SpawnPole();
    SetLightColor(ScoreBand());
    ShowLevelMessage();
}

void KVGamescenePerspectiveMode::Gamescene_Die() {
    // Checked before the base call, which sets DIE itself; a repeated death leaves the clouds
    // alone.
    if (m_eModeState != MODE_STATE_LEVEL::DIE) {
        SetCloudsMoving(false);
    }
    PoleModeBase::Gamescene_Die();
}

void KVGamescenePerspectiveMode::Gamescene_Unloadlevel() {
    setExclusiveObjectsActive(true);
    TurnSkins(engine::Vec3(0.f));
    PoleModeBase::Gamescene_Unloadlevel();
}

void KVGamescenePerspectiveMode::TurnSkins(const engine::Vec3& angles) {
    for (const ShopBird& skin : GameScene::instance->shop().m_listShopBirds) {
        if (skin.objectCharacter) {
            skin.objectCharacter->transform().SetLocalEulerAngles(angles);
        }
    }
}

void KVGamescenePerspectiveMode::SetCloudsMoving(bool moving) {
    if (m_CloudsParallax) {
        m_CloudsParallax->SetIsMoving(moving);
    }
}

void KVGamescenePerspectiveMode::setExclusiveObjectsActive(bool outside) {
    for (engine::GameObject* object : m_exclusiveObjects) {
        object->SetActive(outside);
    }
    if (m_extraLightObj) {
        m_extraLightObj->SetActive(!outside);
    }
    if (m_CloudsParallax) {
        m_CloudsParallax->gameObject().SetActive(!outside);
    }
    SetCloudsMoving(false);
}

void KVGamescenePerspectiveMode::isGameModeBlocks(bool modeBlocks) {
    for (engine::GameObject* block : m_shopBlocks) {
        block->SetActive(!modeBlocks);
    }
    for (engine::GameObject* block : m_ModeBlocks) {
        block->SetActive(modeBlocks);
    }
}
