#include "control/GameScene.h"

#include "app/ZAudioMgr.h"
#include "app/ZCameraMgr.h"
#include "app/ZGameMgr.h"
#include "app/ZObjectMgr.h"
#include "arcade/ZOrvoCade.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/ZPolesManager.h"
#include "modes/KVGamesceneInstance.h"
#include "services/ConfiguredLink.h"
#include "services/ScreenshotCapture.h"
#include "services/ZAdsMgr.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"
#include "services/ZNativeShare.h"
#include "services/ZNotificationMgr.h"
#include "services/ZPlatformCenterMgr.h"
#include "shop/HomeShopScene.h"
#include "ui/ZAnimScaler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

GameScene* GameScene::instance = nullptr;

namespace {

// "LOL!" stands three times: it comes up three times as often as each other word.
constexpr std::array<const char*, 15> kFailureWords = {
    "WOOPS!", "ZERO!", "AGAIN!", "MAMA!", "PAPA!", "NOOO!", "OUCH!", "NOOB!",
    "DAB!",   "LOL!",  "LOL!",   "LOL!",  "BAM!",  "MISS!", "SHOOT!"};

constexpr int kSuccessCoins = 10;
constexpr int kFailureCoins = 1;
constexpr int kStartAds = 2;
constexpr float kStartAdsTime = 35.f;
constexpr float kAdsCooldown = 90.f;
constexpr int kAdsEvery = 10;
constexpr int kLargeGain = 6;
constexpr int kNoPriceLeft = 9999;
constexpr int kSkinKeys = 8;
constexpr int kBallKeys = 10;
const engine::Vec2 kMissAnchoredPosition{0.f, 232.39f};
const engine::Color kPrivacyBlue{0.f, 0.f, 1.f, 1.f};
const engine::Color kWhite{1.f};
constexpr const char* kRewardedPlacement = "rewardedVideo";

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void SetColor(engine::ui::Text* text, const engine::Color& color) {
    if (text) {
        text->SetColor(color);
    }
}

void Show(engine::GameObject* object, bool visible) {
    if (object) {
        object->SetActive(visible);
    }
}

void ShowTextObject(engine::ui::Text* text, bool visible) {
    if (text) {
        text->gameObject().SetActive(visible);
    }
}

void ShareThroughFollowUs() {
    if (ZFollowUsMgr* follow = ZFollowUsMgr::Instance()) {
        follow->Share();
    }
    ZAnalytics::Instance()->SendShareButton();
}

const std::string& GameHashtag() {
    static const std::string none;
    return ZGameMgr::instance ? ZGameMgr::instance->GAME_HASHTAG : none;
}

void SetIntIfMissing(engine::Prefs& prefs, const std::string& key, int value) {
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, value);
    }
}

}  // namespace

GameScene::~GameScene() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameScene::OnCreate() {
    instance = this;
    ZGameMgr::controllerInGame = [] { return instance && instance->m_isInGame; };
    host().time().targetFrameRate = 60;
    engine::Prefs& prefs = host().prefs();
    for (const char* key :
         {"Hit", "Mode", "currentBird", "currentPurchaseCount", "attempts", "achievement_onetries",
          "achievement_level", "achievement_level_count", "currentUnlockedBird"}) {
        SetIntIfMissing(prefs, key, 0);
    }
    for (int n = 0; n < kSkinKeys; ++n) {
        SetIntIfMissing(prefs, "birdbought" + std::to_string(n), n == 0 ? 1 : 0);
    }
    prefs.SetInt("birdbought0", 1);
    for (int n = 0; n < kBallKeys; ++n) {
        SetIntIfMissing(prefs, "ballbought" + std::to_string(n), n == 0 ? 1 : 0);
    }
    prefs.Save();
    ZAudioMgr::Instance()->SetEnabled(true);
    ZAdsMgr::Instance()->SetEnabled(true);
    ZPlatformCenterMgr::Instance()->SetEnabled(true);
    ZNotificationMgr::Instance()->SetEnabled(true);
}

bool GameScene::SceneDataComplete() const {
    if (m_listGamesceneInstance.empty() || !HomeShopScene::instance || !ZGameMgr::instance ||
        ZGameMgr::instance->m_listLeaderboard.size() < m_listGamesceneInstance.size()) {
        spdlog::error(
            "GameScene: the scene needs at least one mode, a leaderboard record per mode, the "
            "application manager and the home screen; the controller stays off");
        return false;
    }
    return true;
}

void GameScene::OnStart() {
    if (!SceneDataComplete()) {
        SetEnabled(false);
        return;
    }
    engine::Prefs& prefs = host().prefs();
    SetIntIfMissing(prefs, "Level", 1);
    ZAdsMgr::Instance()->ShowBanner(BANNER_TYPE::BOTTOM_BANNER);
    for (size_t n = 0; n < m_listModes.size(); ++n) {
        SetIntIfMissing(prefs, "Attempts" + std::to_string(n), 0);
    }
    host().time().targetFrameRate = 60;
    m_currentPurchaseCount = prefs.GetInt("currentPurchaseCount");
    m_currentHits = prefs.GetInt("Hit");
    WriteCoinText(HomeShopScene::instance->GetCurrentAgentPrice());
    m_currentBird = prefs.GetInt("currentBird");
    m_currentMode = 0;
    m_currentAttempts = prefs.GetInt("Attempts0");
    m_isInGame = false;
    m_currentAchievementLevel = prefs.GetInt("achievement_level");
    m_currentAchievementLevelCount = prefs.GetInt("achievement_level_count");
    SetBarScale(AgentRatio());
    Show(m_objectWatchVideo, false);
    SetIntIfMissing(prefs, ModeSaveName(), -1);
    ActivateMode(m_currentMode);
    m_eState = GAME_STATE::START;
    SetupLevel();
    SetupLevel();
    m_currentAds = kStartAds;
    ZAdsMgr::Instance()->RequestInterstitial();
    m_currentAdsTime = kStartAdsTime;
    if (!prefs.HasKey("PrivacyPolicy")) {
        Show(m_objectPrivacyPolicy, true);
        if (m_objectPrivacyPolicyOK) {
            m_objectPrivacyPolicyOK->SetColor(kPrivacyBlue);
        }
        m_isInGame = false;
    }
    ZPlatformCenterMgr::Instance()->Login();
}

nlohmann::ordered_json GameScene::ReportState() const {
    return {{"m_eState", static_cast<int>(m_eState)},
            {"m_currentMode", m_currentMode},
            {"m_currentLevel", m_currentLevel},
            {"m_currentScore", m_currentScore},
            {"m_currentAttempts", m_currentAttempts},
            {"m_currentHits", m_currentHits},
            {"m_isAtMenu", m_isAtMenu},
            {"m_isInGame", m_isInGame}};
}

void GameScene::ActivateMode(int mode) {
    m_scriptGamesceneInstance = m_listGamesceneInstance[mode];
    for (size_t i = 0; i < m_listGamesceneInstance.size(); ++i) {
        m_listGamesceneInstance[i]->gameObject().SetActive(int(i) == mode);
    }
}

void GameScene::Update() {
    if (ZGameMgr::instance && ZGameMgr::instance->isPause) {
        return;
    }
    engine::Input& input = host().input();
    if (input.GetKeyDown("escape")) {
        HandleBackKey();
    }
    m_currentAdsTime -= host().time().deltaTime;
    m_scriptGamesceneInstance->Gamescene_Update();
    if (engine::Host::developmentBuild() &&
        (input.GetKeyDown("mouse_right") || input.GetKeyDown("k") || input.GetKeyDown("l"))) {
        ButtonDown();
    }
}

void GameScene::HandleBackKey() {
    ZOrvoCade* arcade = ZOrvoCade::Instance();
    if (arcade && arcade->PanelEnabled()) {
        arcade->ButtonCallback(0);
    } else if (HomeShopScene::instance && HomeShopScene::instance->m_isInHome) {
        host().RequestQuit();
    } else {
        ShowHomeShop();
    }
}

void GameScene::ButtonDown() {
    if (m_isAtMenu) {
        if (m_textBest && m_textBest->gameObject().activeInHierarchy()) {
            Show(m_objectEarned, false);
            Show(m_objectNoInternet, false);
        }
        Show(m_objectWatchVideo, false);
        m_isAtMenu = false;
        m_eState = GAME_STATE::SHOOT;
    }
    ShowTextObject(m_textBest, true);
    ShowTextObject(m_textScore, true);
    ShowTextObject(m_textScoreShadow, true);
    m_scriptGamesceneInstance->Gamescene_ButtonDown();
    Show(m_objectNoInternet, false);
    Show(m_objectWatchVideo, false);
}

void GameScene::ButtonUp() {
    m_scriptGamesceneInstance->Gamescene_ButtonUp();
}

void GameScene::SetupLevel() {
    ZObjectMgr::Instance()->ResetAll();
    if (m_objectMiss) {
        if (auto* rect = m_objectMiss->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(kMissAnchoredPosition);
        }
    }
    m_isAtMenu = true;
    const int stored = GetBestScore();
    spdlog::info("Current Score 1 : {}", stored);
    m_currentLevel = m_currentScore = stored;
    ResetScore();
    WriteCounter();
    if (EveryAgentUnlocked()) {
        SetBar(1.f, m_colorFullBarFull);
    }
    SetColor(m_textLevel, m_colorTextSuccess);
    SetColor(m_textScore, m_colorTextSuccess);
    SetText(m_textBest, "JUMPS");
    PlaySound(m_audioButton);
    m_scriptGamesceneInstance->Gamescene_Setuplevel(true);
    ZAnalytics::Instance()->SendLevelStart("mode" + std::to_string(m_currentMode), m_currentLevel,
                                           m_currentAttempts);
    host().prefs().Save();
    m_eState = GAME_STATE::IDLE;
    SetText(m_textBest, "JUMPS");
    spdlog::info("Current Score : {}", m_currentScore);
    if (m_objectPoleManager) {
        if (auto* poles = m_objectPoleManager->GetComponent<ZPolesManager>()) {
            poles->Reset();
        }
    }
    SetText(m_textTries2, std::to_string(m_currentAttempts) + " TRIES");
    UpdateColor();
}

void GameScene::Play() {
    m_eState = GAME_STATE::IDLE;
    SetColor(m_textScore, m_colorTextCorrect);
    PlaySound(m_audioButton);
    Show(m_objectEarned, false);
    Show(m_objectNoInternet, false);
}

int GameScene::GetLevel() const {
    const bool countsScore = m_currentMode == 2 || m_currentMode == 12 || m_currentMode == 14;
    return countsScore ? m_currentScore : m_currentLevel;
}

void GameScene::PrivacyPolicyAccept() {
    auto* okButton = m_objectPrivacyPolicyOK
                         ? m_objectPrivacyPolicyOK->gameObject().GetComponent<engine::ui::Button>()
                         : nullptr;
    const bool ticked = m_objectPrivacyPolicyAccept &&
                        m_objectPrivacyPolicyAccept->sprite == m_spritePrivacyPolicyAccept;
    if (m_objectPrivacyPolicyAccept) {
        m_objectPrivacyPolicyAccept->sprite =
            ticked ? m_spritePrivacyPolicyNotSelected : m_spritePrivacyPolicyAccept;
    }
    if (okButton) {
        okButton->interactable = !ticked;
    }
    if (m_objectPrivacyPolicyOK) {
        m_objectPrivacyPolicyOK->SetColor(ticked ? kPrivacyBlue : kWhite);
    }
    PlaySound(m_audioButton);
}

void GameScene::PrivacyPolicyOK() {
    const bool ticked = m_objectPrivacyPolicyAccept &&
                        m_objectPrivacyPolicyAccept->sprite == m_spritePrivacyPolicyAccept;
    if (!ticked) {
        PlaySound(m_audioError);
        return;
    }
    Show(m_objectPrivacyPolicy, false);
    host().prefs().SetInt("PrivacyPolicy", 1);
    host().prefs().Save();
    PlaySound(m_audioConfirm);
    if (m_scriptAnimScaler) {
        m_scriptAnimScaler->Scale();
    }
}

void GameScene::PrivacyPolicyURL() {
    host().platform().OpenURL(m_privacyPolicyURL);
}

void GameScene::Score(int score) {
    if (m_eState == GAME_STATE::RESULTS) {
        return;
    }
    m_scriptGamesceneInstance->Gamescene_Score();
    spdlog::info("Current Score : {}", m_currentScore);
    m_currentScore += score;
    WriteCounter();
    m_currentLevel = m_currentScore;
    AddCoins(kSuccessCoins, false);
    WriteCounter();
    if (!m_scriptGamesceneInstance->ScoreEndsAttempt()) {
        trySetHighScore();
        return;
    }
    m_scriptGamesceneInstance->Gamescene_Die();
    trySetHighScore();
    if (m_objectPoleManager) {
        if (auto* poles = m_objectPoleManager->GetComponent<ZPolesManager>()) {
            poles->Reset();
        }
    }
    PlaySound(m_audioScore);
    m_previousAttempts = float(m_currentAttempts);
    m_currentAttempts = 0;
    host().prefs().SetInt(AttemptsKey(), 0);
    SetText(m_textTries2, "0 TRIES");
    if (ZCameraMgr::instance) {
        if (auto* camera = ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>()) {
            camera->backgroundColor = m_colorScore;
        }
    }
    engine::Tweens& tweens = host().tweens();
    tweens.DelayedCall(
        0.1f, [this] { UpdateColor(); }, &gameObject());
    if (m_currentScore > 0) {
        tweens.DelayedCall(
            1.3f, [this] { ShowShareResults(); }, &gameObject());
    }
}

void GameScene::trySetHighScore() {
    engine::Prefs& prefs = host().prefs();
    if (prefs.GetInt(ModeSaveName()) >= m_currentScore) {
        return;
    }
    spdlog::warn("New High Score!");
    prefs.SetInt(ModeSaveName(), m_currentScore);
    prefs.Save();
    m_currentLevel = m_currentScore;
    ZPlatformCenterMgr::Instance()->PostScore(
        prefs.GetInt(ModeSaveName()),
        ZGameMgr::instance->m_listLeaderboard[m_currentMode].leaderboardAndroid);
}

int GameScene::GetBestScore() const {
    return host().prefs().GetInt(ModeSaveName());
}

void GameScene::ResetScore() {
    SetText(m_textLevel, "Level");
    m_currentScore = m_currentLevel;
    SetText(m_textScore, std::to_string(GetBestScore()));
}

void GameScene::Die() {
    if (m_eState == GAME_STATE::RESULTS) {
        return;
    }
    SetColor(m_textScore, m_colorTextMiss);
    Show(m_objectMiss, true);
    Show(m_objectWatchVideo, false);
    const std::string modeName = "mode" + std::to_string(m_currentMode);
    ZAnalytics::Instance()->SendLevelFail(modeName, m_currentLevel, m_currentScore);
    SetText(m_textMiss, kFailureWords[host().random().RangeInt(0, int(kFailureWords.size()))]);
    PulseMessage(0.1f);
    if (!m_listMessageColors.empty()) {
        SetColor(m_textMiss, m_listMessageColors[0]);
    }
    m_scriptGamesceneInstance->Gamescene_Die();
    if (ZCameraMgr::instance) {
        ZCameraMgr::instance->DoShake();
    }
    ZAudioMgr::Instance()->PlaySFX(m_audioDie, host().random().RangeFloat(0.8f, 1.2f));
    host().prefs().SetInt("Hit", m_currentHits);
    trySetHighScore();
    ZAnalytics::Instance()->SendEarnCoinsEvent(modeName, float(m_currentLevel - m_currentScore));
    m_currentAds += 1;
    m_currentAttempts += 1;
    host().prefs().SetInt(AttemptsKey(), m_currentAttempts);
    SetText(m_textTries2, std::to_string(m_currentAttempts) + " TRIES");
    AddCoins(kFailureCoins, false);
    m_isInGame = true;
    ShowResultsScreen();
    host().tweens().DelayedCall(
        0.5f, [this] { Show(m_objectMiss, false); }, &gameObject());
}

void GameScene::ShowResultsScreen() {
    if (m_currentLevel < 0) {
        return;
    }
    ZAdsMgr* ads = ZAdsMgr::Instance();
    if (m_currentAds > kAdsEvery && m_currentAdsTime <= 0.f && ads->IsInterstitialAvailable()) {
        m_currentAds = 0;
        ads->ShowInsterstitial();
        m_currentAdsTime = kAdsCooldown;
        return;
    }
    // Reward offers join when the rewards manager is part of the game; until then there is
    // never a reward notice to show.
}

void GameScene::ContinueLevel() {
    ZObjectMgr::Instance()->ResetAll();
    if (!m_listButtons.empty()) {
        Show(m_listButtons[0], true);
    }
    SetText(m_textLevel, "Continue");
    SetText(m_textScore, std::to_string(m_currentScore));
    SetColor(m_textLevel, m_colorTextSuccess);
    SetColor(m_textScore, m_colorTextSuccess);
    Show(m_objectMiss, false);
    Show(m_objectSuccess, false);
    ShowTextObject(m_textHit, true);
    Show(m_objectTarget, false);
    Show(m_objectTutorial, true);
    PlaySound(m_audioButton);
    ZAnalytics::Instance()->SendSkipComplete();
    m_eState = GAME_STATE::START;
}

void GameScene::ShowShareResults() {
    m_isInGame = false;
    Show(m_objectShareResults, true);
    Show(m_objectShareResultsNextLevel, false);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = true;
    }
    Show(m_objectSuccessParticles, true);
    PlaySound(m_audioReward);
    host().tweens().DelayedCall(
        1.f, [this] { ShowNextLevelButton(); }, &gameObject());
    SetText(m_textResultsScore, std::to_string(m_currentScore) + " JUMPS");
    SetText(m_textResultsDesc,
            "ONLY " + std::to_string(static_cast<int>(m_previousAttempts)) + " TRIES!");
}

void GameScene::ShowNextLevelButton() {
    Show(m_objectShareResultsNextLevel, true);
    PlaySound(m_audioSuccess);
}

void GameScene::PlayfromResults() {
    m_isInGame = true;
    Show(m_objectShareResults, false);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = false;
    }
    Show(m_objectSuccessParticles, false);
    PlaySound(m_audioButton);
}

void GameScene::ShowMessage(const std::string& messageData, int type) {
    ShowTextObject(m_textMiss, true);
    SetText(m_textMiss, messageData);
    PulseMessage(0.2f);
    if (type >= 0 && type < int(m_listMessageColors.size())) {
        SetColor(m_textMiss, m_listMessageColors[type]);
    }
    host().tweens().DelayedCall(
        1.5f, [this] { ShowTextObject(m_textMiss, false); }, &gameObject());
    if (type == 2) {
        PlaySound(m_audioReward);
    }
}

void GameScene::LevelMode_ShowSuccess() {
    Show(m_objectMiss, true);
    SetText(m_textMiss, "Success!");
    PulseMessage(0.2f);
    if (m_listMessageColors.size() > 2) {
        SetColor(m_textMiss, m_listMessageColors[2]);
    }
    PlaySound(m_audioLevelFinished);
}

void GameScene::PulseMessage(float seconds) {
    if (!m_textMiss) {
        return;
    }
    engine::GameObject& word = m_textMiss->gameObject();
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(word);
    const engine::Vec3 start(0.5f, 0.5f, 1.f);
    word.transform().SetLocalScale(start);
    tweens.Scale(word, start + engine::Vec3(0.2f), seconds)
        .SetLoops(2, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutCubic);
}

// Coins ----------------------------------------------------------------------------------

void GameScene::AddCoins(int index, bool /*playSound*/) {
    m_currentHits += index;
    host().prefs().SetInt("Hit", m_currentHits);
    const int agentPrice = HomeShopScene::instance->GetCurrentAgentPrice();
    WriteCoinText(agentPrice);
    PlaySound(m_audioCoin);
    const std::string popup = index > 0 ? "+" + std::to_string(index) : std::string();
    for (engine::TextMesh* text : {m_textMeshCoin, m_textMeshCoinShadow}) {
        if (text) {
            text->SetText(popup);
        }
    }
    if (EveryAgentUnlocked()) {
        SetBar(1.f, m_colorFullBarFull);
        return;
    }
    engine::Tweens& tweens = host().tweens();
    if (index < kLargeGain) {
        SetBar(AgentRatio(), m_colorFullBarGain);
        tweens.DelayedCall(
            0.2f, [this] { SettleBar(); }, &gameObject());
        return;
    }
    PlaySound(m_audioAddCoinGain);
    SetBarColor(m_colorFullBarGain);
    if (m_objectFullBar) {
        tweens.Scale(*m_objectFullBar, engine::Vec3(AgentRatio(), 1.f, 1.f), 0.6f)
            .SetEase(engine::Ease::InCubic)
            .SetOnComplete([this] {
                PlaySound(m_audioAddCoinFull);
                SettleBar();
            });
    }
}

void GameScene::SettleBar() {
    SetBarColor(m_currentHits < GetCurrentShopPrice() ? m_colorFullBarYellow : m_colorFullBarFull);
    if (m_currentHits < HomeShopScene::instance->GetCurrentAgentPrice() || m_isUnlocking) {
        return;
    }
    if (m_rendererTutorial) {
        m_rendererTutorial->sprite = m_spriteNewAvailable;
        engine::GameObject& notice = m_rendererTutorial->gameObject();
        notice.SetActive(true);
        host()
            .tweens()
            .Scale(notice, engine::Vec3(0.45f), 0.2f)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    m_isUnlocking = true;
    PlaySound(m_audioButton);
    host().tweens().DelayedCall(
        3.5f, [this] { ShowShopFromAuto(); }, &gameObject());
}

void GameScene::SpendCoins(int index) {
    m_currentHits -= index;
    host().prefs().SetInt("Hit", m_currentHits);
    m_currentPurchaseCount += 1;
    WriteCoinText(GetCurrentShopPrice());
    PlaySound(m_audioCoin);
    for (engine::TextMesh* text : {m_textMeshCoin, m_textMeshCoinShadow}) {
        if (text) {
            text->SetText("+" + std::to_string(index));
        }
    }
    SetBar(std::min(1.f, float(m_currentHits) / float(GetCurrentShopPrice())), m_colorCOinYellow);
}

void GameScene::SubtractCoins(int count) {
    m_currentHits -= count;
    host().prefs().SetInt("Hit", m_currentHits);
    const int unlocked = HomeShopScene::instance->GetCurrentAgentUnlocked();
    if (unlocked < int(m_listAgents.size()) - 1) {
        SetBar(AgentRatio(), m_colorFullBarGain);
    } else {
        SetBar(1.f, m_colorFullBarFull);
    }
    WriteCoinText(HomeShopScene::instance->GetCurrentAgentPrice());
}

void GameScene::ResetCoins() {
    SetBarScale(std::min(1.f, float(m_currentHits) / float(GetCurrentShopPrice())));
}

void GameScene::ClaimAchievement() {
    engine::Prefs& prefs = host().prefs();
    const int level = prefs.GetInt("achievement_level") + 1;
    prefs.SetInt("achievement_level", level);
    prefs.SetInt("achievement_level_count", 0);
    prefs.Save();
    m_currentAchievementLevel = level;
    m_currentAchievementLevelCount = 0;
    if (level >= int(m_listAchievementTuning.size())) {
        spdlog::error("GameScene: no achievement tuning for level {}", level);
        return;
    }
    AddCoins(static_cast<int>(std::floor(m_listAchievementTuning[level].z)), false);
}

int GameScene::GetCurrentShopPrice() const {
    if (m_currentPurchaseCount < 0 || m_currentPurchaseCount >= int(m_listPrices.size())) {
        return kNoPriceLeft;
    }
    return m_listPrices[m_currentPurchaseCount];
}

// Screens ----------------------------------------------------------------------------------

void GameScene::ShowHomeShop() {
    m_isInGame = false;
    Show(m_objectHomeShop, true);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = true;
    }
    PlaySound(m_audioButton);
}

void GameScene::PlayFromHomeShop() {
    Show(m_objectHomeShop, false);
}

void GameScene::ShowShopFromAuto() {
    if (m_rendererTutorial) {
        m_rendererTutorial->gameObject().SetActive(false);
    }
    HomeShopScene* home = HomeShopScene::instance;
    home->m_currentCharIndex = home->GetCurrentAgentUnlocked();
    home->UpdateChar();
    ShowHomeShop();
}

void GameScene::Resume() {
    ZGameMgr::instance->Resume();
    PlaySound(m_audioButton);
}

void GameScene::UpdateColor() {
    if (m_listColorBG.empty() || !ZCameraMgr::instance) {
        return;
    }
    const int entry = m_currentLevel > 0 ? m_currentLevel % int(m_listColorBG.size()) : 0;
    if (auto* camera = ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>()) {
        camera->backgroundColor = m_listColorBG[entry];
    }
}

// Services ---------------------------------------------------------------------------------

void GameScene::ShowRewardedVideo() {
    auto onResult = [this](engine::ShowResult result) { AdCallbackhanler(result); };
    if (engine::AdNetwork* network = host().system<engine::AdNetwork>()) {
        network->ShowRewarded(kRewardedPlacement, onResult);
    } else {
        onResult(engine::ShowResult::Failed);
    }
    Show(m_objectWatchVideo, false);
    PlaySound(m_audioButton);
}

void GameScene::AdCallbackhanler(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        ContinueLevel();
        return;
    }
    host().tweens().DelayedCall(
        1.f, [this] { SetupLevel(); }, &gameObject());
}

void GameScene::OpenLeaderboard() {
    ZPlatformCenterMgr::Instance()->ShowLeaderboardUI(
        ZGameMgr::instance->m_listLeaderboard[m_currentMode].leaderboardAndroid);
    PlaySound(m_audioButton);
}

void GameScene::OpenAchievements() {
    ZPlatformCenterMgr::Instance()->OpenAchievements();
}

// Sharing and link-outs -------------------------------------------------------------------

void GameScene::SharePhoto() {
    engine::platform::Platform& platform = host().platform();
    if (platform.storageWritePermitted()) {
        ShareThroughFollowUs();
        return;
    }
    // The picture lives in the app's own folder, so a refusal does not stop the share.
    platform.RequestStorageWritePermission([](bool /*granted*/) { ShareThroughFollowUs(); });
}

void GameScene::ShareScreenshotWithText(const std::string& text) {
    m_screenshotCheck.Stop();
    m_screenshotText = text;
    m_screenshotPath = ScreenshotCapture::Capture(host(), kScreenshotName);
    m_screenshotCheck = host().routines().Start(
        *this, ScreenshotCapture::WriteCheck(host().platform(), m_screenshotPath,
                                             [this] { ShareScreenshotRoutine(); }));
}

void GameScene::ShareScreenshotRoutine() {
    ZNativeShare::Share(m_screenshotText, m_screenshotPath, "", GameHashtag(), "image/png", true,
                        ZNativeShare::kChooserTitle);
}

void GameScene::RateUs() {
    ConfiguredLink::Open(&ZGameMgr::RATEUS_URL_ANDROID, "GameScene");
    ZAnalytics::Instance()->SendRateUsButton();
}

void GameScene::LikeUs() {
    ConfiguredLink::Open(&ZGameMgr::LIKEUS_URL_ANDROID, "GameScene");
    PlaySound(m_audioButton);
}

void GameScene::FollowUs() {
    ConfiguredLink::Open(&ZGameMgr::FOLLOWUS_URL_ANDROID, "GameScene");
    PlaySound(m_audioButton);
}

void GameScene::MoreGames() {
    ConfiguredLink::Open(&ZGameMgr::MOREGAMES_URL_ANDROID, "GameScene");
    PlaySound(m_audioButton);
    ZAnalytics::Instance()->SendMoreGamesButton();
}

void GameScene::GameButtonCallback(int _getIndex) {
    if (_getIndex == 0) {
        ZOrvoCade::Instance()->Initialize();
    }
}

// Helpers ----------------------------------------------------------------------------------

const std::string& GameScene::ModeSaveName() const {
    return ZGameMgr::instance->m_listLeaderboard[m_currentMode].saveName;
}

std::string GameScene::AttemptsKey() const {
    return "Attempts" + std::to_string(m_currentMode);
}

void GameScene::WriteCounter() {
    const std::string counter = std::to_string(m_currentScore);
    SetText(m_textScore, counter);
    SetText(m_textScoreShadow, counter);
}

void GameScene::WriteCoinText(int price) {
    SetText(m_textHit,
            std::to_string(m_currentHits) + "/" + std::to_string(price) + m_stringSuffix);
}

void GameScene::SetBar(float ratio, const engine::Color& color) {
    SetBarScale(ratio);
    SetBarColor(color);
}

void GameScene::SetBarScale(float ratio) {
    if (m_objectFullBar) {
        m_objectFullBar->transform().SetLocalScale({ratio, 1.f, 1.f});
    }
}

void GameScene::SetBarColor(const engine::Color& color) {
    if (m_objectFullBar) {
        if (auto* image = m_objectFullBar->GetComponent<engine::ui::Image>()) {
            image->SetColor(color);
        }
    }
}

float GameScene::AgentRatio() const {
    return std::min(1.f,
                    float(m_currentHits) / float(HomeShopScene::instance->GetCurrentAgentPrice()));
}

bool GameScene::EveryAgentUnlocked() const {
    return HomeShopScene::instance->GetCurrentAgentUnlocked() >= int(m_listAgents.size());
}

void GameScene::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}
