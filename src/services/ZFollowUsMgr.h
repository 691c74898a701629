#pragma once

#include "app/ZSingleton.h"
#include "engine/Routine.h"
#include "services/ScreenshotCapture.h"

#include <string>

// Social link-outs and the screenshot share used by the rewards and the share button: the
// screen is captured into the data folder and, once the file is there, handed to the
// phone's share sheet.
class ZFollowUsMgr : public engine::Cloneable<ZFollowUsMgr, ZSingleton<ZFollowUsMgr>> {
public:
    // Creates the "followus" key as 0 when missing and reads it.
    void OnStart() override;

    // Open the application manager's links.
    void MoreGames();
    void LikeUs();
    void FollowTwitch();
    void Subscribe();
    void FollowUs();

    // Shares a screenshot without text.
    void Share() { ShareScreenshotWithText(""); }
    // Captures the screen and shares it with `text` once the file is written; a share still
    // waiting for its file is replaced.
    void ShareScreenshotWithText(const std::string& text);
    engine::Routine ScreenshotWriteCheck();
    void ShareScreenshotRoutine();
    // Sends the picture at `imagePath` with `shareText` to the share sheet titled `subject`.
    // `url` is not sent.
    void AndroidShare(const std::string& shareText, const std::string& imagePath,
                      const std::string& url, const std::string& subject);

    std::string ScreenshotName = ScreenshotCapture::kDefaultName;
    std::string m_screenshotText;
    std::string m_screenshotPath;
    int isFollowUs = 0;

private:
    engine::RoutineHandle m_writeCheck;
};
