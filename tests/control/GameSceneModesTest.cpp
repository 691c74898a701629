/*
 * Checks how GameScene moves between modes, and what it has already changed by the time a mode is
 * told. LoggingMode and AnalyticsLog write into one shared list, so a single comparison covers the
 * order of unloads, set-ups and analytics events. StartWith installs the modes before the first
 * frame, then empties the list so that a test sees just its own calls. The remaining tests cover
 * the camera placement, the mode list, the colour codes and the reported state.
 */
#include "ControlFixture.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/KVCharacter.h"
#include "modes/CameraRig.h"
#include "services/AnalyticsSink.h"
#include "services/ZAnalytics.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Calls = std::vector<std::string>;

// A mode that writes the controller's calls into one log shared by every mode, with what the
// controller had already done when the call came: the mode number, the stored "Mode", the
// counter's caption and text, and which modes' objects were active.
class LoggingMode : public engine::Cloneable<LoggingMode, KVGamesceneInstance> {
public:
    // Logs before placing the camera. Since the rig is applied on every set-up, a mode change
    // moves the camera without further help from the test.
    void Gamescene_Setuplevel(bool hardreset) override {
        Log(hardreset ? "Setuplevel(true)" : "Setuplevel(false)");
        rig.PlaceMainCamera();
    }
    // Reads the controller through its static instance at the moment of the call, which is how the
    // tests see that the number, the store, the texts and the active object change before the old
    // mode is unloaded.
    void Gamescene_Unloadlevel() override {
        const GameScene& game = *GameScene::instance;
        std::string active;
        for (const KVGamesceneInstance* mode : game.modes().m_listGamesceneInstance) {
            // Places without a mode hold null and are passed over. The names are joined without a
            // separator, so two active modes A and B would read "AB".
            if (mode && mode->gameObject().activeSelf()) {
                active += mode->gameObject().name();
            }
        }
        Log("Unloadlevel mode=" + std::to_string(game.modes().m_currentMode) +
            " Mode=" + std::to_string(host().prefs().GetInt("Mode")) +
            " caption=" + game.widgets().m_textLevel->text() +
            " counter=" + game.widgets().m_textScore->text() + " active=" + active);
    }
    // A fixed value, so that the reported state can be compared with a known one.
    std::optional<MODE_STATE_LEVEL> ModeState() const override { return MODE_STATE_LEVEL::DIE; }
    const char* CounterCaption() const override { return caption; }

    void Log(const std::string& call) { log->push_back(gameObject().name() + " " + call); }

    // Must be set before the first set-up, because Log dereferences it unchecked.
    Calls* log = nullptr;
    CameraRig rig;
    const char* caption = "LEVEL";
};

// Puts the analytics events the mode changes send into the same log.
class AnalyticsLog : public AnalyticsSink {
public:
    explicit AnalyticsLog(Calls& log) : m_log(log) {}
    void Record(const AnalyticsEvent& event) override {
        // An event without text is logged as its bare name, with no trailing space, as in
        // "SendModesButton" against "SendLevelStart mode1".
        m_log.push_back(std::string(event.name) +
                        (event.text.empty() ? "" : " " + std::string(event.text)));
    }

private:
    // Held by reference, so the list must outlive this sink.
    Calls& m_log;
};

// The rigs differ in every field the camera test reads. `size` ends up as orthographicSize for
// kRigA and as fieldOfView for kRigB.
const CameraRig kRigA{.orthographic = true, .size = 12.5f, .position = {-2.f, 4.f, -10.f}};
const CameraRig kRigB{
    .orthographic = false, .size = 50.f, .position = {40.f, 30.f, -160.f}, .rotation = {5.f, 0, 0}};

class GameSceneModesTest : public ControlFixture {
protected:
    // The analytics object is shared beyond one test, so it must let go of the sink before the
    // member `analytics` is destroyed.
    ~GameSceneModesTest() override { ZAnalytics::Instance()->SetSink(nullptr); }

    // Starts with a mode in each place named, and none where the name is empty; each mode's
    // best is stored under "best" + its number as 10 times the number. The modes numbered 1
    // and 2 caption their counter "Highscore", the others "LEVEL".
    void StartWith(const std::vector<std::string>& names) {
        Build();
        ModeSet modes;
        // Emptied so that entry n of the leaderboard belongs to mode n.
        ZGameMgr::instance->m_listLeaderboard.clear();
        for (size_t number = 0; number < names.size(); ++number) {
            const std::string key = "best" + std::to_string(number);
            ZGameMgr::instance->m_listLeaderboard.emplace_back(names[number], key, "",
                                                               "board" + key, engine::Color(1.f));
            modes.m_listModes.push_back(names[number]);
            host.prefs().SetInt(key, int(number) * 10);
            // An empty name still takes a place, as null, which keeps the mode numbers equal to
            // the indexes.
            modes.m_listGamesceneInstance.push_back(
                names[number].empty() ? nullptr : &AddLoggingMode(names[number], int(number)));
        }
        game->SetModes(std::move(modes));
        // Start-up runs in this step, so the modes have to be installed by now.
        host.Step();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(game->isActiveAndEnabled());
        // Attached after start-up, and the log cleared, so that start-up's own events and set-ups
        // stay out of the comparisons.
        ZAnalytics::Instance()->SetSink(&analytics);
        log.clear();
    }

    // The rig goes by name and the caption by number, so a mode called "B" gets the perspective
    // camera wherever it stands.
    LoggingMode& AddLoggingMode(const std::string& name, int number) {
        auto& mode = host.scene().CreateObject(name).AddComponent<LoggingMode>();
        mode.log = &log;
        mode.rig = name == "B" ? kRigB : kRigA;
        mode.caption = number == 1 || number == 2 ? "Highscore" : "LEVEL";
        return mode;
    }

    // Not for a place with an empty name, whose pointer is null.
    const engine::GameObject& ModeObject(int number) const {
        return game->modes().m_listGamesceneInstance[size_t(number)]->gameObject();
    }

    // Declared ahead of `analytics`, which refers to it, so it is built first and destroyed last.
    Calls log;
    AnalyticsLog analytics{log};
};

TEST_F(GameSceneModesTest, ChangeModeWithANumberGoesToTheNextModeInOrderAndClosesTheList) {
    StartWith({"A", "B"});
    // The capture is shared, so messages from earlier work must not satisfy the check for "Change
    // Mode!".
    engine::LogCapture::Instance().Clear();
    engine::GameObject& main = host.scene().CreateObject("rootMain");
    main.SetActive(false);
    support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) { widgets.m_rootMain = &main; });

    game->ChangeMode(0);
    // The unload line already shows mode 1, its stored number, its caption, its best of 10 and B
    // as the active object, though it is A that is being told. Three hard set-ups and two level
    // starts follow, and their number and order are part of the expectation.
    EXPECT_EQ(log, (Calls{"SendModesButton",
                          "A Unloadlevel mode=1 Mode=1 caption=Highscore counter=10 active=B",
                          "B Setuplevel(true)", "B Setuplevel(true)", "SendLevelStart mode1",
                          "B Setuplevel(true)", "SendLevelStart mode1"}));
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Change Mode!"));
    EXPECT_EQ(game->modes().m_scriptGamesceneInstance, game->modes().m_listGamesceneInstance[1]);
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
    EXPECT_EQ(game->widgets().m_textLevel->text(), "Level")
        << "the set-up writes over the mode's caption";
    EXPECT_EQ(game->widgets().m_textScore->text(), "10");
    EXPECT_TRUE(game->widgets().m_rootMain->activeSelf())
        << "closing the list shows the play blocks";
    EXPECT_FALSE(ModeObject(0).activeSelf());
}

TEST_F(GameSceneModesTest, RewardedChangeModeSetsUpBeforeTheSoftSetupAndLeavesTheListAlone) {
    StartWith({"A", "B"});
    engine::LogCapture::Instance().Clear();
    engine::GameObject& main = host.scene().CreateObject("rootMain");
    main.SetActive(false);
    support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) { widgets.m_rootMain = &main; });

    game->ChangeMode();
    // Unlike the overload with a number, this one makes a single hard set-up, sends one level
    // start and ends with a soft set-up.
    EXPECT_EQ(log, (Calls{"SendModesButton",
                          "A Unloadlevel mode=1 Mode=1 caption=Highscore counter=10 active=B",
                          "B Setuplevel(true)", "SendLevelStart mode1", "B Setuplevel(false)"}));
    EXPECT_FALSE(engine::LogCapture::Instance().Contains("Change Mode!"));
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
    EXPECT_FALSE(game->widgets().m_rootMain->activeSelf());
}

TEST_F(GameSceneModesTest, BothChangesCycleOverTheOfferedModesAndStoreTheMode) {
    StartWith({"A", "", "C", "D"});
    // Three changes lead round the three offered modes and back to 0, so the second pass starts
    // where the first did.
    for (const bool rewarded : {false, true}) {
        std::vector<int> visited;
        for (int change = 0; change < 3; ++change) {
            // 7 lies outside the list of four, and the change still goes to the next mode: the
            // argument does not choose the target.
            rewarded ? game->ChangeMode() : game->ChangeMode(7);
            visited.push_back(game->GetCurrentMode());
            EXPECT_EQ(host.prefs().GetInt("Mode"), game->GetCurrentMode());
            for (int number : {0, 2, 3}) {
                EXPECT_EQ(ModeObject(number).activeSelf(), number == game->GetCurrentMode());
            }
        }
        EXPECT_EQ(visited, (std::vector<int>{2, 3, 0})) << "the empty place 1 is passed by";
    }
    // The caption each change wrote before the old mode was unloaded.
    Calls captions;
    for (const std::string& line : log) {
        // Lines from set-ups and analytics hold no caption and are skipped.
        if (const size_t at = line.find("caption="); at != std::string::npos) {
            // "caption=" is 8 characters long and the value runs up to the next space, so this
            // works for captions without spaces.
            captions.push_back(line.substr(at + 8, line.find(' ', at) - at - 8));
        }
    }
    // The visits are 2, 3, 0 in both passes, and of these mode 2 alone is captioned "Highscore".
    EXPECT_EQ(captions, (Calls{"Highscore", "LEVEL", "LEVEL", "Highscore", "LEVEL", "LEVEL"}));
}

TEST_F(GameSceneModesTest, OneModeReloadsItself) {
    StartWith({"A"});
    // A stored 5 differs from the expected 0, so the check proves that the change wrote the value.
    host.prefs().SetInt("Mode", 5);
    game->ChangeMode(3);
    EXPECT_EQ(host.prefs().GetInt("Mode"), 0);
    // Entry 0 is the button event. The 14 characters cover the name, the call and the space after
    // it, leaving out the state that follows.
    EXPECT_EQ(log.at(1).substr(0, 14), "A Unloadlevel ");
    EXPECT_EQ(log.at(2), "A Setuplevel(true)");
    EXPECT_TRUE(ModeObject(0).activeSelf());
}

TEST_F(GameSceneModesTest, SelectModeGoesToItsModeAndRefusesOthers) {
    StartWith({"A", "", "C", "D"});
    game->SelectMode(2);
    EXPECT_EQ(game->GetCurrentMode(), 2);
    EXPECT_EQ(game->widgets().m_textScore->text(), "20");
    EXPECT_EQ(game->modes().m_scriptGamesceneInstance, game->modes().m_listGamesceneInstance[2]);

    // 1 is the empty place, 4 is one past the end and -1 is below the start. A refusal must come
    // before the unload and the analytics event, so the log stays empty.
    for (const int refused : {1, 4, -1}) {
        log.clear();
        game->SelectMode(refused);
        EXPECT_EQ(game->GetCurrentMode(), 2) << refused;
        EXPECT_TRUE(log.empty()) << refused;
        EXPECT_FALSE(game->IsModeOffered(refused));
    }
}

TEST_F(GameSceneModesTest, EachModePutsTheCameraWhereItWantsIt) {
    StartWith({"A", "B"});
    // Moved to a place neither rig uses, so the positions below must come from the modes.
    camera->transform().SetPosition({1.f, 2.f, 3.f});
    game->ChangeMode(0);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
    EXPECT_EQ(camera->transform().position(), kRigB.position);
    game->ChangeMode(0);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.5f);
    EXPECT_EQ(camera->transform().position(), kRigA.position);
    // kRigB tilts the camera by 5 degrees and kRigA names no rotation, so going back to A has to
    // undo the tilt. The tolerance allows for the conversion to Euler angles.
    EXPECT_NEAR(glm::length(engine::ToEulerDegrees(camera->transform().rotation())), 0.f, 1e-3f);
}

TEST_F(GameSceneModesTest, ModeSelectOpensInTheStartStateAndClosesIntoASetup) {
    StartWith({"A"});
    engine::GameObject& list = host.scene().CreateObject("objectModeSelect");
    engine::GameObject& shop = host.scene().CreateObject("objectShop");
    engine::GameObject& score = host.scene().CreateObject("rootUIScore");
    // The list and the score start hidden, so finding them active later shows that the calls
    // opened them.
    list.SetActive(false);
    score.SetActive(false);
    support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) {
        widgets.m_objectModeSelect = &list;
        widgets.m_objectShop = &shop;
        widgets.m_rootUIScore = &score;
    });

    game->ShowModeSelect();
    EXPECT_TRUE(list.activeSelf());
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(game->state(), GAME_STATE::START);

    game->CloseModeSelect();
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
    EXPECT_TRUE(score.activeSelf());
    EXPECT_TRUE(list.activeSelf()) << "the scene's close button hides the list itself";
    // The one set-up comes from closing; opening the list touches no mode.
    EXPECT_EQ(log, (Calls{"A Setuplevel(true)", "SendLevelStart mode0"}));
}

// An expected colour equal to `start` means that the code must leave the colour alone.
struct CodeCase {
    std::string background;
    std::string clouds;
    engine::Color expectedBackground;
    engine::Color expectedClouds;
};

TEST_F(GameSceneModesTest, ColourCodesRecolourTheCameraAndEveryCloud) {
    StartWith({"A"});
    const engine::Color start{0.5f, 0.5f, 0.5f, 1.f};
    std::vector<engine::SpriteRenderer*> clouds;
    for (int i = 0; i < 2; ++i) {
        clouds.push_back(
            &host.scene().CreateObject("cloud").AddComponent<engine::SpriteRenderer>());
    }
    support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) {
        widgets.m_listCloudRenderers.assign(clouds.begin(), clouds.end());
    });
    // Six digits give an opaque colour and eight add the alpha, so 80 becomes 128/255, about 0.5.
    // An empty code, a leading #, 5 or 7 digits, or a letter outside A to F changes nothing. The
    // two codes are judged separately, as the first two rows show.
    const std::vector<CodeCase> cases = {
        {"", "FFFFFF", start, {1.f, 1.f, 1.f, 1.f}},
        {"FF0000", "", {1.f, 0.f, 0.f, 1.f}, start},
        {"00FF0080", "0000ff", {0.f, 1.f, 0.f, 128.f / 255.f}, {0.f, 0.f, 1.f, 1.f}},
        {"#FF0000", "12345", start, start},
        {"GG0000", "FF00001", start, start},
    };
    for (const CodeCase& c : cases) {
        // Reset for each case, so that a colour from the previous row cannot pass for a result of
        // this one.
        camera->backgroundColor = start;
        for (engine::SpriteRenderer* cloud : clouds) {
            cloud->material().color = start;
        }
        game->CamBkgColorSetByHexCode(c.background, c.clouds);
        EXPECT_EQ(camera->backgroundColor, c.expectedBackground) << c.background;
        for (engine::SpriteRenderer* cloud : clouds) {
            EXPECT_EQ(cloud->material().color, c.expectedClouds) << c.clouds;
        }
    }
}

TEST_F(GameSceneModesTest, ResetCameraStandsTheCameraBehindThePoleCharacter) {
    StartWith({"A"});
    engine::GameObject& bird = host.scene().CreateObject("character");
    bird.transform().SetPosition({300.f, 80.f, 0.f});
    KVCharacter& character = bird.AddComponent<KVCharacter>();
    support::ChangeWidgets(
        *game, [&](GameSceneWidgets& widgets) { widgets.m_scriptCharacter = &character; });
    // A five-second move is under way when the reset comes. If ResetCamera left it running, the
    // five frames after it would carry the camera away from its place.
    host.tweens().MoveX(camera->gameObject(), 900.f, 5.f);
    game->ResetCamera();
    host.Step(5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 140.f);
    // For a character at (300, 80, 0) the camera stands 42 lower in x and 43.22 lower in y, at z
    // -254.
    EXPECT_EQ(camera->transform().position(), engine::Vec3(258.f, 36.78f, -254.f));
}

TEST_F(GameSceneModesTest, StateReportsTheModesBestAndRunState) {
    StartWith({"A", "B"});
    // Mode 0 has a best of 0, which could pass for an unset value; mode 1 reports 10.
    game->ChangeMode(0);
    const auto state = game->ReportState();
    EXPECT_EQ(state["best"], 10);
    EXPECT_EQ(state["modeState"], int(MODE_STATE_LEVEL::DIE));
}

}  // namespace
}  // namespace control_test
