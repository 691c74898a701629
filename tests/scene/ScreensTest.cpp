// The play screen, the home screen and the application manager as the authored scene builds
// them: what is shown at start, what the controller's parts point at, and what the buttons do.
#include "app/HomeScene.h"
#include "app/ResultsScene.h"
#include "app/ZButton.h"
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "scene/ResourcePaths.h"
#include "shop/HomeShopScene.h"
#include "ui/ZAnimScaler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;

engine::HostConfig Headless() {
    engine::HostConfig config;
    config.headless = true;
    config.seed = 1;
    return config;
}

// Builds the whole authored scene afresh for each test and reaches its widgets by object name, so
// the names in the scene are part of what is tested.
class ScreensTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the two frames already step the
    // finished scene.
    ScreensTest() { host.Step(2); }

    // Runs as the initialiser of `game`. GameScene::instance is read last because building the
    // scene is what provides it.
    GameScene& Build() {
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        return *GameScene::instance;
    }

    // The active object of that name first: panels share button names ("btn_play").
    GameObject& Object(const std::string& name) {
        GameObject* object = host.scene().FindActive(name);
        if (!object) {
            object = host.scene().Find(name);
        }
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Because Object prefers an active match, false means that no object of that name is showing,
    // even when several panels have one.
    bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }
    std::string Text(const std::string& name) {
        return Object(name).GetComponent<engine::ui::Text>()->text();
    }
    // Presses the button directly and not through the pointer, so a widget lying over it makes no
    // difference. The frame afterwards lets the effects of the press take place. A failed
    // assertion here leaves this helper but not the test that called it.
    void Click(const std::string& name) {
        auto* button = Object(name).GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        host.Step(1);
    }
    // Tests compare the result with a widget's sprite by pointer, which relies on the resources
    // handing out the same object for the same path.
    std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
        return host.resources().Get<engine::Sprite>(path);
    }
    // Expects an unticked box: the first press toggles it, so starting from a ticked one would
    // clear it and leave the notice open.
    void AcceptPrivacy() {
        Click("btn_privacy_accept");
        Click("objectPrivacyPolicyOK");
    }

    engine::Host host{Headless()};
    // Has to stay below the host, which Build uses: members are initialised in the order of their
    // declaration.
    GameScene& game = Build();
};

// Gives null a name of its own, so an unset field shows up as a readable mismatch in the test's
// output. For a GameObject this overload wins over the template below, because a plain function is
// preferred when both fit equally well.
std::string NameOf(const GameObject* object) {
    return object ? object->name() : "(none)";
}

// For components: the name is that of the object the component sits on.
template <class T>
std::string NameOf(const T* behaviour) {
    return behaviour ? behaviour->gameObject().name() : "(none)";
}

TEST_F(ScreensTest, FirstStartShowsHomeAndPrivacyNoticeWithEveryOtherPanelHidden) {
    // The play screen's widgets are expected to be active together with the home screen, which
    // lies over them and doesn't replace them.
    const std::vector<std::pair<std::string, bool>> expected{
        {"GameScene", true},           {"objectHomeShop", true},    {"objectPrivacyPolicy", true},
        {"textScore", true},           {"textScoreShadow", true},   {"textBest", true},
        {"textTries2", true},          {"textHit", true},           {"btn_home", true},
        {"btn_leaderboard", true},     {"btn_achievements", true},  {"tutorialHint", true},
        {"objectShareResults", false}, {"objectMiss", false},       {"objectEarned", false},
        {"objectNoInternet", false},   {"objectWatchVideo", false}, {"rendererTutorial", false},
        {"PauseScene", false},         {"objectSuccess", false},    {"objectTarget", false},
        {"objectTutorial", false},
    };
    for (const auto& [name, active] : expected) {
        EXPECT_EQ(Active(name), active) << name;
    }
    // Pressable before the box is ticked: it then answers with the error sound.
    EXPECT_TRUE(Object("objectPrivacyPolicyOK").GetComponent<engine::ui::Button>()->interactable);
    EXPECT_EQ(Text("textScore"), "-1");
    EXPECT_EQ(Text("textBest"), "JUMPS");
    EXPECT_EQ(Text("textHit"), "0/50");
    EXPECT_EQ(Text("textAgentNo"), "AGENT 001");
    EXPECT_EQ(ZGameMgr::instance->m_pauseObject, &Object("PauseScene"));
}

// Looks at the drawn picture, because an active flag can't tell whether the home screen covers the
// counter. The privacy notice is closed first so that it isn't in the picture.
TEST_F(ScreensTest, CoinCounterShowsOverTheHomeScreen) {
    AcceptPrivacy();
    ASSERT_TRUE(Active("objectHomeShop"));
    const auto file = std::filesystem::path(testing::TempDir()) / "screens_home.png";
    // The frame is written to a file and loaded again, which makes its pixels readable; both steps
    // must succeed before the colour means anything.
    ASSERT_TRUE(engine::RenderSystem::Of(host).Screenshot(file));
    const auto picture = engine::Texture::Load(file);
    ASSERT_TRUE(picture);
    // The middle of the coin icon, in screen pixels of the 720 x 1280 headless frame.
    const engine::Color coin = picture->Pixel(64, 62);
    // Together the three limits describe gold: white fails on blue, and a plain red fails on
    // green.
    EXPECT_GT(coin.r, 0.9f);
    EXPECT_GT(coin.g, 0.6f);
    EXPECT_LT(coin.b, 0.6f);
}

// A link to the wrong object would otherwise go unnoticed until something appeared in the wrong
// place, so each field's target is compared by name. The fields listed are those that share their
// name with an object.
TEST_F(ScreensTest, ControllerAndHomeFieldsPointAtObjectsNamedAfterThem) {
    const HomeShopScene& home = *HomeShopScene::instance;
    const std::vector<std::pair<std::string, std::string>> fields{
        {NameOf(game.widgets().m_textScore), "textScore"},
        {NameOf(game.widgets().m_textScoreShadow), "textScoreShadow"},
        {NameOf(game.widgets().m_textBest), "textBest"},
        {NameOf(game.widgets().m_textLevel), "textLevel"},
        {NameOf(game.widgets().m_textTries2), "textTries2"},
        {NameOf(game.widgets().m_textHit), "textHit"},
        {NameOf(game.widgets().m_textMiss), "textMiss"},
        {NameOf(game.widgets().m_objectMiss), "objectMiss"},
        {NameOf(game.widgets().m_objectFullBar), "objectFullBar"},
        {NameOf(game.widgets().m_objectEarned), "objectEarned"},
        {NameOf(game.widgets().m_objectNoInternet), "objectNoInternet"},
        {NameOf(game.widgets().m_objectWatchVideo), "objectWatchVideo"},
        {NameOf(game.widgets().m_rendererTutorial), "rendererTutorial"},
        {NameOf(game.widgets().m_objectShareResults), "objectShareResults"},
        {NameOf(game.widgets().m_objectShareResultsNextLevel), "objectShareResultsNextLevel"},
        {NameOf(game.widgets().m_objectSuccessParticles), "objectSuccessParticles"},
        {NameOf(game.widgets().m_textResultsScore), "textResultsScore"},
        {NameOf(game.widgets().m_textResultsDesc), "textResultsDesc"},
        {NameOf(game.widgets().m_objectPrivacyPolicy), "objectPrivacyPolicy"},
        {NameOf(game.widgets().m_objectPrivacyPolicyAccept), "objectPrivacyPolicyAccept"},
        {NameOf(game.widgets().m_objectPrivacyPolicyOK), "objectPrivacyPolicyOK"},
        {NameOf(game.widgets().m_textMeshCoin), "textMeshCoin"},
        {NameOf(game.widgets().m_textMeshCoinShadow), "textMeshCoinShadow"},
        {NameOf(game.widgets().m_objectHomeShop), "objectHomeShop"},
        {NameOf(home.m_imageChar), "imageChar"},
        {NameOf(home.m_textName), "textName"},
        {NameOf(home.m_textDesc), "textDesc"},
        {NameOf(home.m_textAgentNo), "textAgentNo"},
        {NameOf(home.m_textPrice), "textPrice"},
        {NameOf(home.m_imagePlay), "imagePlay"},
        {NameOf(home.m_imageLoading[0]), "imageLoading0"},
        {NameOf(home.m_imageLoading[2]), "imageLoading2"},
    };
    for (const auto& [actual, expected] : fields) {
        EXPECT_EQ(actual, expected);
    }
    // Ends the test on an empty list, before the next line takes its first element.
    ASSERT_FALSE(game.widgets().m_listButtons.empty());
    EXPECT_EQ(NameOf(game.widgets().m_listButtons[0]), "btn_home");
    EXPECT_NE(game.widgets().m_scriptAnimScaler, nullptr);
    for (const auto& clip :
         {game.sounds().m_audioButton, game.sounds().m_audioConfirm, game.sounds().m_audioError,
          game.sounds().m_audioDie, game.sounds().m_audioScore, game.sounds().m_audioReward,
          game.sounds().m_audioSuccess, game.sounds().m_audioCoin, game.sounds().m_audioAddCoinGain,
          game.sounds().m_audioAddCoinFull, game.sounds().m_audioLevelFinished, home.m_audioButton,
          home.m_audioConfirm, home.m_audioUnlock, home.m_audioWrong}) {
        ASSERT_NE(clip, nullptr);
        // Catches a clip that loaded but holds next to no sound.
        EXPECT_GT(clip->duration(), 0.03);
    }
}

// The lists are read by position, so their order is checked along with their contents.
TEST_F(ScreensTest, ListsFollowTheModeOrderAndPricesRise) {
    const std::vector<std::string> keys{"jump",    "perspective",   "level",   "classic",
                                        "extreme", "extremeflappy", "onepixel"};
    const auto& boards = ZGameMgr::instance->m_listLeaderboard;
    ASSERT_EQ(boards.size(), keys.size());
    ASSERT_EQ(game.modes().m_listModes.size(), keys.size());
    // The position is the mode's number: entry 0 must save under score_jump and report to lb_jump.
    // A mode moved in one list but not in the others would put scores on the wrong board.
    for (size_t mode = 0; mode < keys.size(); ++mode) {
        EXPECT_EQ(boards[mode].saveName, "score_" + keys[mode]);
        EXPECT_EQ(boards[mode].leaderboardAndroid, "lb_" + keys[mode]);
    }
    EXPECT_EQ(host.prefs().GetInt("score_jump"), -1);

    ASSERT_EQ(game.shop().m_listAgents.size(), 8u);
    for (size_t i = 0; i < game.shop().m_listAgents.size(); ++i) {
        const AgentBird& agent = game.shop().m_listAgents[i];
        // The portrait goes by the agent's place in the list, so moving an agent means renumbering
        // the portraits too.
        EXPECT_EQ(agent.imagePortrait, Sprite(scene::sprites::AgentPortrait(int(i))));
        EXPECT_GE(agent.type, 0);
        EXPECT_LE(agent.type, 2);
        // The first agent has no predecessor to compare with. From the second on, an equal price
        // fails as well as a lower one.
        if (i > 0) {
            EXPECT_GT(agent.price, game.shop().m_listAgents[i - 1].price) << agent.name;
        }
    }
    // A success pays 10: the first agent to buy comes within a handful of them.
    EXPECT_LE(game.shop().m_listAgents[1].price, 60);
    // Ties these two places to the abilities their descriptions promise; the sixth and seventh
    // indexes are the last two of the eight agents.
    EXPECT_NE(game.shop().m_listAgents[6].desc.find("freeze"), std::string::npos);
    EXPECT_NE(game.shop().m_listAgents[7].desc.find("three"), std::string::npos);
    for (size_t i = 1; i < game.shop().m_listPrices.size(); ++i) {
        EXPECT_GT(game.shop().m_listPrices[i], game.shop().m_listPrices[i - 1]);
    }
    EXPECT_GE(game.look().m_listMessageColors.size(), 3u);
    EXPECT_GE(game.look().m_listColorBG.size(), 4u);
}

// Follows the notice through its states: OK without a tick, ticked, unticked again, then accepted.
TEST_F(ScreensTest, PrivacyOkWorksOnlyOnceTickedAndThenPopsThePlayButton) {
    Click("objectPrivacyPolicyOK");
    EXPECT_TRUE(Active("objectPrivacyPolicy"));

    Click("btn_privacy_accept");
    EXPECT_EQ(game.widgets().m_objectPrivacyPolicyAccept->sprite, Sprite(scene::sprites::kCheckOn));
    EXPECT_TRUE(Object("objectPrivacyPolicyOK").GetComponent<engine::ui::Button>()->interactable);
    // The second press takes the tick away again. That is also what AcceptPrivacy needs below,
    // since it begins by toggling the box.
    Click("btn_privacy_accept");
    EXPECT_EQ(game.widgets().m_objectPrivacyPolicyAccept->sprite,
              Sprite(scene::sprites::kCheckOff));

    AcceptPrivacy();
    EXPECT_FALSE(Active("objectPrivacyPolicy"));
    EXPECT_EQ(host.prefs().GetInt("PrivacyPolicy"), 1);
    // Read one frame after the notice closed, while the button is still small. A second later it
    // must have settled at exactly its normal size.
    const float popped = Object("btn_play").transform().localScale().x;
    EXPECT_LT(popped, 0.9f);
    host.Step(60);
    EXPECT_FLOAT_EQ(Object("btn_play").transform().localScale().x, 1.f);
}

// The same button plays, buys or shows a lock depending on the agent in view, so its sprite is
// checked while paging.
TEST_F(ScreensTest, HomeButtonsPageTheAgentsAndPlayLeavesForTheGame) {
    AcceptPrivacy();
    EXPECT_EQ(Text("textName"), "PIP");
    // The first agent already belongs to the player, so there is no price to show.
    EXPECT_FALSE(Active("textPrice"));
    EXPECT_EQ(HomeShopScene::instance->m_imagePlay->sprite, Sprite(scene::sprites::kButtonPlay));

    Click("btn_next");
    EXPECT_EQ(Text("textName"), "BLAZE");
    EXPECT_EQ(Text("textAgentNo"), "AGENT 002");
    EXPECT_TRUE(Active("textPrice"));
    EXPECT_EQ(Text("textPrice"), "BUY 50");
    EXPECT_EQ(HomeShopScene::instance->m_imagePlay->sprite, Sprite(scene::sprites::kButtonBuy));
    Click("btn_next");
    EXPECT_EQ(HomeShopScene::instance->m_imagePlay->sprite, Sprite(scene::sprites::kButtonLocked));
    // Three steps back from the third agent go past the beginning: index 2, 1, 0 and then round to
    // 7, the last of the eight.
    Click("btn_prev");
    Click("btn_prev");
    Click("btn_prev");
    EXPECT_EQ(Text("textName"), "TRIO");
    // Wraps forward to the first agent, who is owned, so that the press below starts the game and
    // doesn't try to buy.
    Click("btn_next");

    Click("btn_play");
    EXPECT_FALSE(Active("objectHomeShop"));
    EXPECT_TRUE(Active("GameScene"));
    // A tap in the open sky goes past every widget to the play area and the controller.
    host.input().QueuePointer(engine::Input::PointerEvent::Type::Down, {600.f, 700.f});
    host.Step(1);
    host.input().QueuePointer(engine::Input::PointerEvent::Type::Up, {600.f, 700.f});
    host.Step(1);
    // The state shows that the tap arrived as a shot, which neither the home screen nor a widget
    // of the play screen may have swallowed.
    EXPECT_EQ(game.state(), GAME_STATE::SHOOT);

    Click("btn_home");
    EXPECT_TRUE(Active("objectHomeShop"));
}

TEST_F(ScreensTest, SuccessPanelNextButtonGoesBackToPlay) {
    AcceptPrivacy();
    Click("btn_play");
    // The score starts at the -1 that textScore shows at first, so two points bring it to 1 and
    // the panel says "1 JUMPS".
    game.Score(1);
    game.Score(1);
    // A second and a half: the panel is up by now, but its buttons are still held back. They have
    // to be there a second later.
    host.Step(90);
    EXPECT_TRUE(Active("objectShareResults"));
    EXPECT_TRUE(Active("objectSuccessParticles"));
    EXPECT_FALSE(Active("objectShareResultsNextLevel"));
    EXPECT_EQ(Text("textResultsScore"), "1 JUMPS");
    host.Step(60);
    ASSERT_TRUE(Active("btn_nextlevel"));
    Click("btn_nextlevel");
    EXPECT_FALSE(Active("objectShareResults"));
    // The next button must go straight back to play without passing through the home screen.
    EXPECT_FALSE(HomeShopScene::instance->m_isInHome);
}

// The results and home screens are panels: their buttons report to the panel at their root.
TEST_F(ScreensTest, SuccessPanelPlayButtonLeadsHomeThroughThePanels) {
    AcceptPrivacy();
    Click("btn_play");
    game.Score(1);
    game.Score(1);
    // The 90 and 60 frames of the test above in one go, enough for the panel's buttons to have
    // appeared.
    host.Step(150);
    ASSERT_TRUE(Active("btn_nextlevel"));
    ASSERT_NE(ResultsScene::instance, nullptr);
    EXPECT_EQ(&ResultsScene::instance->gameObject(), game.widgets().m_objectShareResults);
    ASSERT_NE(HomeScene::instance, nullptr);
    EXPECT_EQ(&HomeScene::instance->gameObject(), game.widgets().m_objectHomeShop);
    // The home screen has a btn_play too. While the results are showing it is inactive, so the
    // lookup finds the button of the results panel.
    for (const char* name : {"btn_play", "btn_share", "btn_nextlevel"}) {
        auto* button = Object(name).GetComponent<ZButton>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->m_buttonRootScene, ResultsScene::instance) << name;
    }

    Click("btn_play");
    EXPECT_FALSE(Active("objectShareResults"));
    EXPECT_TRUE(Active("objectHomeShop"));
    EXPECT_TRUE(HomeShopScene::instance->m_isInHome);
    // The same name now leads to the other button: the results panel is hidden, and the home
    // screen's own btn_play reports to the home panel.
    EXPECT_EQ(Object("btn_play").GetComponent<ZButton>()->m_buttonRootScene, HomeScene::instance);
}

TEST_F(ScreensTest, PauseOverlayResumesPlayAfterItsCountIn) {
    ZGameMgr::instance->Pause();
    host.Step(1);
    Click("btn_resume");
    EXPECT_TRUE(Active("textCountIn"));
    // Stops just short of the end. With a count-in of 3 seconds this is 178 frames, and the one
    // stepped by Click makes 179 of 180, so the game must still be paused. The two frames after it
    // reach 181.
    host.Step(ZGameMgr::kCountInSeconds * 60 - 2);
    EXPECT_TRUE(ZGameMgr::instance->isPause);
    host.Step(2);
    EXPECT_FALSE(Active("PauseScene"));
    // Clearing the pause flag alone isn't enough: game time has to run at full speed again too.
    EXPECT_FLOAT_EQ(host.time().timeScale, 1.f);
    EXPECT_FALSE(ZGameMgr::instance->isPause);
}

// The bar must scale about its left end. If it is 400 wide, a scale of 0.25 leaves 100 with the
// left edge where it was; scaling about the centre would move that edge by 150.
TEST_F(ScreensTest, FillBarShrinksTowardsItsLeftEnd) {
    engine::Transform& bar = game.widgets().m_objectFullBar->transform();
    const auto& rect = *game.widgets().m_objectFullBar->GetComponent<engine::ui::RectTransform>();
    bar.SetLocalScale({1.f, 1.f, 1.f});
    // A copy of the rect as it is now, so the change of scale below doesn't alter it.
    const auto full = rect.canvasRect();
    bar.SetLocalScale({0.25f, 1.f, 1.f});
    const auto quarter = rect.canvasRect();
    EXPECT_NEAR(quarter.min.x, full.min.x, 0.01f);
    EXPECT_NEAR(quarter.width(), full.width() * 0.25f, 0.01f);
}

// The popup is text in the world and the counter a widget on the canvas, so the two stay together
// only if the popup is moved along with the camera.
TEST_F(ScreensTest, CoinPopupStaysBesideTheCoinCounterWhereverTheCameraGoes) {
    game.AddCoins(5, false);
    host.Step(1);
    EXPECT_EQ(game.widgets().m_textMeshCoin->text(), "+5");
    engine::Camera* camera = engine::RenderSystem::Of(host).mainCamera();
    ASSERT_NE(camera, nullptr);
    // Projects afresh on each call, so the same lambda gives the place before and after the camera
    // moves. The result can be empty and is checked before use.
    const auto popupOnCanvas = [&] {
        return camera->WorldToCanvasPoint(game.widgets().m_textMeshCoin->transform().position());
    };
    // The counter's whole box is the parent of its text, and the popup has to clear the box and
    // not just the digits.
    const auto counter = game.widgets()
                             .m_textHit->gameObject()
                             .transform()
                             .parent()
                             ->gameObject()
                             .GetComponent<engine::ui::RectTransform>()
                             ->canvasRect();
    const auto before = popupOnCanvas();
    ASSERT_TRUE(before);
    // Canvas points of the camera run from the top; widget rects from the bottom.
    EXPECT_GT(before->x, counter.max().x);
    // Subtracting from the canvas height of 1280 turns one direction into the other: 62 from the
    // top is 1218 from the bottom.
    EXPECT_NEAR(1280.f - before->y, counter.center().y, 2.f);

    // Moves the view sideways and down at once, then gives the popup one frame to catch up. Left
    // where it was in the world, it would slide across the canvas by far more than the half unit
    // allowed.
    camera->transform().Translate({3.f, -2.f, 0.f});
    host.Step(1);
    const auto after = popupOnCanvas();
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->x, before->x, 0.5f);
    EXPECT_NEAR(after->y, before->y, 0.5f);
}

}  // namespace
