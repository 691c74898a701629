// How the real game's screens meet the play under them, through the automation driver: play
// waits while a screen or an advert covers it, the back key closes the mode list, a tap
// aimed at one screen never presses a button of the next, an advert opens the store once,
// the privacy panel shows a refusal, and the coin bar fills by the balance over its target.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ZAdsMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Answer = engine::Driver::Answer;

class ScreenFlowTest : public JumpGameTest {
protected:
    // Where a widget's centre is, for a finger to tap: the driver's points count from the top
    // of the canvas.
    std::string CentreOf(const std::string& name) {
        const engine::GameObject* object = host().scene().FindActive(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) {
            return "";
        }
        const engine::Vec2 c =
            object->GetComponent<engine::ui::RectTransform>()->canvasRect().center();
        return std::to_string(c.x) + " " + std::to_string(engine::ui::Canvas::kHeight - c.y);
    }

    engine::Vec3 Position(const std::string& name) {
        const Answer p = Do("find " + name)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }

    size_t StoreOpenings() {
        return static_cast<engine::platform::RecordingPlatform&>(host().platform())
            .openedUrls()
            .size();
    }
};

// While something covers play, the run stands still: the character stays where it was, no try
// or coin is counted, whatever the mode and however long the player looks at the cover.
TEST_F(ScreenFlowTest, PlayWaitsWhileAScreenOrAnAdvertCoversIt) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<std::string, int>> stored;
        // Starts the run and covers it; gives the name of the moving character.
        std::function<std::string()> cover;
    };
    const auto flyThen = [this](const std::string& press) {
        return [this, press] {
            Do("click btn_play");
            Do("tap");
            Do("wait 0.3");
            Do(press);
            return std::string("scriptCharacter");
        };
    };
    const std::vector<Case> cases = {
        {"the mode list mid-flight", mode_numbers::kClassic, {}, flyThen("click btn_modes")},
        {"the mode list mid-jump",
         mode_numbers::kJump,
         {},
         [this] {
             Do("click btn_play");
             Do("wait 0.3");
             Do("click btn_modes");
             return std::string("objectCharacter");
         }},
        {"an interstitial mid-flight",
         mode_numbers::kClassic,
         {},
         [this] {
             Do("click btn_play");
             Do("tap");
             Do("wait 0.3");
             ZAdsMgr::Instance()->ShowInsterstitial();
             Do("step 1");
             return std::string("scriptCharacter");
         }},
        {"the gift box in the jump mode",
         mode_numbers::kJump,
         {{"Hit", 1000}},
         [this] {
             Do("click btn_skins");
             Do("click btn_gift");
             Do("click btn_unlocknow");
             return std::string("objectCharacter");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_startMode = c.mode;
        RestartReturning(c.stored);
        Do("wait 1");
        const std::string character = c.cover();
        // What the cover itself sets up has settled.
        Do("wait 1");
        const Answer before = State();
        const engine::Vec3 at = Position(character);
        Do("wait 10");
        const Answer after = State();
        EXPECT_EQ(after["m_currentAttempts"], before["m_currentAttempts"]);
        EXPECT_EQ(after["m_currentHits"], before["m_currentHits"]);
        EXPECT_EQ(after["modeState"], before["modeState"]);
        EXPECT_NEAR(glm::distance(Position(character), at), 0.f, 0.01f);
        EXPECT_FALSE(Active("rendererTutorial")) << "no new-agent notice over the cover";
    }
}

// The back key on the mode list closes it, and the screen it was opened over stays.
TEST_F(ScreenFlowTest, TheBackKeyClosesTheModeListAndLeavesTheScreenUnderIt) {
    for (const bool fromHome : {true, false}) {
        SCOPED_TRACE(fromHome ? "opened over the home screen" : "opened from play");
        RestartReturning({});
        if (!fromHome) {
            Do("click btn_play");
        }
        Do("click btn_modes");
        ASSERT_TRUE(Active("objectModeSelect"));
        Do("key escape");
        EXPECT_FALSE(Active("objectModeSelect"));
        EXPECT_FALSE(host().quitRequested());
        EXPECT_EQ(Active("objectHomeShop"), fromHome);
        EXPECT_EQ(State()["m_currentMode"], mode_numbers::kJump);
    }
}

// A finger that taps as a screen or card comes up presses nothing of it; a moment later it
// does. The driver's click presses a button by name and is never held back.
TEST_F(ScreenFlowTest, ATapAsAScreenAppearsPressesNothingOfIt) {
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* button;
        double guard;
        // Whether the button's press did what it does.
        std::function<bool()> pressed;
    };
    const std::vector<Case> cases = {
        {"the mode list", [this] { Do("click btn_modes"); }, "btn_mode3", 0.35,
         [this] { return State()["m_currentMode"] == mode_numbers::kClassic; }},
        {"the home screen", [this] { Do("click btn_home"); }, "btn_play", 0.35,
         [this] { return !Active("objectHomeShop"); }},
        {"an interstitial", [] { ZAdsMgr::Instance()->ShowInsterstitial(); }, "btn_close", 0.7,
         [this] { return !host().scene().FindActive("btn_close"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartReturning({});
        Do("click btn_play");
        Do("wait 1");
        c.open();
        const std::string at = CentreOf(c.button);
        Do("tap " + at);
        EXPECT_FALSE(c.pressed()) << "the tap at once";
        Do("wait " + std::to_string(c.guard - 0.1));
        Do("down " + at);
        Do("up " + at);
        EXPECT_FALSE(c.pressed()) << "a press just before the guard ends";
        Do("wait 0.1");
        Do("tap " + at);
        EXPECT_TRUE(c.pressed()) << "a tap once the guard is over";
    }
    RestartReturning({});
    Do("click btn_play");
    Do("click btn_home");
    Do("click btn_play");
    EXPECT_FALSE(Active("objectHomeShop")) << "a click by name is not held back";
}

// A tap to jump as the new-agent notice takes the player home does not buy the agent.
TEST_F(ScreenFlowTest, TappingOnAsTheNoticeGoesHomeSpendsNothing) {
    RestartReturning({{"Hit", 49}});
    Do("click btn_play");
    ASSERT_TRUE(StepUntil(20, [&] { return Active("rendererTutorial"); }));
    ASSERT_TRUE(StepUntil(5, [&] { return Active("objectHomeShop"); }));
    const int coins = State()["m_currentHits"];
    Do("tap " + CentreOf("btn_play"));
    Do("tap " + CentreOf("btn_play"));
    EXPECT_EQ(State()["m_currentHits"], coins);
    EXPECT_EQ(Prefs()["currentAgentUnlocked"], 1);
}

// Every tap on an interstitial's game after the first is the player coming back from the
// store: one opening per card.
TEST_F(ScreenFlowTest, AnInterstitialOpensTheStoreOncePerCard) {
    RestartReturning({});
    Do("click btn_play");
    Do("wait 1");
    for (int card = 1; card <= 2; ++card) {
        ZAdsMgr::Instance()->ShowInsterstitial();
        Do("wait 0.8");
        const std::string game = CentreOf("PlayFree");
        for (int tap = 0; tap < 3; ++tap) {
            Do("tap " + game);
        }
        EXPECT_EQ(StoreOpenings(), size_t(card));
        Do("click btn_close");
        Do("wait 2");
    }
}

// OK with the box unticked: the box shows the refusal, and the OK looks less pressable than
// once the box is ticked.
TEST_F(ScreenFlowTest, ThePrivacyPanelShowsARefusedOk) {
    Do("wait 0.5");
    engine::GameObject& box = *host().scene().Find("objectPrivacyPolicyAccept");
    const engine::Vec3 rest = box.transform().localPosition();
    const engine::ui::Image& ok =
        *host().scene().Find("objectPrivacyPolicyOK")->GetComponent<engine::ui::Image>();
    const engine::Color refused = ok.color();
    Do("click objectPrivacyPolicyOK");
    bool shown = false;
    for (int frame = 0; frame < 30 && !shown; ++frame) {
        Do("step 1");
        shown = box.transform().localPosition() != rest;
    }
    EXPECT_TRUE(shown) << "the box shakes";
    Do("wait 1");
    EXPECT_EQ(box.transform().localPosition(), rest) << "and settles where it was";
    EXPECT_TRUE(Active("objectPrivacyPolicy"));

    Do("click btn_privacy_accept");
    const engine::Color accepted = ok.color();
    const auto luminance = [](const engine::Color& c) {
        return c.a * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
    };
    EXPECT_LT(luminance(refused), luminance(accepted));
    EXPECT_LT(refused.a, accepted.a) << "the refused OK is drawn faded";
}

// The bar is the balance over the price the counter shows, clamped to [0, 1], at start and
// after each way of paying for a skin.
TEST_F(ScreenFlowTest, TheCoinBarFillsByTheBalanceOverItsTarget) {
    struct Case {
        const char* name;
        int balance;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {"at start", 35, {}},
        {"at start, past the price", 5000, {}},
        {"after the gift",
         135,
         {"click btn_skins", "wait 0.5", "click btn_gift", "click btn_unlocknow", "wait 10"}},
        // The gift above moved the price list on.
        {"after the roulette",
         235,
         {"click btn_skins", "wait 0.5", "click btn_roulette", "click btn_spin", "wait 1",
          "click btn_stop", "wait 8", "click btn_accept", "wait 1", "click btn_shopback",
          "click btn_play", "wait 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartReturning({{"Hit", c.balance}});
        for (const std::string& command : c.commands) {
            Do(command);
        }
        const std::string counter = Text("textHit");
        const size_t slash = counter.find('/');
        ASSERT_NE(slash, std::string::npos) << counter;
        const float balance = std::stof(counter.substr(0, slash));
        const float target = std::stof(counter.substr(slash + 1));
        const float scale = host().scene().Find("objectFullBar")->transform().localScale().x;
        EXPECT_NEAR(scale, std::clamp(balance / target, 0.f, 1.f), 1e-4f) << counter;
    }
}

}  // namespace
