/*
 * Carries an attempt from its points to its end and on to the results, a continue or the next try.
 * Where ScoreEndsAttempt() holds, one score finishes the attempt and leads to the share screen; in
 * the other modes scores add up until Die puts the state to RESULTS. That state is the latch which
 * keeps later scores and deaths from counting, and ContinueLevel releases it. The delayed calls
 * act on whatever the shared progress and state are when they fire, not on the values at the time
 * they were queued.
 */
#include "control/GameScene.h"

#include "app/PrefsKeys.h"
#include "app/ZAudioMgr.h"
#include "app/ZCameraMgr.h"
#include "app/ZGameMgr.h"
#include "app/ZObjectMgr.h"
#include "app/ZSettingsMgr.h"
#include "control/GameSceneSupport.h"
#include "control/KVGamesceneInstance.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "flight/ZPolesManager.h"
#include "services/ZAdsMgr.h"
#include "services/ZAnalytics.h"
#include "services/ZPlatformCenterMgr.h"
#include "shop/HomeShopScene.h"
#include "shop/ZRewardsMgr.h"

#include <spdlog/spdlog.h>

// Outcomes of an attempt: scoring, death, continue, results and messages.

using namespace gamescene;

// Adds to the counter first and then splits by mode. A run goes on and at most updates its best;
// otherwise the rest of the method closes the attempt, clears the tries and queues the share
// screen.
void GameScene::Score(int score) {
    if (m_eState == GAME_STATE::RESULTS) {
        return;
    }
    ActiveMode().Gamescene_Score();
    spdlog::info("Current Score : {}", m_progress.m_currentScore);
    m_progress.m_currentScore = prefskeys::SaturatingAdd(m_progress.m_currentScore, score);
    WriteCounter();
    // The level follows the score, and ResetScore later copies it back the other way, so the two
    // must agree here.
    m_progress.m_currentLevel = m_progress.m_currentScore;
    AddCoins(kSuccessCoins, false);
    WriteCounter();
    if (!ActiveMode().ScoreEndsAttempt()) {
        if (ActiveMode().RunIsBest()) {
            trySetHighScore();
        }
        return;
    }
    ActiveMode().Gamescene_Die();
    trySetHighScore();
    if (m_widgets.m_objectPoleManager) {
        if (auto* poles = m_widgets.m_objectPoleManager->GetComponent<ZPolesManager>()) {
            poles->Reset();
        }
    }
    PlaySound(m_sounds.m_audioScore);
    // The tries are kept before they are cleared because ShowShareResults prints them 1.3 seconds
    // later: three deaths before this score read "ONLY 3 TRIES!".
    m_progress.m_previousAttempts = float(m_progress.m_currentAttempts);
    m_progress.m_currentAttempts = 0;
    host().prefs().SetInt(AttemptsKey(), 0);
    SetText(m_widgets.m_textTries2, "0 TRIES");
    if (ZCameraMgr::instance) {
        if (auto* camera = ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>()) {
            camera->backgroundColor = m_look.m_colorScore;
        }
    }
    engine::Tweens& tweens = host().tweens();
    // The score colour set above is a short flash; UpdateColor puts the level's background back
    // after a tenth of a second.
    tweens.DelayedCall(
        0.1f, [this] { UpdateColor(); }, &gameObject());
    if (m_progress.m_currentScore > 0) {
        tweens.DelayedCall(
            1.3f, [this] { ShowShareResults(); }, &gameObject());
    }
}

// A tie is no new best: with 12 saved, a score of 12 returns and 13 is stored. The save comes
// before PostScore because GetBestScore reads the preferences back, so the leaderboard receives
// the new value. The leaderboard list needs an entry for the current mode's index.
void GameScene::trySetHighScore() {
    if (GetBestScore() >= m_progress.m_currentScore) {
        return;
    }
    spdlog::warn("New High Score!");
    engine::Prefs& prefs = host().prefs();
    prefs.SetInt(ModeSaveName(), m_progress.m_currentScore);
    prefs.Save();
    m_progress.m_currentLevel = m_progress.m_currentScore;
    ZPlatformCenterMgr::Instance()->PostScore(
        GetBestScore(),
        ZGameMgr::instance->m_listLeaderboard[m_modes.m_currentMode].leaderboardAndroid);
}

int GameScene::GetBestScore() const {
    return prefskeys::ReadInt(host().prefs(), ModeSaveName(),
                              prefskeys::ModeLevelRule(m_modes.m_currentMode));
}

// Starts the counter from the level reached, yet the score text shows the saved best of the mode.
// Callers that want the mode's caption instead of "Level" have to write it afterwards, as
// SwitchMode does.
void GameScene::ResetScore() {
    SetText(m_widgets.m_textLevel, "Level");
    m_progress.m_currentScore = m_progress.m_currentLevel;
    SetText(m_widgets.m_textScore, std::to_string(GetBestScore()));
}

// Serves both kinds of mode: the miss message, the tries and the coins are common, and only a mode
// whose scores do not end the attempt goes on to the RESULTS state. The check at the top makes a
// second contact in the same fall count nothing.
void GameScene::Die() {
    if (m_eState == GAME_STATE::RESULTS) {
        return;
    }
    SetColor(m_widgets.m_textScore, m_look.m_colorTextMiss);
    Show(m_widgets.m_objectMiss, true);
    Show(m_widgets.m_objectWatchVideo, false);
    const std::string modeName = "mode" + std::to_string(m_modes.m_currentMode);
    ZAnalytics::Instance()->SendLevelFail(modeName, m_progress.m_currentLevel,
                                          m_progress.m_currentScore);
    SetText(m_widgets.m_textMiss,
            kFailureWords[host().random().RangeInt(0, int(kFailureWords.size()))]);
    PulseMessage(0.1f);
    if (!m_look.m_listMessageColors.empty()) {
        SetColor(m_widgets.m_textMiss, m_look.m_listMessageColors[0]);
    }
    ActiveMode().Gamescene_Die();
    if (ZCameraMgr::instance) {
        ZCameraMgr::instance->DoShake();
    }
    ZAudioMgr::Instance()->PlaySFX(m_sounds.m_audioDie, host().random().RangeFloat(0.8f, 1.2f));
    if (ActiveMode().RunIsBest()) {
        trySetHighScore();
    }
    // Both numbers become float before the subtraction, so their difference cannot overflow an
    // int.
    ZAnalytics::Instance()->SendEarnCoinsEvent(
        modeName, float(m_progress.m_currentLevel) - float(m_progress.m_currentScore));
    // The advert count has to rise before ShowResultsScreen below, which compares it with its
    // limit.
    m_adverts.m_currentAds = prefskeys::SaturatingAdd(m_adverts.m_currentAds, 1);
    m_progress.m_currentAttempts = prefskeys::SaturatingAdd(m_progress.m_currentAttempts, 1);
    host().prefs().SetInt(AttemptsKey(), m_progress.m_currentAttempts);
    SetText(m_widgets.m_textTries2, std::to_string(m_progress.m_currentAttempts) + " TRIES");
    AddCoins(kFailureCoins, false);
    // Set before ShowResultsScreen, which may turn it off again when a reward appears; the other
    // order would undo that.
    m_isInGame = true;
    ShowResultsScreen();
    HideMessageLater(kFailureWordSeconds);
    // A death ends a run for good: further contacts of the falling character count nothing
    // until the next set-up.
    if (!ActiveMode().ScoreEndsAttempt()) {
        m_eState = GAME_STATE::RESULTS;
        host().tweens().DelayedCall(
            kRunResultsDelay, [this] { ShowRunResults(); }, &gameObject());
    }
}

// Called after a delay, so the state is checked again: a run continued in the meantime is no
// longer in RESULTS and must not be covered by its old results.
void GameScene::ShowRunResults() {
    if (m_eState != GAME_STATE::RESULTS) {
        return;
    }
    SetText(m_widgets.m_textRunScore, std::to_string(m_progress.m_currentScore));
    SetText(m_widgets.m_textRunBest, "BEST " + std::to_string(GetBestScore()));
    Show(m_widgets.m_objectRunResults, true);
}

int GameScene::LevelMode_GetPipesLeft() const {
    return m_modes.m_scriptLevelMode ? m_modes.m_scriptLevelMode->PipesLeft() : 0;
}

// True only while a mode is set whose scores add up and whose run has not ended. The pointer is
// tested first because ActiveMode() needs a mode.
bool GameScene::RunOn() const {
    return m_modes.m_scriptGamesceneInstance && !ActiveMode().ScoreEndsAttempt() &&
           m_eState != GAME_STATE::RESULTS;
}

// Picks what follows a death, in order of rank. An interstitial takes the whole turn, so no
// reward, skin offer or continue is shown with it; otherwise a due reward comes before the skin
// offer, and the continue offer follows in either case.
void GameScene::ShowResultsScreen() {
    if (m_progress.m_currentLevel < 0) {
        return;
    }
    ZAdsMgr* ads = ZAdsMgr::Instance();
    // The count must exceed kAdsEvery, not just reach it, and the cooldown must have run down. If
    // no advert is available the count stays, so the next death tries again.
    if (m_adverts.m_currentAds > kAdsEvery && m_adverts.m_currentAdsTime <= 0.f &&
        ads->IsInterstitialAvailable()) {
        m_adverts.m_currentAds = 0;
        ads->ShowInsterstitial();
        m_adverts.m_currentAdsTime = kAdsCooldown;
        return;
    }
    ZRewardsMgr* rewards = ZRewardsMgr::instance;
    if (rewards && rewards->WillShowRewardSuccess()) {
        rewards->ShowRewardSuccess();
        PlaySound(m_sounds.m_audioReward);
        m_isInGame = false;
    } else if (rewards && CanAffordShopPrice()) {
        // Enough coins for a skin: the rewards' random skin offer, when its countdown is due.
        rewards->ShowShopButton(false);
    }
    OfferContinue();
}

// Reached from a rewarded video watched to its end. ContinueRun decides between the two cases:
// when it returns true the poles are left in place, otherwise all objects are reset. The score is
// shown again as it stood and is not cleared.
void GameScene::ContinueLevel() {
    // A run a death ended goes on among its poles; an attempt starts over.
    const bool resumed = ActiveMode().ContinueRun();
    if (!resumed) {
        ZObjectMgr::Instance()->ResetAll();
    }
    Show(m_widgets.m_objectRunResults, false);
    if (!m_widgets.m_listButtons.empty()) {
        Show(m_widgets.m_listButtons[0], true);
    }
    SetText(m_widgets.m_textLevel, "Continue");
    SetText(m_widgets.m_textScore, std::to_string(m_progress.m_currentScore));
    SetColor(m_widgets.m_textLevel, m_look.m_colorTextSuccess);
    SetColor(m_widgets.m_textScore, m_look.m_colorTextSuccess);
    Show(m_widgets.m_objectMiss, false);
    Show(m_widgets.m_objectSuccess, false);
    ShowTextObject(m_widgets.m_textHit, true);
    Show(m_widgets.m_objectTarget, false);
    Show(m_widgets.m_objectTutorial, true);
    PlaySound(m_sounds.m_audioButton);
    ZAnalytics::Instance()->SendSkipComplete();
    // Leaving RESULTS lets Score and Die count again, and makes a ShowRunResults still waiting do
    // nothing.
    m_eState = GAME_STATE::START;
    // The next tap takes the run up as the first tap of a run does.
    if (resumed) {
        m_progress.m_isAtMenu = true;
    }
}

void GameScene::ShowShareResults() {
    m_isInGame = false;
    Show(m_widgets.m_objectShareResults, true);
    Show(m_widgets.m_objectShareResultsNextLevel, false);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = true;
    }
    Show(m_widgets.m_objectSuccessParticles, true);
    PlaySound(m_sounds.m_audioReward);
    // The next-level button stays hidden for the first second of the share screen.
    host().tweens().DelayedCall(
        1.f, [this] { ShowNextLevelButton(); }, &gameObject());
    SetText(m_widgets.m_textResultsScore, std::to_string(m_progress.m_currentScore) + " JUMPS");
    // The tries are held as a float, and without the cast to_string would print "3.000000".
    SetText(m_widgets.m_textResultsDesc,
            "ONLY " + std::to_string(static_cast<int>(m_progress.m_previousAttempts)) + " TRIES!");
}

void GameScene::ShowNextLevelButton() {
    Show(m_widgets.m_objectShareResultsNextLevel, true);
    PlaySound(m_sounds.m_audioSuccess);
}

// Takes back what ShowShareResults set: the in-game flag, the home flag, the screen and the
// particles.
void GameScene::PlayfromResults() {
    m_isInGame = true;
    Show(m_widgets.m_objectShareResults, false);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = false;
    }
    Show(m_widgets.m_objectSuccessParticles, false);
    PlaySound(m_sounds.m_audioButton);
}

// The message shows in the failure word's holder, which is hidden between messages.
void GameScene::ShowMessage(const std::string& messageData, int type) {
    Show(m_widgets.m_objectMiss, true);
    ShowTextObject(m_widgets.m_textMiss, true);
    SetText(m_widgets.m_textMiss, messageData);
    PulseMessage(0.2f);
    // A type outside the colour list keeps the colour of the message before it; the text is still
    // shown.
    if (type >= 0 && type < int(m_look.m_listMessageColors.size())) {
        SetColor(m_widgets.m_textMiss, m_look.m_listMessageColors[type]);
    }
    HideMessageLater(kMessageSeconds);
    if (type == 2) {
        PlaySound(m_sounds.m_audioReward);
    }
}

// Starts no hide timer of its own, unlike ShowMessage, so the word stays until something else
// hides the holder.
void GameScene::LevelMode_ShowSuccess() {
    Show(m_widgets.m_objectMiss, true);
    SetText(m_widgets.m_textMiss, "Success!");
    PulseMessage(0.2f);
    if (m_look.m_listMessageColors.size() > 2) {
        SetColor(m_widgets.m_textMiss, m_look.m_listMessageColors[2]);
    }
    PlaySound(m_sounds.m_audioLevelFinished);
}

// The timer hangs on the message's holder, so cancelling there drops the one of an earlier
// message. Without that, an old timer could hide a new message too early.
void GameScene::HideMessageLater(float seconds) {
    if (!m_widgets.m_objectMiss) {
        return;
    }
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(*m_widgets.m_objectMiss);
    tweens.DelayedCall(
        seconds, [this] { Show(m_widgets.m_objectMiss, false); }, m_widgets.m_objectMiss);
}

// Swells the word from 0.5 to 0.7 in width and height and back again, the second ping-pong loop
// being the way back. The scale is set afresh first because a cancelled pulse may have stopped
// halfway. With reduced motion the word still gets its resting size, just no movement.
void GameScene::PulseMessage(float seconds) {
    if (!m_widgets.m_textMiss) {
        return;
    }
    engine::GameObject& word = m_widgets.m_textMiss->gameObject();
    engine::Tweens& tweens = host().tweens();
    tweens.Cancel(word);
    const engine::Vec3 start(0.5f, 0.5f, 1.f);
    word.transform().SetLocalScale(start);
    if (ZSettingsMgr::ReducedMotion()) {
        return;
    }
    tweens.Scale(word, start + engine::Vec3(0.2f), seconds)
        .SetLoops(2, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutCubic);
}

// Coins ----------------------------------------------------------------------------------

void GameScene::WriteCounter() {
    const std::string counter = std::to_string(m_progress.m_currentScore);
    SetText(m_widgets.m_textScore, counter);
    SetText(m_widgets.m_textScoreShadow, counter);
}
