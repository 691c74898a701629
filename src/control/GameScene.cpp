/*
 * Carries the play controller from creation through start-up to the frame loop, and turns taps
 * into moves between menu and flight. OnCreate publishes the instance and readies the stored
 * values; OnStart checks the scene, loads the counters, opens on mode 0 and builds a level. A mode
 * has to be chosen before anything calls ActiveMode(), which dereferences its pointer unchecked.
 * SetupLevel leaves the state at IDLE with m_isAtMenu set, and the first ButtonDown after it
 * clears that flag and enters SHOOT. The privacy notice is handled here too, with the box's sprite
 * as its only record of the tick.
 */
#include "control/GameScene.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "app/ZGameMgr.h"
#include "app/ZObjectMgr.h"
#include "arcade/ZOrvoCade.h"
#include "control/GameSceneSupport.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/ZPolesManager.h"
#include "services/ZAdsMgr.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"
#include "services/ZNotificationMgr.h"
#include "services/ZPlatformCenterMgr.h"
#include "shop/HomeShopScene.h"
#include "ui/ZAnimScaler.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

// The controller's start-up, state, taps, level set-up and privacy notice.

using namespace gamescene;

GameScene* GameScene::instance = nullptr;

GameScene::~GameScene() {
    // A copy, or a controller that a newer one has replaced, may be destroyed while another is
    // current; only the registered one clears the pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameScene::OnCreate() {
    instance = this;
    // Both callbacks look the instance up on every call instead of capturing this, so they answer
    // false once the controller is gone rather than reaching a destroyed object.
    ZGameMgr::controllerInGame = [] { return instance && instance->m_isInGame; };
    ZGameMgr::controllerInRun = [] {
        return instance && instance->m_eState == GAME_STATE::SHOOT &&
               !instance->m_progress.m_isAtMenu;
    };
    host().time().targetFrameRate = 60;
    engine::Prefs& prefs = host().prefs();
    prefskeys::CheckStoredValues(prefs);
    for (const prefskeys::IntKey& key : prefskeys::kControllerKeys) {
        prefskeys::CreateIfMissing(prefs, key);
    }
    // Each family holds one key per item, numbered from 0 to count - 1, and each number has its
    // own name and rule.
    for (const prefskeys::IntKeyFamily* family :
         {&prefskeys::kBirdBought, &prefskeys::kBallBought}) {
        for (int n = 0; n < family->count; ++n) {
            prefskeys::CreateIfMissing(prefs, family->Name(n), family->Rule(n));
        }
    }
    // Skin 0 is owned from the start. The write follows the loop above so that it holds whatever
    // value was stored or created there, and it leaves the player at least one skin to wear.
    prefs.SetInt(prefskeys::kBirdBought.Name(0), 1);
    prefs.Save();
    // The services are switched on at creation because OnStart already asks them for the banner,
    // the best scores, an interstitial and the login.
    ZAudioMgr::Instance()->SetEnabled(true);
    ZAdsMgr::Instance()->SetEnabled(true);
    ZPlatformCenterMgr::Instance()->SetEnabled(true);
    ZNotificationMgr::Instance()->SetEnabled(true);
    ZFollowUsMgr::Instance()->SetEnabled(true);
    LoadFirstModeLevel(prefs);
}

// The level is known from creation on: the obstacles draw their first swing from it when they
// start, before the controller's own start sets the level up.
void GameScene::LoadFirstModeLevel(engine::Prefs& prefs) {
    // The application manager or its records may not be there yet; the level and score then keep
    // their initial values, and OnStart makes the full check.
    if (ZGameMgr::instance && !ZGameMgr::instance->m_listLeaderboard.empty()) {
        m_progress.m_currentLevel = m_progress.m_currentScore = prefskeys::ReadInt(
            prefs, ZGameMgr::instance->m_listLeaderboard[0].saveName, prefskeys::ModeLevelRule(0));
    }
}

bool GameScene::SceneDataComplete() const {
    // The emptiness test has to come first, as the next one reads element 0. Leaderboard records
    // may outnumber the modes but not fall short: with three modes and two records, ModeSaveName
    // would read past the end for mode 2.
    if (m_modes.m_listGamesceneInstance.empty() || !m_modes.m_listGamesceneInstance[0] ||
        !HomeShopScene::instance || !ZGameMgr::instance ||
        ZGameMgr::instance->m_listLeaderboard.size() < m_modes.m_listGamesceneInstance.size()) {
        spdlog::error(
            "GameScene: the scene needs mode 0, a leaderboard record per mode, the application "
            "manager and the home screen; the controller stays off");
        return false;
    }
    return true;
}

void GameScene::OnStart() {
    // The steps below use the home screen, the manager and mode 0 without testing them, so
    // start-up ends here when one is missing.
    if (!SceneDataComplete()) {
        SetEnabled(false);
        return;
    }
    engine::Prefs& prefs = host().prefs();
    prefskeys::CreateIfMissing(prefs, prefskeys::kLevel);
    ZAdsMgr::Instance()->ShowBanner(BANNER_TYPE::BOTTOM_BANNER);
    for (size_t n = 0; n < m_modes.m_listModes.size(); ++n) {
        prefskeys::CreateIfMissing(prefs, prefskeys::kAttemptsByMode.Name(int(n)),
                                   prefskeys::kAttemptsByMode.Rule(int(n)));
        prefskeys::ReadInt(prefs, prefskeys::kAttemptsByMode.Name(int(n)),
                           prefskeys::kAttemptsByMode.Rule(int(n)));
    }
    const std::vector<LeaderboardData>& modes = ZGameMgr::instance->m_listLeaderboard;
    for (size_t n = 0; n < modes.size(); ++n) {
        const int best =
            prefskeys::ReadInt(prefs, modes[n].saveName, prefskeys::ModeLevelRule(int(n)));
        // A mode without a score yet has nothing to post, so a best of 0 is not sent.
        if (best > 0) {
            ZPlatformCenterMgr::Instance()->RaiseBest(best, modes[n].leaderboardAndroid);
        }
    }
    // The last mode played is only kept, never read back: the game opens on the first mode.
    prefskeys::ReadInt(prefs, prefskeys::kMode.name,
                       prefskeys::kMode.rule.Below(int(m_modes.m_listGamesceneInstance.size())));
    host().time().targetFrameRate = 60;
    m_shop.m_currentPurchaseCount = prefskeys::ReadInt(prefs, prefskeys::kCurrentPurchaseCount);
    // The wallet is loaded before the counter text and the bar are drawn, since both are worked
    // out from its balance.
    m_wallet.Load(prefs);
    WriteCoinText(HomeShopScene::instance->GetCurrentAgentPrice());
    m_shop.m_currentBird = ReadSkinIndex(prefs);
    // A returning player's character wears the skin they left it in.
    SetupBird();
    // The mode number is set before the attempts and the save name are read, because both keys are
    // built from it.
    m_modes.m_currentMode = 0;
    m_progress.m_currentAttempts = ReadAttempts(prefs);
    // The field begins as true, so controllerInGame answers true from creation until this line.
    m_isInGame = false;
    m_progress.m_currentAchievementLevel = prefskeys::ReadInt(prefs, prefskeys::kAchievementLevel);
    m_progress.m_currentAchievementLevelCount =
        prefskeys::ReadInt(prefs, prefskeys::kAchievementLevelCount);
    SetBarScale(AgentRatio());
    Show(m_widgets.m_objectWatchVideo, false);
    prefskeys::CreateIfMissing(prefs, ModeSaveName(),
                               prefskeys::ModeLevelRule(m_modes.m_currentMode));
    // SetupLevel reaches the mode through this pointer, so it is set first, and the mode's object
    // is activated before its level is built.
    m_modes.m_scriptGamesceneInstance = m_modes.m_listGamesceneInstance[m_modes.m_currentMode];
    ActivateMode(m_modes.m_currentMode);
    // START lasts only for the set-up that follows, which ends by moving the state on to IDLE.
    m_eState = GAME_STATE::START;
    SetupLevel();
    SetupLevel();
    m_adverts.m_currentAds = kStartAds;
    ZAdsMgr::Instance()->RequestInterstitial();
    // Update takes the frame time off this value, so the countdown begins with the game's start.
    m_adverts.m_currentAdsTime = kStartAdsTime;
    // The presence of the key decides, not its value: PrivacyPolicyOK writes it on acceptance, and
    // until then the notice returns at each start.
    if (!prefs.HasKey(prefskeys::kPrivacyPolicy.name)) {
        Show(m_widgets.m_objectPrivacyPolicy, true);
        if (m_widgets.m_objectPrivacyPolicyOK) {
            // Blue is the colour of OK while the box is unticked; PrivacyPolicyAccept turns it
            // white once the box is ticked.
            m_widgets.m_objectPrivacyPolicyOK->SetColor(kPrivacyBlue);
        }
        m_isInGame = false;
    }
    ZPlatformCenterMgr::Instance()->Login();
}

// Can be called before a mode is chosen: the best is then reported as 0 and the mode's state as
// null, because both need the active mode.
nlohmann::ordered_json GameScene::ReportState() const {
    const auto modeState =
        m_modes.m_scriptGamesceneInstance ? ActiveMode().ModeState() : std::nullopt;
    // The skin whose body is on the flying character, none while no body is shown (outside
    // the pole modes the character is hidden).
    nlohmann::ordered_json characterSkin = nullptr;
    for (size_t skin = 0; skin < m_shop.m_listShopBirds.size(); ++skin) {
        const engine::GameObject* body = m_shop.m_listShopBirds[skin].objectCharacter;
        // Being active in the hierarchy also takes the parents into account, so a body under a
        // hidden character does not count. Should two bodies show at once, the lower index is
        // reported.
        if (body && body->activeInHierarchy()) {
            characterSkin = int(skin);
            break;
        }
    }
    return {{"m_eState", static_cast<int>(m_eState)},
            {"m_currentMode", m_modes.m_currentMode},
            {"m_currentLevel", m_progress.m_currentLevel},
            {"m_currentScore", m_progress.m_currentScore},
            {"m_currentAttempts", m_progress.m_currentAttempts},
            {"m_currentHits", m_wallet.Balance()},
            {"m_isAtMenu", m_progress.m_isAtMenu},
            {"m_isInGame", m_isInGame},
            {"best", m_modes.m_scriptGamesceneInstance ? GetBestScore() : 0},
            {"modeState", modeState ? nlohmann::ordered_json(static_cast<int>(*modeState))
                                    : nlohmann::ordered_json(nullptr)},
            {"characterSkin", characterSkin}};
}

// Walks the whole list, so exactly the object at the given index ends up active. Empty places are
// skipped, and an index outside the list switches every mode off.
void GameScene::ActivateMode(int mode) {
    for (size_t i = 0; i < m_modes.m_listGamesceneInstance.size(); ++i) {
        if (KVGamesceneInstance* each = m_modes.m_listGamesceneInstance[i]) {
            each->gameObject().SetActive(int(i) == mode);
        }
    }
}

void GameScene::Update() {
    // A pause stops everything below: the back key is not read, the advert countdown stands still
    // and the mode does not advance.
    if (ZGameMgr::instance && ZGameMgr::instance->isPause) {
        return;
    }
    engine::Input& input = host().input();
    if (input.GetKeyDown("escape")) {
        HandleBackKey();
    }
    // Nothing here stops the countdown at zero; it goes on into negative values until it is set
    // anew.
    m_adverts.m_currentAdsTime -= host().time().deltaTime;
    // The continue belongs to the run a death ended: once another is set up, it is gone.
    if (RunOn()) {
        Show(m_widgets.m_objectWatchVideo, false);
    }
    ActiveMode().Gamescene_Update();
    // In development builds these keys stand in for a tap. They call only ButtonDown, so no
    // release follows from here.
    if (engine::Host::developmentBuild() &&
        (input.GetKeyDown("mouse_right") || input.GetKeyDown("k") || input.GetKeyDown("l"))) {
        ButtonDown();
    }
}

// Closes one layer per press, front to back: the arcade panel, the mode list, a shop screen, and
// then either quits from home or goes home from play. The || stops at the first closer that
// returns true, so with the mode list open over a shop screen the first press closes the list and
// the second the shop screen.
void GameScene::HandleBackKey() {
    ZOrvoCade* arcade = ZOrvoCade::Instance();
    if (arcade && arcade->PanelEnabled()) {
        arcade->ButtonCallback(0);
    } else if (CloseModeSelectByBack() || CloseShopScreen()) {
        return;
    } else if (HomeShopScene::instance && HomeShopScene::instance->m_isInHome) {
        host().RequestQuit();
    } else {
        ShowHomeShop();
    }
}

// The first tap after a set-up also starts the run; later taps find m_isAtMenu false and go almost
// straight to the mode.
void GameScene::ButtonDown() {
    if (m_progress.m_isAtMenu) {
        // This has to be tested before the counters are shown further down, which would make it
        // true on every first tap.
        if (m_widgets.m_textBest && m_widgets.m_textBest->gameObject().activeInHierarchy()) {
            Show(m_widgets.m_objectEarned, false);
            Show(m_widgets.m_objectNoInternet, false);
        }
        Show(m_widgets.m_objectWatchVideo, false);
        // The hint of a continue has done its work once the player flies on.
        Show(m_widgets.m_objectTutorial, false);
        // Clearing the flag and entering SHOOT together make controllerInRun answer true. Both
        // happen before the mode gets the tap, so its handler already sees a run in flight.
        m_progress.m_isAtMenu = false;
        m_eState = GAME_STATE::SHOOT;
    }
    ShowTextObject(m_widgets.m_textBest, true);
    ShowTextObject(m_widgets.m_textScore, true);
    ShowTextObject(m_widgets.m_textScoreShadow, true);
    ActiveMode().Gamescene_ButtonDown();
    Show(m_widgets.m_objectNoInternet, false);
    Show(m_widgets.m_objectWatchVideo, false);
}

void GameScene::ButtonUp() {
    ActiveMode().Gamescene_ButtonUp();
}

// Returns play to the menu state with a freshly built level. The counters are filled before the
// mode's own set-up runs, and the state becomes IDLE only after it, so a mode must not expect IDLE
// while it builds.
void GameScene::SetupLevel() {
    ZObjectMgr::Instance()->ResetAll();
    if (m_widgets.m_objectMiss) {
        if (auto* rect = m_widgets.m_objectMiss->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(kMissAnchoredPosition);
        }
    }
    // Makes the next ButtonDown count as the first tap of a run.
    m_progress.m_isAtMenu = true;
    Show(m_widgets.m_objectRunResults, false);
    const int stored = GetBestScore();
    spdlog::info("Current Score 1 : {}", stored);
    // Level and score both start from the stored value. With 12 stored, a mode whose runs go on
    // past a score keeps 12 as its level while its score is put back to 0 below.
    m_progress.m_currentLevel = m_progress.m_currentScore = stored;
    ResetScore();
    // A run counts its points from zero; the stored value is the best run.
    if (!ActiveMode().ScoreEndsAttempt()) {
        m_progress.m_currentScore = 0;
    }
    WriteCounter();
    // With every agent unlocked there is no next price to fill towards, so the bar is shown full
    // in its full colour.
    if (EveryAgentUnlocked()) {
        SetBar(1.f, m_look.m_colorFullBarFull);
    }
    SetColor(m_widgets.m_textLevel, m_look.m_colorTextSuccess);
    SetColor(m_widgets.m_textScore, m_look.m_colorTextSuccess);
    SetText(m_widgets.m_textBest, ActiveMode().CounterLabel());
    PlaySound(m_sounds.m_audioButton);
    ActiveMode().Gamescene_Setuplevel(true);
    ZAnalytics::Instance()->SendLevelStart("mode" + std::to_string(m_modes.m_currentMode),
                                           m_progress.m_currentLevel, m_progress.m_currentAttempts);
    host().prefs().Save();
    m_eState = GAME_STATE::IDLE;
    // Written again once the mode is set up: a mode with levels names the level built.
    SetText(m_widgets.m_textBest, ActiveMode().CounterLabel());
    spdlog::info("Current Score : {}", m_progress.m_currentScore);
    if (m_widgets.m_objectPoleManager) {
        if (auto* poles = m_widgets.m_objectPoleManager->GetComponent<ZPolesManager>()) {
            poles->Reset();
        }
    }
    SetText(m_widgets.m_textTries2, std::to_string(m_progress.m_currentAttempts) + " TRIES");
    UpdateColor();
}

void GameScene::Retry() {
    SetupLevel();
}

// Readies the screen without building a level. m_isAtMenu is left alone, so after a set-up the
// next tap still starts the run.
void GameScene::Play() {
    m_eState = GAME_STATE::IDLE;
    SetColor(m_widgets.m_textScore, m_look.m_colorTextCorrect);
    PlaySound(m_sounds.m_audioButton);
    Show(m_widgets.m_objectEarned, false);
    Show(m_widgets.m_objectNoInternet, false);
}

// Modes that count their level by the run's score report that score, the others the stored level.
// The stored level is also the answer before a mode is chosen.
int GameScene::GetLevel() const {
    const bool countsScore = m_modes.m_scriptGamesceneInstance && ActiveMode().RunScoreIsLevel();
    return countsScore ? m_progress.m_currentScore : m_progress.m_currentLevel;
}

// The OK button stays pressable either way: unticked, it answers with the error sound.
void GameScene::PrivacyPolicyAccept() {
    // Holds the state before this tap, read from the sprite since no flag is kept. The choices
    // below therefore pick the opposite: a ticked box gets the unselected sprite and OK turns
    // blue, an unticked one gets the tick and OK turns white.
    const bool ticked =
        m_widgets.m_objectPrivacyPolicyAccept &&
        m_widgets.m_objectPrivacyPolicyAccept->sprite == m_look.m_spritePrivacyPolicyAccept;
    if (m_widgets.m_objectPrivacyPolicyAccept) {
        m_widgets.m_objectPrivacyPolicyAccept->sprite =
            ticked ? m_look.m_spritePrivacyPolicyNotSelected : m_look.m_spritePrivacyPolicyAccept;
    }
    if (m_widgets.m_objectPrivacyPolicyOK) {
        m_widgets.m_objectPrivacyPolicyOK->SetColor(ticked ? kPrivacyBlue : kWhite);
    }
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::PrivacyPolicyOK() {
    const bool ticked =
        m_widgets.m_objectPrivacyPolicyAccept &&
        m_widgets.m_objectPrivacyPolicyAccept->sprite == m_look.m_spritePrivacyPolicyAccept;
    // A missing box counts as unticked, so the notice cannot be accepted without it.
    if (!ticked) {
        PlaySound(m_sounds.m_audioError);
        ShakePrivacyBox();
        return;
    }
    Show(m_widgets.m_objectPrivacyPolicy, false);
    // Creating this key is what keeps the notice from opening at the next start, so it is saved at
    // once.
    host().prefs().SetInt(prefskeys::kPrivacyPolicy.name, 1);
    host().prefs().Save();
    PlaySound(m_sounds.m_audioConfirm);
    if (m_widgets.m_scriptAnimScaler) {
        m_widgets.m_scriptAnimScaler->Scale();
    }
}

void GameScene::ShakePrivacyBox() {
    if (!m_widgets.m_objectPrivacyPolicyAccept) {
        return;
    }
    engine::GameObject& box = m_widgets.m_objectPrivacyPolicyAccept->gameObject();
    engine::Tweens& tweens = host().tweens();
    // A shake under way runs on to its end, where the box is back in its place.
    if (tweens.IsTweening(box)) {
        return;
    }
    m_widgets.m_objectPrivacyPolicyAccept->SetColor(kPrivacyRefused);
    // The target is measured from the box's present position, which is why no second shake may
    // begin while one runs: it would start from a displaced x and leave the box there. The warning
    // colour lasts as long as the shake.
    tweens.MoveLocalX(box, box.transform().localPosition().x + kPrivacyShake, kPrivacyShakeSwing)
        .SetLoops(kPrivacyShakeSwings, engine::LoopType::PingPong)
        .SetOnComplete([this] { m_widgets.m_objectPrivacyPolicyAccept->SetColor(kWhite); });
}

void GameScene::PrivacyPolicyURL() {
    host().platform().OpenURL(m_look.m_privacyPolicyURL);
}

// The index is not checked here: SceneDataComplete has made sure of a record per mode, and
// m_currentMode has to stay inside the mode list. The result refers to the manager's own record,
// not to a copy.
const std::string& GameScene::ModeSaveName() const {
    return ZGameMgr::instance->m_listLeaderboard[m_modes.m_currentMode].saveName;
}

std::string GameScene::AttemptsKey() const {
    return prefskeys::kAttemptsByMode.Name(m_modes.m_currentMode);
}

// Reads the tries of the current mode, so m_currentMode has to be up to date before the call.
int GameScene::ReadAttempts(engine::Prefs& prefs) const {
    return prefskeys::ReadInt(prefs, AttemptsKey(),
                              prefskeys::kAttemptsByMode.Rule(m_modes.m_currentMode));
}

int GameScene::ReadSkinIndex(engine::Prefs& prefs) const {
    prefskeys::IntRule rule = prefskeys::kCurrentBird.rule;
    // The number of skins narrows the rule, for example to Below(5) with five skins. An empty list
    // is left out because a limit of 0 would allow no index at all.
    if (!m_shop.m_listShopBirds.empty()) {
        rule = rule.Below(int(m_shop.m_listShopBirds.size()));
    }
    return prefskeys::ReadInt(prefs, prefskeys::kCurrentBird.name, rule);
}

void GameScene::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}
