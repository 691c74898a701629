/*
 * Connects the menu buttons to adverts, leaderboards, sharing and links, mostly by handing the
 * call on to a service. Two paths come back later: a rewarded video reports to AdCallbackhanler,
 * which continues or restarts the level, and a screenshot is shared from a routine once its file
 * check calls back. The text and path of that screenshot wait in m_screenshot meanwhile, so there
 * is one pending share at a time.
 */
#include "control/GameScene.h"

#include "app/ZGameMgr.h"
#include "control/GameSceneSupport.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "services/ConfiguredLink.h"
#include "services/ScreenshotCapture.h"
#include "services/ZAdsMgr.h"
#include "services/ZAnalytics.h"
#include "services/ZNativeShare.h"
#include "services/ZPlatformCenterMgr.h"

// Adverts, game services, sharing and the link-outs of the menu buttons.

using namespace gamescene;

// The continue button is hidden at once, so one offer cannot start a second video.
void GameScene::ShowRewardedVideo() {
    ZAdsMgr::Instance()->ShowRewardedVideo(
        ZAdsMgr::kRewardedPlacement,
        [this](engine::ShowResult result) { AdCallbackhanler(result); });
    Show(m_widgets.m_objectWatchVideo, false);
    PlaySound(m_sounds.m_audioButton);
}

// Only a video watched to the end earns the continue. Every other result, a skip or a failure
// alike, sets the level up anew after one second.
void GameScene::AdCallbackhanler(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        ContinueLevel();
        return;
    }
    host().tweens().DelayedCall(
        1.f, [this] { SetupLevel(); }, &gameObject());
}

void GameScene::OpenLeaderboard() {
    // The board is chosen by the current mode's index, so the list needs an entry for each mode
    // that can be active.
    ZPlatformCenterMgr::Instance()->ShowLeaderboardUI(
        ZGameMgr::instance->m_listLeaderboard[m_modes.m_currentMode].leaderboardAndroid);
    PlaySound(m_sounds.m_audioButton);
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
    // The check of an earlier share is stopped before the text and path are replaced; left
    // running, it would send the new text and picture a second time.
    m_screenshot.m_screenshotCheck.Stop();
    m_screenshot.m_screenshotText = text;
    m_screenshot.m_screenshotPath = ScreenshotCapture::Capture(host(), kScreenshotName);
    // The handle is kept so that the next share can stop this check. The callback passes no data
    // and ShareScreenshotRoutine reads the members instead.
    m_screenshot.m_screenshotCheck = host().routines().Start(
        *this, ScreenshotCapture::WriteCheck(host().platform(), m_screenshot.m_screenshotPath,
                                             [this] { ShareScreenshotRoutine(); }));
}

void GameScene::ShareScreenshotRoutine() {
    ZNativeShare::Share(m_screenshot.m_screenshotText, m_screenshot.m_screenshotPath, "",
                        GameHashtag(), "image/png", true, ZNativeShare::kChooserTitle);
}

void GameScene::RateUs() {
    ConfiguredLink::Open(&ZGameMgr::RATEUS_URL_ANDROID, "GameScene");
    ZAnalytics::Instance()->SendRateUsButton();
}

void GameScene::LikeUs() {
    ConfiguredLink::Open(&ZGameMgr::LIKEUS_URL_ANDROID, "GameScene");
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::FollowUs() {
    ConfiguredLink::Open(&ZGameMgr::FOLLOWUS_URL_ANDROID, "GameScene");
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::MoreGames() {
    ConfiguredLink::Open(&ZGameMgr::MOREGAMES_URL_ANDROID, "GameScene");
    PlaySound(m_sounds.m_audioButton);
    ZAnalytics::Instance()->SendMoreGamesButton();
}
