/*
 * Builds a play scene in code for tests that derive from the fixture. A test seeds the store,
 * calls Start, drives the controller or the home screen, and then reads the outcome from the
 * recorded calls, the advert counters, the widgets or the store. Build collects the parts in plain
 * structs and hands them to the controller before the first frame runs. The mode and the agents
 * come from virtual methods, so a derived fixture can replace them and keep the rest of the scene.
 */
#pragma once

// A small play scene for the controller and the home screen: one mode that records what the
// controller asks of it, the play-screen texts, the coin bar, three agents, a camera, and an
// advert network whose interstitials are always loaded.

#include "app/LeaderboardData.h"
#include "app/ZAudioMgr.h"
#include "app/ZCameraMgr.h"
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/GameManagers.h"
#include "shop/HomeShopScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace control_test {

// Records the controller's calls, each with the counters as they were at that moment.
class RecordingMode : public engine::Cloneable<RecordingMode, KVGamesceneInstance> {
public:
    // Only counted, so updates do not crowd the recorded calls that tests compare in order.
    void Gamescene_Update() override { ++updates; }
    void Gamescene_ButtonDown() override { Record("ButtonDown"); }
    void Gamescene_ButtonUp() override { Record("ButtonUp"); }
    void Gamescene_Die() override { Record("Die"); }
    void Gamescene_Score() override { Record("Score"); }
    void Gamescene_Setuplevel(bool hardreset) override {
        Record(hardreset ? "Setuplevel(true)" : "Setuplevel(false)");
    }
    void Gamescene_Unloadlevel() override { Record("Unloadlevel"); }
    // Answers with a public flag, so a test can switch between a score that ends the attempt and
    // one that does not.
    bool ScoreEndsAttempt() const override { return endsAttempt; }

    // "Score score=-1 tries=0": the call and the controller's counters when it came.
    void Record(const std::string& call) {
        // The counters are read at the moment of the call, so a test can tell whether the
        // controller changed them before or after calling the mode. The controller must already
        // exist, as its instance is used without a check.
        const GameScene& game = *GameScene::instance;
        calls.push_back(call + " score=" + std::to_string(game.progress().m_currentScore) +
                        " tries=" + std::to_string(game.progress().m_currentAttempts));
    }

    std::vector<std::string> calls;
    int updates = 0;
    bool endsAttempt = true;
};

// Banners and interstitials by number, every interstitial loaded at once; rewarded videos are
// ready unless told otherwise and wait for the test to finish them.
class LoadedAdNetwork : public engine::AdNetwork {
public:
    // Banners and interstitials share one counter that starts at 1, so 0 is not a handle that was
    // given out and IsLoaded says no to it.
    int CreateBanner(const std::string& /*unitId*/) override { return ++m_lastHandle; }
    void DestroyBanner(int /*banner*/) override {}
    int LoadInterstitial(const std::string& /*unitId*/,
                         const std::vector<std::string>& /*testDevices*/) override {
        return ++m_lastHandle;
    }
    bool IsLoaded(int interstitial) const override { return interstitial > 0; }
    void ShowInterstitial(int /*interstitial*/) override { ++interstitialsShown; }
    bool IsReady(const std::string& /*placement*/) const override { return videoReady; }
    // Keeps the callback instead of running it, so the video stays unfinished until the test calls
    // pendingRewarded with a result. A second video replaces a callback that is still waiting.
    void ShowRewarded(const std::string& placement,
                      std::function<void(engine::ShowResult)> done) override {
        rewardedPlacements.push_back(placement);
        pendingRewarded = std::move(done);
    }

    int interstitialsShown = 0;
    bool videoReady = true;
    std::vector<std::string> rewardedPlacements;
    std::function<void(engine::ShowResult)> pendingRewarded;

private:
    int m_lastHandle = 0;
};

// Each call makes a separate object, so tests can tell sprites apart by pointer although they are
// built alike.
inline std::shared_ptr<engine::Sprite> MakeSprite() {
    return std::make_shared<engine::Sprite>(nullptr, engine::Vec2(1.f));
}

// Long enough to stay playing through a test, so the players show what was played, in order.
inline std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name) {
    constexpr int kRate = 1000;
    constexpr int kSeconds = 30;
    // 1000 samples a second for 30 seconds make 30000 samples. A test that steps further than that
    // loses its early clips from PlayingClips.
    return std::make_shared<engine::AudioClip>(name, std::vector<int16_t>(kRate * kSeconds, 500),
                                               kRate);
}

// The bar colours differ from each other, so a test can tell from the colour alone which state the
// bar is in.
inline const engine::Color kBarYellow{1.f, 0.9f, 0.f, 1.f};
inline const engine::Color kBarGain{0.f, 1.f, 0.f, 1.f};
inline const engine::Color kBarFull{1.f, 0.f, 0.f, 1.f};
inline const engine::Color kCoinYellow{1.f, 0.6f, 0.f, 1.f};
inline const std::vector<engine::Color> kBackgrounds = {
    {0.1f, 0.f, 0.f, 1.f}, {0.2f, 0.f, 0.f, 1.f}, {0.3f, 0.f, 0.f, 1.f}, {0.4f, 0.f, 0.f, 1.f}};
inline const engine::Color kScoreFlash{0.f, 0.f, 0.9f, 1.f};
// Used for the leaderboard entry in Build, so a test that seeds or reads the best score has to use
// the same key.
constexpr const char* kSaveName = "jumpBest";
constexpr const char* kLeaderboardId = "board.jump";

// Agents priced 0, 100 and 300; skins priced 300 and 500. Tests seed the store, then Start().
class ControlFixture : public ::testing::Test {
protected:
    // This static outlives the test. The body runs before the members are destroyed, so the
    // pointer is cleared while the scene still exists and cannot lead the next test to an object
    // that is gone.
    ~ControlFixture() override { ZGameMgr::controllerInGame = nullptr; }

    // Builds the scene (every behaviour is created, the controller's keys get their defaults)
    // and runs the first frame, in which everything starts, the controller last.
    // A store where agents 0 to count - 1 are bought, as buying them in order leaves it.
    void OwnAgentsBelow(int count) {
        // Starts at 1 because agent 0 is free and needs no purchase. OwnAgentsBelow(3) sets
        // birdbought1 and birdbought2 and stores 3 as currentAgentUnlocked. Call it before Start,
        // so the first frame already sees the purchases.
        for (int agent = 1; agent < count; ++agent) {
            host.prefs().SetInt("birdbought" + std::to_string(agent), 1);
        }
        host.prefs().SetInt("currentAgentUnlocked", count);
    }

    void Start() {
        Build();
        host.Step();
        // Catches a widget or list forgotten in Build here, before it shows up as a puzzling
        // failure later in the test.
        ASSERT_TRUE(game->isActiveAndEnabled()) << "the fixture scene is incomplete";
    }

    void Build() {
        // Lives until the end of Build, so it spans the creation of every object below.
        engine::SceneBuild build(host.scene());
        engine::Scene& scene = host.scene();
        ZGameMgr& mgr = scene.CreateObject("GameMgr").AddComponent<ZGameMgr>();
        mgr.managers = ::scene::GameManagers();
        mgr.m_listLeaderboard = {
            LeaderboardData("Jump", kSaveName, "", kLeaderboardId, engine::Color(1.f))};

        engine::GameObject& cameraObject = scene.CreateObject("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<ZCameraMgr>();

        // The mode is made before the controller, because the list of modes handed over below
        // needs its address.
        KVGamesceneInstance& onlyMode = AddMode();

        // One object with two roles: it carries the home screen and is also the widget that the
        // controller shows and hides.
        homeObject = &scene.CreateObject("objectHomeShop");
        home = &homeObject->AddComponent<HomeShopScene>();
        home->m_imageChar = &AddImage("imageChar");
        home->m_imagePlay = &AddImage("imagePlay");
        home->m_textName = &AddText("textName");
        home->m_textDesc = &AddText("textDesc");
        home->m_textAgentNo = &AddText("textAgentNo");
        home->m_textPrice = &AddText("textPrice");
        home->m_spriteBuy = spriteBuy;
        home->m_spritePlay = spritePlay;
        home->m_spriteBought = spriteBought;

        GameSceneWidgets widgets;
        GameSceneSounds sounds;
        PlayScreenLook look;
        ShopState shop;
        ModeSet modes;
        modes.m_listGamesceneInstance = {&onlyMode};
        modes.m_listModes = {"Jump"};
        shop.m_listAgents = Agents();
        widgets.m_textScore = &AddText("textScore");
        widgets.m_textScoreShadow = &AddText("textScoreShadow");
        widgets.m_textBest = &AddText("textBest");
        widgets.m_textLevel = &AddText("textLevel");
        widgets.m_textTries2 = &AddText("textTries2");
        widgets.m_textHit = &AddText("textHit");
        widgets.m_textMiss = &AddText("textMiss");
        widgets.m_objectMiss = &scene.CreateObject("objectMiss");
        widgets.m_objectMiss->AddComponent<engine::ui::RectTransform>();
        widgets.m_objectShareResults = &scene.CreateObject("objectShareResults");
        widgets.m_objectShareResults->SetActive(false);
        widgets.m_objectShareResultsNextLevel = &scene.CreateObject("objectShareResultsNextLevel");
        widgets.m_textResultsScore = &AddText("textResultsScore");
        widgets.m_textResultsDesc = &AddText("textResultsDesc");
        widgets.m_objectHomeShop = homeObject;
        widgets.m_objectFullBar = &scene.CreateObject("objectFullBar");
        // Kept apart from the widgets, which hold only the object, so tests can read the bar's
        // colour directly.
        bar = &widgets.m_objectFullBar->AddComponent<engine::ui::Image>();
        widgets.m_rendererTutorial = &AddImage("rendererTutorial");
        widgets.m_rendererTutorial->gameObject().SetActive(false);
        look.m_spriteNewAvailable = spriteNewAvailable;
        look.m_colorFullBarYellow = kBarYellow;
        look.m_colorFullBarGain = kBarGain;
        look.m_colorFullBarFull = kBarFull;
        look.m_colorCOinYellow = kCoinYellow;
        look.m_colorScore = kScoreFlash;
        look.m_listColorBG = kBackgrounds;
        shop.m_listPrices = {300, 500};
        shop.m_listAchievementTuning = {{0.f, 10.f, 5.f}, {0.f, 20.f, 12.7f}};
        widgets.m_objectPrivacyPolicy = &scene.CreateObject("objectPrivacyPolicy");
        widgets.m_objectPrivacyPolicy->SetActive(false);
        widgets.m_objectPrivacyPolicyAccept = &AddImage("objectPrivacyPolicyAccept");
        // Starts with the sprite for not selected, so a change to the accepted one can be seen.
        widgets.m_objectPrivacyPolicyAccept->sprite = spritePrivacyNotSelected;
        widgets.m_objectPrivacyPolicyOK = &AddImage("objectPrivacyPolicyOK");
        widgets.m_objectPrivacyPolicyOK->gameObject().AddComponent<engine::ui::Button>();
        look.m_spritePrivacyPolicyAccept = spritePrivacyAccept;
        look.m_spritePrivacyPolicyNotSelected = spritePrivacyNotSelected;
        sounds.m_audioCoin = audioCoin;
        sounds.m_audioAddCoinGain = audioGain;
        sounds.m_audioAddCoinFull = audioFull;
        // Created after all the objects it is given. The setters must run before the first Step,
        // when the controller starts and uses what they passed.
        game = &scene.CreateObject("GameController").AddComponent<GameScene>();
        // The structs are moved from here on and the locals are spent. Tests reach the widgets
        // through game->widgets().
        game->SetWidgets(std::move(widgets));
        game->SetSounds(std::move(sounds));
        game->SetLook(std::move(look));
        game->SetShop(std::move(shop));
        game->SetModes(std::move(modes));
    }

    // The one mode of the scene; by default one that records the controller's calls.
    virtual KVGamesceneInstance& AddMode() {
        mode = &host.scene().CreateObject("RecordingMode").AddComponent<RecordingMode>();
        return *mode;
    }

    // Called by Build, so an override takes effect without any other change. The free first agent
    // matches OwnAgentsBelow, which writes no purchase for it.
    virtual std::vector<AgentBird> Agents() {
        return {Agent("Ace", 0), Agent("Bolt", 100), Agent("Comet", 300)};
    }

    // Rounds up to whole frames, so at least the given time passes: with frames of 1/60 s, 0.51 s
    // is 30.6 frames and steps 31.
    void StepSeconds(float seconds) {
        host.Step(static_cast<int>(std::ceil(seconds / engine::Host::kHeadlessFrame)));
    }

    // Names of the clips still playing, in the order the players took them.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> names;
        for (const engine::SoundPlayer* player : ZAudioMgr::Instance()->m_listAudioSource) {
            // A player may have no clip, so that is checked before its name is read.
            if (player->isPlaying() && player->clip()) {
                names.push_back(player->clip()->name());
            }
        }
        return names;
    }

    // The fill is the horizontal scale of the bar's object, not a property of its image.
    float BarFill() const { return game->widgets().m_objectFullBar->transform().localScale().x; }

    // The scene owns the new object, so the reference is good only while the host lives.
    engine::ui::Text& AddText(const std::string& name) {
        return host.scene().CreateObject(name).AddComponent<engine::ui::Text>();
    }
    engine::ui::Image& AddImage(const std::string& name) {
        return host.scene().CreateObject(name).AddComponent<engine::ui::Image>();
    }
    // Every agent gets a portrait of its own, and its texts are made from its name: "Ace" gives
    // "Ace runs" and "AGENT Ace". A shown portrait or text therefore tells which agent it belongs
    // to.
    AgentBird Agent(const std::string& name, int price, int type = 0) {
        AgentBird agent;
        agent.imagePortrait = MakeSprite();
        agent.name = name;
        agent.desc = name + " runs";
        agent.agentno = "AGENT " + name;
        agent.price = price;
        agent.type = type;
        return agent;
    }

    // Static, so it can be called while the fixture's members are still being initialised.
    static engine::HostConfig Config() {
        engine::HostConfig config;
        config.seed = 7;
        return config;
    }

    // Must stay ahead of ads: members are initialised in the order they are declared, and the next
    // one is created through this host. The host takes over the advert network, and ads is only a
    // reference to it.
    engine::Host host{Config()};
    LoadedAdNetwork& ads = host.AddSystem(std::make_unique<LoadedAdNetwork>());
    std::shared_ptr<engine::Sprite> spriteBuy = MakeSprite();
    std::shared_ptr<engine::Sprite> spritePlay = MakeSprite();
    std::shared_ptr<engine::Sprite> spriteBought = MakeSprite();
    std::shared_ptr<engine::Sprite> spriteNewAvailable = MakeSprite();
    std::shared_ptr<engine::Sprite> spritePrivacyAccept = MakeSprite();
    std::shared_ptr<engine::Sprite> spritePrivacyNotSelected = MakeSprite();
    std::shared_ptr<engine::AudioClip> audioCoin = MakeClip("Coin");
    std::shared_ptr<engine::AudioClip> audioGain = MakeClip("Gain");
    std::shared_ptr<engine::AudioClip> audioFull = MakeClip("Full");
    // These pointers are null until Build fills them, and they point to objects that the scene
    // owns.
    engine::Camera* camera = nullptr;
    RecordingMode* mode = nullptr;
    engine::GameObject* homeObject = nullptr;
    HomeShopScene* home = nullptr;
    GameScene* game = nullptr;
    engine::ui::Image* bar = nullptr;
};

}  // namespace control_test
