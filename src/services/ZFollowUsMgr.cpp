/*
 * Opens the configured social links and shares screenshots in two stages. ShareScreenshotWithText
 * stores the text and the path and starts a routine; its callback, ShareScreenshotRoutine, reads
 * both back and calls AndroidShare. There is one text, one path and one routine handle, so a
 * single share can be pending at a time.
 */
#include "services/ZFollowUsMgr.h"

#include "app/PrefsKeys.h"
#include "app/ZGameMgr.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"
#include "services/ConfiguredLink.h"

#include <spdlog/spdlog.h>

namespace {

constexpr const char* kWho = "ZFollowUsMgr";

}  // namespace

void ZFollowUsMgr::OnStart() {
    engine::Prefs& prefs = host().prefs();
    prefskeys::CreateIfMissing(prefs, prefskeys::kFollowUs);
    isFollowUs = prefskeys::ReadInt(prefs, prefskeys::kFollowUs);
}

void ZFollowUsMgr::MoreGames() {
    // Passes a pointer to the member and not the link itself, so no ZGameMgr instance is needed at
    // this point. kWho tells the opener which class asked.
    ConfiguredLink::Open(&ZGameMgr::MOREGAMES_URL_ANDROID, kWho);
}

void ZFollowUsMgr::LikeUs() {
    ConfiguredLink::Open(&ZGameMgr::LIKEUS_URL_ANDROID, kWho);
}

void ZFollowUsMgr::FollowTwitch() {
    ConfiguredLink::Open(&ZGameMgr::FOLLOWTWITCH_URL_ANDROID, kWho);
}

void ZFollowUsMgr::Subscribe() {
    ConfiguredLink::Open(&ZGameMgr::SUBSCRIBE_URL_ANDROID, kWho);
}

void ZFollowUsMgr::FollowUs() {
    ConfiguredLink::Open(&ZGameMgr::FOLLOWUS_URL_ANDROID, kWho);
}

void ZFollowUsMgr::ShareScreenshotWithText(const std::string& text) {
    // Stopped before the fields change: the callback of an earlier check reads the same text and
    // path, and would share the new values under the old check.
    m_writeCheck.Stop();
    m_screenshotText = text;
    m_screenshotPath = ScreenshotCapture::Capture(host(), ScreenshotName);
    m_writeCheck = host().routines().Start(*this, ScreenshotWriteCheck());
}

engine::Routine ZFollowUsMgr::ScreenshotWriteCheck() {
    // The callback captures `this`, so the manager has to exist for as long as the check can still
    // run.
    return ScreenshotCapture::WriteCheck(host().platform(), m_screenshotPath,
                                         [this] { ShareScreenshotRoutine(); });
}

void ZFollowUsMgr::ShareScreenshotRoutine() {
    // The hashtag ends up as the title of the share sheet, and is empty when there is no
    // application manager.
    const std::string hashtag = ZGameMgr::instance ? ZGameMgr::instance->GAME_HASHTAG : "";
    AndroidShare(m_screenshotText, m_screenshotPath, "", hashtag);
}

void ZFollowUsMgr::AndroidShare(const std::string& shareText, const std::string& imagePath,
                                const std::string& /*url*/, const std::string& subject) {
    // The sheet gets the picture as a plain file link and no subject line.
    host().platform().Share({.imagePath = imagePath,
                             .text = shareText,
                             .mimeType = "image/png",
                             .subject = "",
                             .chooserTitle = subject,
                             .stream = "file://" + imagePath,
                             .chooser = true});
}
