/*
 * Builds a scene whose one mode is the jump mode and checks its character from tap to death, goal
 * and split. StartWith() stores selection, ownership and level, then starts the scene; taps go in
 * through the controller's ButtonDown(), while hits and goals are fed straight to the collision
 * and trigger handlers. Results are read from the rigid body, the controller's progress and the
 * object pool, where splashes and copies are looked up by name. Delayed resets are bracketed by
 * stepping to just before and just after they are due.
 */
#include "ControlFixture.h"

#include "app/ZObjectMgr.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/ZPolesManager.h"
#include "modes/PWCharacter.h"
#include "modes/PWCharacterClone.h"
#include "modes/PWJump.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

// Body and tail differ so that the splash checks can tell which of the two a particle was tinted
// with.
const engine::Color kBody{0.9f, 0.2f, 0.1f, 1.f};
const engine::Color kTail{0.1f, 0.2f, 0.9f, 1.f};

// The jump mode as the scene's one mode: its character, the splash and copy templates and
// the jump obstacles. Eight agents of types 0, 1, 2, 0, 1, 0, 0, 1.
class JumpModeTest : public ControlFixture {
protected:
    // Fills poles, jump and character, so those pointers are usable only once this has run. The
    // templates are made first because the mode, the character and the copy script all keep
    // pointers to them.
    KVGamesceneInstance& AddMode() override {
        engine::Scene& scene = host.scene();
        engine::GameObject& spark = Particle("Prefabs/Spark");
        engine::GameObject& sparkRed = Particle("Prefabs/SparkRed");
        engine::GameObject& copy = Particle("Prefabs/Clone");
        // Copies carry the character's own tag, and a copy is expected to ignore collisions with
        // that tag; otherwise copies could break on one another.
        copy.SetTag("Player");
        auto& copyScript = copy.AddComponent<PWCharacterClone>();
        copyScript.m_prefabParticles = &spark;
        copyScript.m_prefabParticlesRed = &sparkRed;

        // Just the two barriers are wired here; ground, hints and city stay at their defaults, so
        // tests in this fixture should not depend on them.
        engine::GameObject& assembly = scene.CreateObject("objectPoleManager");
        poles = &assembly.AddComponent<ZPolesManager>();
        poles->m_objectTop = &assembly.CreateChild("objectTop");
        poles->m_objectBottom = &assembly.CreateChild("objectBottom");

        engine::GameObject& modeObject = scene.CreateObject("JumpMode");
        jump = &modeObject.AddComponent<PWJump>();
        jump->m_prefabParticles = &spark;
        jump->m_prefabParticlesRed = &sparkRed;
        jump->m_prefabCharClones = &copy;
        engine::GameObject& characterObject = modeObject.CreateChild("objectCharacter");
        characterObject.SetTag("Player");
        characterObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        character = &characterObject.AddComponent<PWCharacter>();
        character->m_RigidBody2D = &characterObject.AddComponent<engine::Rigidbody2D>();
        character->m_prefabParticles = &spark;
        character->m_prefabParticlesRed = &sparkRed;
        character->m_prefabCharClones = &copy;
        character->m_scriptPolesMgr = poles;
        jump->m_objectCharacter = &characterObject;
        return *jump;
    }

    // Type sets the speed, but freezing and splitting are tested on indices 6 and 7, whose types 0
    // and 1 also occur earlier. The list therefore has to keep its eight entries in this order.
    std::vector<AgentBird> Agents() override {
        std::vector<AgentBird> agents;
        const int types[] = {0, 1, 2, 0, 1, 0, 0, 1};
        for (int i = 0; i < 8; ++i) {
            agents.push_back(Agent("A" + std::to_string(i), 100 * i, types[i]));
            agents.back().color = kBody;
            agents.back().colorTail = kTail;
        }
        return agents;
    }

    // The prefs are written before Start() because the scene reads them there. agentsUnlocked is a
    // count, so 3 means agents 0 to 2 are owned. Leaving the home screen comes last, since the
    // character does not run while m_isInHome is set.
    void StartWith(int agentSelected, int agentsUnlocked, int level = 0) {
        host.prefs().SetInt("currentAgentSelected", agentSelected);
        OwnAgentsBelow(agentsUnlocked);
        host.prefs().SetInt(kSaveName, level);
        Start();
        support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) {
            widgets.m_objectPoleManager = &poles->gameObject();
        });
        // Playing, not on the home screen.
        home->m_isInHome = false;
    }

    // Also builds the copy template, which needs the same collider, body and renderer. A template
    // made at "Prefabs/Spark" is later found in the pool as "Spark".
    engine::GameObject& Particle(const std::string& path) {
        engine::GameObject& particle = host.resources().CreateTemplate(path);
        particle.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
        particle.AddComponent<engine::Rigidbody2D>();
        particle.AddComponent<engine::SpriteRenderer>();
        return particle;
    }

    // The pool keeps deactivated copies in its container, so they are filtered out here. Container
    // order is preserved, which the split test uses to match copies with their lifts.
    std::vector<engine::GameObject*> Active(const std::string& name) const {
        std::vector<engine::GameObject*> active;
        for (engine::GameObject* copy : ZObjectMgr::Instance()->objectContainer[name]) {
            if (copy->activeSelf()) {
                active.push_back(copy);
            }
        }
        return active;
    }

    engine::Vec2 Velocity() const { return character->m_RigidBody2D->velocity(); }

    // Makes a new object on every call. It is handed directly to a handler, so no physical contact
    // has to be staged.
    engine::GameObject& Tagged(const std::string& tag) {
        engine::GameObject& object = host.scene().CreateObject(tag + "Thing");
        object.SetTag(tag);
        return object;
    }

    // The scene owns the objects behind these three pointers; they stay null until AddMode() has
    // run.
    ZPolesManager* poles = nullptr;
    PWJump* jump = nullptr;
    PWCharacter* character = nullptr;
};

// No step runs between the taps, so the velocity read is exactly what the tap set, before gravity
// can change it. Four taps in a row all count, so this agent has no limit at two.
TEST_F(JumpModeTest, FirstTapJumpsFifteenEveryFurtherTapTwelveAndAHalf) {
    StartWith(0, 1);
    game->ButtonDown();
    EXPECT_FLOAT_EQ(Velocity().y, 15.f);
    EXPECT_FLOAT_EQ(Velocity().x, 4.f);
    EXPECT_FLOAT_EQ(character->m_RigidBody2D->angularVelocity(), -300.f);
    for (int tap = 2; tap <= 4; ++tap) {
        game->ButtonDown();
        EXPECT_FLOAT_EQ(Velocity().y, 12.5f) << "tap " << tap;
    }
    EXPECT_EQ(character->m_currentJump, 4);
}

// Horizontal speed is applied again while stepping, so switching to the home screen stops the
// character on the next step without a reset.
TEST_F(JumpModeTest, RunsAtTheAgentSpeedExceptOnTheHomeScreen) {
    StartWith(0, 1);
    host.Step();
    EXPECT_FLOAT_EQ(Velocity().x, 4.f);
    home->m_isInHome = true;
    host.Step();
    EXPECT_FLOAT_EQ(Velocity().x, 0.f);
}

// selected is the stored index and unlocked the number of agents owned; agent and speed are what
// the character should end up with. They can come from different agents when selected lies beyond
// the owned ones.
struct AgentCase {
    const char* label;
    int selected;
    int unlocked;
    int agent;
    float speed;
    // True expects the fixed scale 0.7; false expects the randomly drawn m_currentScale.
    bool slowScale;
    friend void PrintTo(const AgentCase& c, std::ostream* os) { *os << c.label; }
};

class JumpModeAgentTest : public JumpModeTest, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(JumpModeAgentTest, ResetTakesLookAndSpeedFromTheAgents) {
    const AgentCase& c = GetParam();
    StartWith(c.selected, c.unlocked);
    EXPECT_EQ(character->m_currentAgent, c.agent);
    EXPECT_FLOAT_EQ(character->m_currentSpeed, c.speed);
    const float scale = character->transform().localScale().x;
    if (c.slowScale) {
        EXPECT_FLOAT_EQ(scale, 0.7f);
    } else {
        EXPECT_FLOAT_EQ(scale, character->m_currentScale);
    }
    EXPECT_FLOAT_EQ(character->m_RigidBody2D->gravityScale(), 1.2f);
}

// For "shown_beyond_unlocked", 5 % 3 = 2 gives agent 2's speed 3.5 and scale 0.7, while
// m_currentAgent stays 5. For "stored_zero_reads_as_one", 4 % 1 = 0 gives agent 0's speed 4, not
// the 5 of agent 4's own type; a count left at 0 would make the modulo divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Agents, JumpModeAgentTest,
    ::testing::Values(AgentCase{"type_0", 0, 1, 0, 4.f, false},
                      AgentCase{"type_1", 1, 2, 1, 5.f, false},
                      AgentCase{"type_2", 2, 3, 2, 3.5f, true},
                      // The speed comes from the agent at the index modulo the unlocked count.
                      AgentCase{"shown_beyond_unlocked", 5, 3, 5, 3.5f, true},
                      // Agent 0 is always owned: a stored 0 reads as 1.
                      AgentCase{"stored_zero_reads_as_one", 4, 0, 4, 4.f, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Both bounds are inclusive.
struct SizeCase {
    int level;
    float low;
    float high;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class JumpModeSizeTest : public JumpModeTest, public ::testing::WithParamInterface<SizeCase> {};

// The size is drawn at random on each Reset(), so one draw proves little; twenty are checked
// against the range. Every reset must also restore the start position, the RUN state and a tap
// count of 0.
TEST_P(JumpModeSizeTest, ResetDrawsTheSizeFromTheLevelsRange) {
    StartWith(0, 1, GetParam().level);
    for (int i = 0; i < 20; ++i) {
        character->Reset();
        EXPECT_GE(character->m_currentScale, GetParam().low);
        EXPECT_LE(character->m_currentScale, GetParam().high);
        EXPECT_EQ(character->transform().localPosition(), engine::Vec3(-8.f, 0.f, 0.f));
        EXPECT_EQ(character->m_eState, PWCHAR_STATE::RUN);
        EXPECT_EQ(character->m_currentJump, 0);
    }
}

// Levels 3 and 4, then 7 and 8, sit on either side of the points where the range changes.
INSTANTIATE_TEST_SUITE_P(Levels, JumpModeSizeTest,
                         ::testing::Values(SizeCase{-1, 0.55f, 0.7f}, SizeCase{3, 0.55f, 0.7f},
                                           SizeCase{4, 0.45f, 0.65f}, SizeCase{7, 0.45f, 0.65f},
                                           SizeCase{8, 0.375f, 0.55f}));

// Follows one death through: the tag decides whether the hit kills, the character is hidden,
// splashes appear, one attempt is counted and the reset comes after a delay.
TEST_F(JumpModeTest, DeathSplashesCountsOneTryAndResetsOneAndAHalfSecondsLater) {
    StartWith(0, 1);
    character->OnCollisionBegin(Tagged("Safe"));
    EXPECT_EQ(game->progress().m_currentAttempts, 0) << "only \"Die\" is deadly";
    character->OnCollisionBegin(Tagged("Die"));
    EXPECT_EQ(game->progress().m_currentAttempts, 1);
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::DIE);
    EXPECT_FALSE(character->gameObject().activeSelf());
    const auto sparks = Active("Spark");
    // The number of particles varies, so bounds are checked: at least 5 in the body colour and
    // from 1 to 4 in the tail colour.
    EXPECT_GE(sparks.size(), 5u);
    for (engine::GameObject* spark : sparks) {
        EXPECT_EQ(spark->GetComponent<engine::SpriteRenderer>()->color(), kBody);
    }
    const auto red = Active("SparkRed");
    EXPECT_GE(red.size(), 1u);
    EXPECT_LE(red.size(), 4u);
    for (engine::GameObject* spark : red) {
        EXPECT_EQ(spark->GetComponent<engine::SpriteRenderer>()->color(), kTail);
    }

    // The state is already DIE, so a second call must change nothing; otherwise several contacts
    // in one crash would each cost an attempt.
    character->Die(true);
    EXPECT_EQ(game->progress().m_currentAttempts, 1) << "a dead character dies once";

    // 1.45 s stops just short of the 1.5 s delay and another 0.1 s passes it, leaving some slack
    // for whole frames.
    StepSeconds(1.45f);
    EXPECT_FALSE(character->gameObject().activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(character->gameObject().activeSelf());
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::RUN);
}

TEST_F(JumpModeTest, GoalScoresAndTheNextAttemptComesOneAndAHalfSecondsLater) {
    StartWith(0, 1);
    // Raises m_currentJump to 1 as a marker. The state is RUN both before and after a goal, so the
    // return of this count to 0 is what shows that the reset happened.
    game->ButtonDown();
    character->OnTriggerBegin(Tagged("Safe"));
    EXPECT_EQ(game->progress().m_currentScore, 1);
    // The score is also stored as the level reached: it started at 0 and one goal makes it 1.
    EXPECT_EQ(host.prefs().GetInt(kSaveName), 1);
    StepSeconds(1.45f);
    EXPECT_EQ(character->m_currentJump, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(character->m_currentJump, 0);
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::RUN);
}

// The first tap is an ordinary jump of 15; the second hides the character and launches the copies
// in its place.
TEST_F(JumpModeTest, SplittingAgentBreaksIntoThreeCopiesOnItsSecondTap) {
    StartWith(7, 8);
    game->ButtonDown();
    EXPECT_FLOAT_EQ(Velocity().y, 15.f);
    game->ButtonDown();
    const auto copies = Active("Clone");
    ASSERT_EQ(copies.size(), 3u);
    // Lifts in the order the copies were launched; the sideways speed is random between 3 and 5,
    // so it is only bounded.
    const float lifts[] = {8.f, 1.f, -3.f};
    for (size_t i = 0; i < copies.size(); ++i) {
        const auto* body = copies[i]->GetComponent<engine::Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->velocity().y, lifts[i]);
        EXPECT_GE(body->velocity().x, 3.f);
        EXPECT_LE(body->velocity().x, 5.f);
        EXPECT_FLOAT_EQ(copies[i]->transform().localScale().x, character->m_currentScale - 0.1f);
        const auto* script = copies[i]->GetComponent<PWCharacterClone>();
        // The copy's link back to its parent, whose m_currentClones count falls as copies break.
        EXPECT_EQ(script->m_currentParent, character);
        EXPECT_FLOAT_EQ(script->m_currentSpeed, character->m_currentSpeed);
    }
    // Hidden but still in RUN: the parent is not dead while copies may yet score, so hidden must
    // not be taken to mean DIE.
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::RUN);
    EXPECT_EQ(character->m_currentClones, 3);

    game->ButtonDown();
    EXPECT_EQ(character->m_currentJump, 2) << "after the split taps do nothing";
    EXPECT_EQ(Active("Clone").size(), 3u);

    // The random launch speed lasts only until the next step. Agent 7 is of type 1 with speed 5,
    // so the copy then runs at 5 + 4.5 = 9.5.
    host.Step();
    EXPECT_FLOAT_EQ(copies[0]->GetComponent<engine::Rigidbody2D>()->velocity().x,
                    character->m_currentSpeed + 4.5f);
}

// Each broken copy takes one off the parent's count, 3 to 0, and the parent dies at 0, so the
// three breaks cost a single attempt.
TEST_F(JumpModeTest, ThreeBrokenCopiesKillTheParentOnce) {
    StartWith(7, 8);
    game->ButtonDown();
    game->ButtonDown();
    // Collected before any copy breaks, because Active() no longer returns a copy once it is
    // switched off.
    const auto copies = Active("Clone");
    ASSERT_EQ(copies.size(), 3u);
    copies[0]->GetComponent<PWCharacterClone>()->OnCollisionBegin(Tagged("Player"));
    EXPECT_TRUE(copies[0]->activeSelf()) << "copies pass through players";
    // The tag is "Floor", not "Die": a copy breaks on more than the one tag that is deadly to the
    // character.
    engine::GameObject& floor = Tagged("Floor");
    for (engine::GameObject* copy : copies) {
        copy->GetComponent<PWCharacterClone>()->OnCollisionBegin(floor);
        EXPECT_FALSE(copy->activeSelf());
    }
    EXPECT_EQ(character->m_currentClones, 0);
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::DIE);
    EXPECT_EQ(game->progress().m_currentAttempts, 1);
    EXPECT_GE(Active("Spark").size(), 2u);
}

// A copy that scores is switched off but stays in the count. The other two breaks therefore bring
// it from 3 to 1, never to 0, and the parent neither dies nor loses an attempt after a goal.
TEST_F(JumpModeTest, ACopyReachingTheGoalScoresWithoutLoweringTheCount) {
    StartWith(7, 8);
    game->ButtonDown();
    game->ButtonDown();
    const auto copies = Active("Clone");
    ASSERT_EQ(copies.size(), 3u);
    copies[0]->GetComponent<PWCharacterClone>()->OnTriggerBegin(Tagged("Safe"));
    EXPECT_EQ(game->progress().m_currentScore, 1);
    EXPECT_FALSE(copies[0]->activeSelf());
    engine::GameObject& floor = Tagged("Floor");
    copies[1]->GetComponent<PWCharacterClone>()->OnCollisionBegin(floor);
    copies[2]->GetComponent<PWCharacterClone>()->OnCollisionBegin(floor);
    EXPECT_EQ(character->m_currentClones, 1);
    EXPECT_EQ(character->m_eState, PWCHAR_STATE::RUN);
    EXPECT_EQ(game->progress().m_currentAttempts, 0);
}

TEST_F(JumpModeTest, FreezingAgentHoldsTheObstaclesAndADeathReleasesThem) {
    StartWith(6, 7);
    EXPECT_TRUE(poles->isPolePause);
    character->Die(false);
    EXPECT_FALSE(poles->isPolePause);
    StepSeconds(1.55f);
    EXPECT_TRUE(poles->isPolePause) << "held again at the next attempt";
}

}  // namespace
}  // namespace control_test
