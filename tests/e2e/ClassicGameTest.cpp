// The classic mode end to end on the real scene, through the automation driver: idle with the
// character hovering, a tap starts the run, a pole passed counts one, a death shows the run's
// results and the retry lays a fresh row of poles.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "control/GameScene.h"
#include "support/ModeSwitch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ClassicGameTest : public JumpGameTest {
protected:
    void PlayClassic() {
        AcceptPrivacyAndPlay();
        support::SwitchMode(*GameScene::instance, mode_numbers::kClassic);
        Do("step 1");
    }

    float Height(const std::string& name) { return Do("find " + name)["position"][1]; }

    // The x of every pole standing, nearest first.
    std::vector<float> PoleRow() {
        std::vector<float> row;
        for (int i = 0; i < 20; ++i) {
            const Answer pole = Do("find Pole" + std::to_string(i));
            if (pole["active"]) {
                row.push_back(pole["position"][0]);
            }
        }
        std::sort(row.begin(), row.end());
        return row;
    }
};

TEST_F(ClassicGameTest, IdleHoversATapFliesAPolePassedCountsOneAndRetryLaysAFreshRow) {
    PlayClassic();
    EXPECT_EQ(State()["m_eState"], 1);
    EXPECT_EQ(Text("textScore"), "0");
    const std::vector<float> fresh{200.f, 300.f, 400.f, 500.f, 600.f};
    EXPECT_EQ(PoleRow(), fresh);
    const float rest = Height("scriptCharacter");
    Do("step 30");
    EXPECT_GT(Height("scriptCharacter"), rest + 2.f) << "hovering";

    Do("tap 360 900");
    EXPECT_EQ(State()["m_eState"], 4);
    // Through the first gap with a player's taps: flap whenever it sinks below the gap.
    const float gap = Height("Pole0") + 4.f;
    ASSERT_TRUE(StepUntil(5, [&] {
        if (Height("scriptCharacter") < gap) {
            Do("tap 360 900");
        }
        return Text("textScore") == "1";
    }));
    EXPECT_FALSE(Active("objectRunResults"));

    // No more taps: the character falls to the street.
    ASSERT_TRUE(StepUntil(5, [&] { return Active("objectRunResults"); }));
    EXPECT_EQ(State()["m_eState"], 5);
    EXPECT_EQ(Text("textRunScore"), Text("textScore"));
    EXPECT_EQ(Text("textRunBest"), "BEST " + Text("textScore"));
    EXPECT_EQ(State()["m_currentAttempts"], 1);

    Do("click btn_retry");
    Do("step 1");
    EXPECT_FALSE(Active("objectRunResults"));
    EXPECT_EQ(State()["m_eState"], 1);
    EXPECT_EQ(Text("textScore"), "0");
    EXPECT_EQ(PoleRow(), fresh);
}

}  // namespace
