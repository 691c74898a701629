/*
 * Checks the pole: how its pipes and height react when the player arrives, what scoring does to
 * the gap, and how its looks are chosen. A behaviour setter picks what the pole will do, and
 * Activate, called directly or through the checker's trigger, starts it. Some effects are there at
 * once and are read without a step, while the rest run over time and are read after StepSeconds.
 * Pipe positions are local to the pole, so the gap and the pole's height can be checked apart.
 */
#include "FlightFixture.h"

#include "engine/Tween.h"
#include "flight/PoleActivationChecker.h"
#include "flight/PoleObject.h"
#include "modes/KVGamesceneExtremeMode.h"

#include <functional>
#include <ostream>
#include <string>

namespace flight_test {
namespace {

// A pole of two pipes at the classic mode's base positions, standing at height 60 (below the
// height from which moving poles come down), with a gap of 0.2.
class PoleObjectTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        engine::Scene& scene = host.scene();
        engine::GameObject& root = scene.CreateObject("pole");
        root.transform().SetPosition({200.f, kHeight, 0.f});
        pole = &root.AddComponent<PoleObject>();
        pole->SetFlightRules(kClassic);
        pole->m_topPipeObject = &root.CreateChild("topPipeObject");
        pole->m_bottomPipeObject = &root.CreateChild("bottomPipeObject");
        engine::GameObject& checker = root.CreateChild("objectActivationChecker");
        // The checker and the pole point at each other: the checker needs the pole to activate it,
        // and the tests reach the checker through the pole.
        checker.AddComponent<PoleActivationChecker>().m_scriptPole = pole;
        pole->m_objectActivationChecker = &checker;
        host.Step();
        // Set after the first step, so each test begins with this gap whatever that step did to
        // the pipes.
        pole->Tuning_SetGapDistance(kGap);
    }

    float TopPipeY() const { return pole->m_topPipeObject->transform().localPosition().y; }
    float PoleY() const { return pole->transform().position().y; }

    static constexpr float kHeight = 60.f;
    static constexpr float kGap = 0.2f;
    PoleObject* pole = nullptr;
};

// A behaviour setter as a plain function: GCC's -O1 flow analysis takes a copied
// member-function pointer in a test parameter for uninitialised.
template <void (PoleObject::*Setter)()>
void CallSetter(PoleObject& pole) {
    (pole.*Setter)();
}

// Each behaviour setter, what the first activation does at once, and whether it re-arms.
struct BehaviourCase {
    const char* name;
    void (*setter)(PoleObject&);
    POLE_STATE state;
    // Both heights are those right after the first activation, before a step has run.
    float poleY;
    float topPipeY;
    bool rearms;
};

void PrintTo(const BehaviourCase& c, std::ostream* out) {
    *out << c.name;
}

class PoleActivationTest : public PoleObjectTest,
                           public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(PoleActivationTest, StartsItsBehaviourOnceUntilReArmed) {
    const BehaviourCase& c = GetParam();
    c.setter(*pole);
    EXPECT_EQ(pole->m_poleType, c.state);
    engine::GameObject& player = host.scene().CreateObject("player");
    player.SetTag("Player");
    // Calls the trigger directly, so the player object needs only its tag, no body or position.
    pole->m_objectActivationChecker->GetComponent<PoleActivationChecker>()->OnTriggerBegin(player);
    EXPECT_NEAR(PoleY(), c.poleY, 1e-3f);
    EXPECT_NEAR(TopPipeY(), c.topPipeY, 1e-4f);

    // A second arrival changes nothing; only the re-arming setters let the next one act.
    host.tweens().Cancel(pole->gameObject());
    // Puts height and gap back by hand once the running movement is cancelled, so a change after
    // the next Activate can only come from that call.
    pole->transform().SetPosition({200.f, kHeight, 0.f});
    pole->Tuning_SetGapDistance(kGap);
    pole->Activate();
    EXPECT_NEAR(PoleY(), kHeight, 1e-3f);
    EXPECT_NEAR(TopPipeY(), PoleObject::kClosedTop + kGap, 1e-4f);
    c.setter(*pole);
    pole->Activate();
    // The comparison is exact on purpose: the pole was put at these very values, so a difference
    // means the activation moved something at once.
    EXPECT_EQ(PoleY() != kHeight || TopPipeY() != PoleObject::kClosedTop + kGap, c.rearms);
}

// The 0.2 repeats kGap, which is protected in the fixture and cannot be named here. The two have
// to be changed together.
constexpr float kRestingTop = PoleObject::kClosedTop + 0.2f;

INSTANTIATE_TEST_SUITE_P(
    Behaviours, PoleActivationTest,
    ::testing::Values(BehaviourCase{"fixed", &CallSetter<&PoleObject::Behavior_GapFixed>,
                                    POLE_STATE::GAPFIXED, 60.f, kRestingTop, false},
                      // Comes in from 50 above, with the gap a little wider.
                      BehaviourCase{"moving", &CallSetter<&PoleObject::Behavior_GapMoving>,
                                    POLE_STATE::GAPMOVING, 110.f, kRestingTop + 0.015f, true},
                      // Opens 0.3 wider at once, then closes.
                      BehaviourCase{"closing", &CallSetter<&PoleObject::Behavior_GapClosing>,
                                    POLE_STATE::GAPCLOSING, 60.f, kRestingTop + 0.3f, true},
                      BehaviourCase{"change position",
                                    &CallSetter<&PoleObject::Behavior_GapChangePos>,
                                    POLE_STATE::GAPCHANGEPOS, 60.f, kRestingTop, false},
                      BehaviourCase{"chomping", &CallSetter<&PoleObject::Behavior_Chomping>,
                                    POLE_STATE::GAPCHOMPING, 60.f, kRestingTop, false},
                      // Arrives from 15 above.
                      BehaviourCase{"fixed, animated",
                                    &CallSetter<&PoleObject::Behavior_GapFixedAnim>,
                                    POLE_STATE::GAPFIXEDANIM, 75.f, kRestingTop, true}));

TEST_F(PoleObjectTest, OnlyThePlayerActivates) {
    pole->Behavior_GapMoving();
    engine::GameObject& coin = host.scene().CreateObject("coin");
    // Reaches the same trigger as the player does, but with another tag, so the tag alone decides.
    coin.SetTag("Cat");
    pole->m_objectActivationChecker->GetComponent<PoleActivationChecker>()->OnTriggerBegin(coin);
    EXPECT_FALSE(pole->isActivate);
    EXPECT_NEAR(PoleY(), kHeight, 1e-3f);
}

TEST_F(PoleObjectTest, ClosingPipesMeetAndAMovingPoleSwingsBackToItsHeight) {
    pole->Behavior_GapClosing();
    pole->Activate();
    // 2.8 s are 168 steps, enough for the gap of 0.2 + 0.3 to close fully. Both pipes are checked,
    // as they have to meet from both sides.
    StepSeconds(2.8f);
    EXPECT_NEAR(TopPipeY(), PoleObject::kClosedTop, 1e-4f);
    EXPECT_NEAR(pole->m_bottomPipeObject->transform().localPosition().y, PoleObject::kClosedBottom,
                1e-4f);

    pole->Behavior_GapMoving();
    pole->Activate();
    // The pole starts 50 above its height, is back at 60 after 2 s and up at 110 again after 4 s,
    // so one full swing takes 4 s.
    StepSeconds(2.f);
    EXPECT_NEAR(PoleY(), kHeight, 0.5f);
    StepSeconds(2.f);
    EXPECT_NEAR(PoleY(), kHeight + 50.f, 0.5f) << "and on, without end";
}

TEST_F(PoleObjectTest, ScoredPoleIsHitAndClosesInTheClassicMode) {
    // Clears isHit, so that the later true can only come from Score.
    pole->Reset();
    EXPECT_FALSE(pole->isHit);
    pole->Score(false);
    EXPECT_TRUE(pole->isHit);
    StepSeconds(1.1f);
    EXPECT_NEAR(TopPipeY(), PoleObject::kClosedTop, 1e-4f);
}

TEST_F(PoleObjectTest, ScoredPoleStaysOpenFromModeFourOn) {
    // Replaces the classic rules from SetUp; the scoring call and the waiting time match the test
    // above, so the rules make the difference.
    pole->SetFlightRules(KVGamesceneExtremeMode::kRules.flight);
    pole->Score(false);
    StepSeconds(1.1f);
    EXPECT_NEAR(TopPipeY(), kRestingTop, 1e-4f);
}

TEST_F(PoleObjectTest, PipeLooksWrapAround) {
    for (unsigned rgb : {0x00FF00u, 0x0000FFu, 0xFF0000u}) {
        // Each channel here is 0 or 255 and becomes exactly 0 or 1, which lets the colours be
        // compared for equality below.
        const engine::Color color{float(rgb >> 16) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
                                  float(rgb & 0xFF) / 255.f, 1.f};
        pole->m_PipeTextures.push_back(
            {std::make_shared<engine::Material>(engine::Material{color, nullptr, true}), color});
    }
    // With three looks, index 4 wraps to 4 - 3 = 1, the blue one. Index 2 is in range and gives
    // the last, red.
    pole->SetPipeColor(4);
    EXPECT_EQ(pole->m_currentPipeTexture.PipeColor(), engine::Color(0.f, 0.f, 1.f, 1.f));
    pole->SetPipeColor(2);
    EXPECT_EQ(pole->m_currentPipeTexture.PipeColor(), engine::Color(1.f, 0.f, 0.f, 1.f));
}

}  // namespace
}  // namespace flight_test
