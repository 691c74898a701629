// The jump stage as the authored scene builds it: the obstacles, the agent and the goal with
// the tags the jump mode reacts to, and what an attempt does on it.
#include "app/ModeNumbers.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "flight/ZPolesManager.h"
#include "modes/PWCharacter.h"
#include "modes/PWCharacterClone.h"
#include "modes/PWJump.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "shop/HomeShopScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;

// The seed is fixed by the caller so that a test plays out the same way on each run.
engine::HostConfig Headless(uint64_t seed) {
    engine::HostConfig config;
    config.headless = true;
    config.seed = seed;
    return config;
}

// One authored scene in a host of its own, with helpers to reach its objects and to run it until
// something happens. The game's singletons are reached through their static instances, so a test
// keeps a single stage.
class JumpStage {
public:
    // The services are added before the scene is built, and two frames then pass so that tests
    // look at a scene that has already started running.
    explicit JumpStage(uint64_t seed) : host(Headless(seed)) {
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        host.Step(2);
    }

    GameScene& game() { return *GameScene::instance; }
    GameObject& Object(const std::string& name) {
        GameObject* object = host.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    PWCharacter& character() { return *Object("objectCharacter").GetComponent<PWCharacter>(); }
    // Counts the splash pieces in view. Calling rfind with position 0 tests for a prefix, so
    // "Particle3" counts and "MyParticle" doesn't. Pieces that are in the scene but inactive are
    // left out, which lets a test see the splash fade.
    int ActiveSplashPieces() {
        int active = 0;
        for (const auto& object : host.scene().objects()) {
            const std::string& name = object->name();
            active += object->activeInHierarchy() && name.rfind("Particle", 0) == 0;
        }
        return active;
    }
    // Through the first-start notice and off the home screen, as a player does.
    void StartPlaying() {
        // The order matters: the OK button does nothing until the box has been ticked.
        game().PrivacyPolicyAccept();
        game().PrivacyPolicyOK();
        HomeShopScene::instance->PlayButton();
        host.Step(1);
    }
    // Steps until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <class Done>
    float StepUntil(float seconds, Done done) {
        // A second is 60 frames, so a limit of 6 seconds is 360 steps, and a condition met on step
        // 90 returns 1.5. It is checked after each step, so success returns at least 1/60 and a
        // test for more than 0 tells it from the -1 of a timeout.
        const int frames = int(seconds * 60.f);
        for (int frame = 1; frame <= frames; ++frame) {
            host.Step(1);
            if (done()) {
                return float(frame) / 60.f;
            }
        }
        return -1.f;
    }

    engine::Host host;
};

// Checks the links and tags by identity: the fields must point at the very objects found by name
// in the scene, not at others like them.
TEST(JumpStageTest, ObstaclesAgentAndGoalAreWiredWithTheirTags) {
    JumpStage stage(1);
    GameScene& game = stage.game();
    // Guards the indexing on the next line. The cast there gives null if another mode has taken
    // the jump mode's place in the list.
    ASSERT_EQ(game.modes().m_listGamesceneInstance.size(), size_t(mode_numbers::kCount));
    auto* jump = dynamic_cast<PWJump*>(game.modes().m_listGamesceneInstance[mode_numbers::kJump]);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->m_objectCharacter, &stage.Object("objectCharacter"));

    ASSERT_EQ(game.widgets().m_objectPoleManager, &stage.Object("objectPoleManager"));
    const auto* poles = game.widgets().m_objectPoleManager->GetComponent<ZPolesManager>();
    ASSERT_NE(poles, nullptr);
    EXPECT_EQ(poles->m_objectTop, &stage.Object("objectTop"));
    EXPECT_EQ(poles->m_objectBottom, &stage.Object("objectBottom"));
    EXPECT_EQ(poles->m_objectGround, &stage.Object("objectGround"));
    // The agent must ask the same manager that moves the barriers it meets.
    EXPECT_EQ(stage.character().m_scriptPolesMgr, poles);

    const std::vector<std::pair<std::string, std::string>> tags{
        {"objectTop", "Die"}, {"objectBottom", "Die"}, {"objectCharacter", "Player"}};
    for (const auto& [name, tag] : tags) {
        EXPECT_EQ(stage.Object(name).tag(), tag) << name;
    }
    // Touching the ground must not be taken for touching a barrier, though it is solid like them.
    EXPECT_NE(stage.Object("objectGround").tag(), "Die");
    for (const char* solid : {"objectTop", "objectBottom", "objectGround"}) {
        const auto* collider = stage.Object(solid).GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(collider, nullptr) << solid;
        EXPECT_FALSE(collider->isTrigger()) << solid;
    }
    // The goal is the one trigger among the colliders checked here: the agent passes through it
    // and is noticed, where the barriers and the ground stop it.
    const GameObject* goal = stage.host.scene().FindWithTag("Safe");
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(goal->GetComponent<engine::BoxCollider2D>()->isTrigger());

    // The copies are made from this template, so it has to carry the agent's own tag to be treated
    // like the agent.
    const GameObject* copy = stage.host.resources().Template("Prefabs/CharClone");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_NE(copy->GetComponent<PWCharacterClone>(), nullptr);

    const engine::Camera* camera = engine::RenderSystem::Of(stage.host).mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
}

// On the 1280-unit-tall canvas the agent must read clearly even at its smallest first-level
// size, and the gap must keep its measure in agents.
TEST(JumpStageTest, TheAgentIsDrawnLargeAndTheGapKeepsItsMeasureInAgents) {
    constexpr float kCanvasHeight = 1280.f;
    constexpr float kSmallestFirstLevelScale = 0.55f;
    JumpStage stage(1);
    const engine::Camera* camera = engine::RenderSystem::Of(stage.host).mainCamera();
    ASSERT_NE(camera, nullptr);
    // The orthographic size is half the height of the view. With a size of 10, 20 world units fill
    // 1280 canvas units, which makes 64 to the unit.
    const float pixelsPerUnit = kCanvasHeight / (2.f * camera->orthographicSize);
    const auto* body = stage.Object("objectCharacter").GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(body, nullptr);
    // The diameter at the smallest scale: a radius of 1 at 64 to the unit gives 2 * 1 * 0.55 * 64
    // = 70.4, above the required 60.
    const float agentPixels = 2.f * body->radius() * kSmallestFirstLevelScale * pixelsPerUnit;
    EXPECT_GE(agentPixels, 60.f);

    const auto* top = stage.Object("objectTop").GetComponent<engine::BoxCollider2D>();
    // The lower edge of the upper barrier, measured from the object's origin: an offset of 7.6 and
    // a height of 10 put it at 2.6. Dividing by the agent's radius keeps the check valid when both
    // are resized together.
    const float gapEdge = top->offset().y - 0.5f * top->size().y;
    EXPECT_NEAR(gapEdge / body->radius(), 2.6f, 0.01f);
}

// Whatever the swing's timing, the tutorial's wide gap stays off the ground: an agent that
// never jumps breaks on a barrier, splashes, and is back at the start for the next try.
TEST(JumpStageTest, AnAgentLeftAloneBreaksOnTheBarriersAttemptAfterAttempt) {
    JumpStage stage(1);
    GameScene& game = stage.game();
    PWCharacter& agent = stage.character();
    // Two seconds on the home screen, where the agent must not start running by itself.
    stage.host.Step(120);
    EXPECT_NEAR(agent.transform().position().x, -8.f, 0.01f) << "stands still at home";
    // Taken before play so that the comparison after the first attempt shows that the splash
    // reuses objects already in the scene.
    const size_t objects = stage.host.scene().objectCount();

    stage.StartPlaying();
    const float died = stage.StepUntil(6.f, [&] { return game.progress().m_currentAttempts == 1; });
    // A timeout gives -1 and fails here as well. The bounds leave room for the run-up and still
    // demand a break at the first barrier.
    ASSERT_GT(died, 1.f);
    EXPECT_LT(died, 4.f);
    EXPECT_FALSE(agent.gameObject().activeInHierarchy());
    const float barrierX = stage.Object("objectTop").transform().position().x;
    // The agent comes from the left, so it must have stopped short of the barrier's centre.
    EXPECT_LT(agent.transform().position().x, barrierX);
    stage.host.Step(1);
    EXPECT_GE(stage.ActiveSplashPieces(), 6);

    const float faded = stage.StepUntil(3.f, [&] { return stage.ActiveSplashPieces() == 0; });
    EXPECT_GT(faded, 0.5f);
    const float back = stage.StepUntil(2.f, [&] { return agent.gameObject().activeInHierarchy(); });
    EXPECT_GT(back, 0.f);
    stage.host.Step(30);
    EXPECT_GT(agent.transform().position().x, -8.f) << "runs again";
    EXPECT_EQ(stage.host.scene().objectCount(), objects) << "play made or removed objects";

    // Each try meets the swing at another height.
    for (int tries = 2; tries <= 12; ++tries) {
        // The time limit starts afresh for each try. It has to cover the splash, the return to the
        // start and the next run.
        const float next =
            stage.StepUntil(6.f, [&] { return game.progress().m_currentAttempts == tries; });
        EXPECT_GT(next, 0.f) << "try " << tries;
    }
    // Still the tutorial: none of the twelve tries got through the gap, which would have moved the
    // level to 0.
    EXPECT_EQ(game.progress().m_currentLevel, -1);
}

// Nobody closes the notice or presses play here, so the autoplay has to find its own way from the
// first screen to the goal. Passing the tutorial takes the level from -1 to 0, and 30 seconds
// leave time for several attempts.
TEST(JumpStageTest, TheBotJumpsThroughTheTutorialGapToTheGoal) {
    JumpStage stage(4);
    EnableAutoplay(stage.host);
    GameScene& game = stage.game();
    const float scored = stage.StepUntil(30.f, [&] { return game.progress().m_currentLevel == 0; });
    EXPECT_GT(scored, 0.f);
}

}  // namespace
