#include "app/ZAudioMgr.h"
#include "app/ZGameMgr.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/RecordingPlatform.h"
#include "scene/AuthoredScene.h"
#include "scene/GameManagers.h"
#include "scene/PlatformServices.h"
#include "services/AnalyticsSink.h"
#include "services/ZAnalytics.h"
#include "services/ZFollowUsMgr.h"
#include "services/ZNativeShare.h"
#include "services/ZRateUsMgr.h"
#include "support/ChangeParts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::platform::RecordingPlatform;
using engine::platform::ShareRequest;

// A host whose data folder is a fresh temporary folder and whose screen capture writes the
// picture only when the test says so.
class ShareFolderTest : public ::testing::Test {
protected:
    ShareFolderTest() {
        platform.SetDataFolder(dataFolder);
        UseStandInCapture();
    }

    // Takes the place of the renderer's capture.
    void UseStandInCapture() {
        // captureWrites is read when a capture happens, not when the lambda is installed, so a
        // test can change it at any point. While it is false the capture reports failure and
        // leaves no file, and the test calls WritePicture itself to decide the moment the picture
        // arrives.
        platform.SetScreenCapturer([this](const std::filesystem::path& file) {
            if (captureWrites) {
                WritePicture(file);
            }
            return captureWrites;
        });
    }
    // The content is no real image. The tests compare paths and links, so it is enough that the
    // file exists.
    static void WritePicture(const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary) << "png";
    }
    // The file name has to match the one the share code captures to and looks for, or a picture
    // written here would never be found.
    std::string ScreenshotPath() const {
        return (dataFolder / "tumbleroost_screenshot.png").string();
    }

    engine::Host host;
    RecordingPlatform& platform = dynamic_cast<RecordingPlatform&>(host.platform());
    support::TestFolder folder{"tumbleroost-share"};
    // Initialised from folder, so it must stay declared below it. Both are ready before the
    // constructor body hands the path to the platform.
    const std::filesystem::path dataFolder = folder.path();
    bool captureWrites = false;
};

class ShareTest : public ShareFolderTest {
protected:
    // Each link gets a different address, so a button that opens the wrong page is caught. As the
    // settings are made inside the SceneBuild block, they are in place before the first step, and
    // the records are cleared after it.
    ShareTest() {
        {
            engine::SceneBuild build(host.scene());
            mgr = &host.scene().CreateObject("GameMgr").AddComponent<ZGameMgr>();
            mgr->managers = scene::GameManagers();
            mgr->GAME_HASHTAG = "#tumbleroost";
            mgr->RATEUS_URL_ANDROID = "market://details?id=com.orvo.tumbleroost";
            mgr->FOLLOWUS_URL_ANDROID = "https://social.example/follow";
            mgr->LIKEUS_URL_ANDROID = "https://social.example/like";
            mgr->SUBSCRIBE_URL_ANDROID = "https://video.example/channel";
            mgr->FOLLOWTWITCH_URL_ANDROID = "https://stream.example/orvo";
            mgr->MOREGAMES_URL_ANDROID = "market://search?q=pub:Orvo";
        }
        host.Step();
        platform.ClearRecords();
    }

    ZGameMgr* mgr = nullptr;
};

TEST_F(ShareTest, FollowAndRateKeysAreCreatedWhenMissingAndReadAtStart) {
    // Stored before either manager is asked for, so start-up meets one key that exists and one
    // that doesn't. The stored 2 must be read and kept, while the missing "rateus" must be created
    // and read as 0.
    host.prefs().SetInt("followus", 2);
    ZFollowUsMgr* follow = ZFollowUsMgr::Instance();
    ZRateUsMgr* rate = ZRateUsMgr::Instance();
    host.Step();
    EXPECT_EQ(follow->isFollowUs, 2);
    EXPECT_EQ(rate->isRateUs, 0);
    EXPECT_TRUE(host.prefs().HasKey("rateus"));
    EXPECT_EQ(host.prefs().GetInt("followus"), 2);
}

TEST_F(ShareTest, LinkOutsOpenTheirConfiguredPage) {
    ZFollowUsMgr* follow = ZFollowUsMgr::Instance();
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { follow->MoreGames(); }, mgr->MOREGAMES_URL_ANDROID},
        {[&] { follow->LikeUs(); }, mgr->LIKEUS_URL_ANDROID},
        {[&] { follow->FollowTwitch(); }, mgr->FOLLOWTWITCH_URL_ANDROID},
        {[&] { follow->Subscribe(); }, mgr->SUBSCRIBE_URL_ANDROID},
        {[&] { follow->FollowUs(); }, mgr->FOLLOWUS_URL_ANDROID},
        {[&] { ZRateUsMgr::Instance()->RateUs(); }, mgr->RATEUS_URL_ANDROID},
    };
    for (const auto& [open, url] : cases) {
        // Clearing before each call lets the one-element comparison prove that the call opened its
        // own page and no other.
        platform.ClearRecords();
        open();
        EXPECT_EQ(platform.openedUrls(), (std::vector<std::string>{url}));
    }
}

TEST_F(ShareTest, AScreenshotLeftFromAnEarlierShareIsSharedAtOnce) {
    // captureWrites stays false, so the file found is this older one. A new capture is still asked
    // for, as the captures list shows, but the share doesn't wait for it: no frame is stepped
    // before the checks.
    WritePicture(ScreenshotPath());
    ZFollowUsMgr::Instance()->ShareScreenshotWithText("my best jump");

    EXPECT_EQ(platform.captures(), (std::vector<std::filesystem::path>{ScreenshotPath()}));
    ASSERT_EQ(platform.shares().size(), 1u) << "shared in the same frame";
    const ShareRequest& sent = platform.shares()[0];
    EXPECT_EQ(sent.imagePath, ScreenshotPath());
    EXPECT_EQ(sent.stream, "file://" + ScreenshotPath());
    EXPECT_EQ(sent.mimeType, "image/png");
    EXPECT_EQ(sent.text, "my best jump");
    EXPECT_EQ(sent.subject, "");
    EXPECT_TRUE(sent.chooser);
    EXPECT_EQ(sent.chooserTitle, "#tumbleroost");
}

TEST_F(ShareTest, AFreshShareWaitsForTheCaptureAndPollsEveryHalfSecond) {
    ZFollowUsMgr::Instance()->Share();
    // The look for the file comes every half second, about every 30 frames. The picture is written
    // after frame 20, is still unnoticed at frame 25, and has been shared by frame 31.
    host.Step(20);
    EXPECT_TRUE(platform.shares().empty());

    WritePicture(ScreenshotPath());
    host.Step(5);
    EXPECT_TRUE(platform.shares().empty()) << "the file is looked for every half second";
    host.Step(6);
    ASSERT_EQ(platform.shares().size(), 1u);
    EXPECT_EQ(platform.shares()[0].text, "");
    // Sixty more frames leave room for two further looks. As the file is still there, a check that
    // kept running would share it again.
    host.Step(60);
    EXPECT_EQ(platform.shares().size(), 1u) << "the check ends with its share";
}

TEST_F(ShareTest, ANewShareReplacesOneStillWaitingForItsFile) {
    ZFollowUsMgr* follow = ZFollowUsMgr::Instance();
    follow->ShareScreenshotWithText("first");
    host.Step(10);
    follow->ShareScreenshotWithText("second");
    WritePicture(ScreenshotPath());
    // Forty frames cover the half-second look of both requests, the first of which began 10 frames
    // earlier. Had the first one survived, its share would show up here as well. Both captures
    // were still made.
    host.Step(40);
    ASSERT_EQ(platform.shares().size(), 1u);
    EXPECT_EQ(platform.shares()[0].text, "second");
    EXPECT_EQ(platform.captures().size(), 2u);
}

TEST_F(ShareTest, TheNativeShareSheetIsAlwaysTitledSelectSharingApp) {
    for (const char* title : {"", "Pick an app", "Select sharing app"}) {
        platform.ClearRecords();
        engine::LogCapture::Instance().Clear();
        // The title passed in has no effect, whether empty, different or already the fixed one.
        ZNativeShare::Share("body", ScreenshotPath(), "", "#tumbleroost", "image/png", true, title);
        ASSERT_EQ(platform.shares().size(), 1u) << title;
        EXPECT_EQ(platform.shares()[0].chooserTitle, "Select sharing app") << title;
        std::vector<std::string> lines = engine::LogCapture::Instance().Drain();
        // The platform's own log lines are dropped, leaving the trace of the call: Share passes to
        // ShareMultiple, which passes to ShareAndroid.
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("Platform"); });
        EXPECT_EQ(lines, (std::vector<std::string>{"ZShare", "ShareMultiple", "ShareAndroid"}));
    }
}

TEST_F(ShareTest, ShareAndroidStreamsTheFilesContentLinkOverTheUrl) {
    const std::string content =
        "content://com.orvo.tumbleroost.provider/files/"
        "tumbleroost_screenshot.png";
    struct Case {
        const char* what;
        std::string url;
        std::vector<std::string> files;
        bool chooser;
        std::string stream;
    };
    // A file wins over the url as the stream, and the url is used when there is no file. The
    // file's path turns into a provider link ending in its name, while imagePath keeps the plain
    // path, or is empty without a file.
    const Case cases[] = {
        {"url and file", "https://orvo.example/game", {ScreenshotPath()}, true, content},
        {"file only", "", {ScreenshotPath()}, false, content},
        {"url only", "https://orvo.example/game", {}, true, "https://orvo.example/game"},
    };
    for (const Case& c : cases) {
        platform.ClearRecords();
        ZNativeShare::ShareAndroid("body", "subject", c.url, c.files, "image/png", c.chooser,
                                   "Select sharing app");
        ASSERT_EQ(platform.shares().size(), 1u) << c.what;
        const ShareRequest& sent = platform.shares()[0];
        EXPECT_EQ(sent.stream, c.stream) << c.what;
        EXPECT_EQ(sent.imagePath, c.files.empty() ? "" : c.files[0]) << c.what;
        EXPECT_EQ(sent.chooser, c.chooser) << c.what;
        EXPECT_EQ(sent.subject, "subject") << c.what;
        EXPECT_EQ(sent.text, "body") << c.what;
        EXPECT_EQ(sent.mimeType, "image/png") << c.what;
    }
}

// Keeps the event names in the order they arrive, as string copies that don't depend on the event
// object after Record returns.
class EventNames : public AnalyticsSink {
public:
    void Record(const AnalyticsEvent& event) override { names.emplace_back(event.name); }
    std::vector<std::string> names;
};

// The controller's share and link buttons, on the whole game scene.
class ControllerShareTest : public ShareFolderTest {
protected:
    ControllerShareTest() {
        scene::AddGameServices(host);
        BuildAuthoredScene(host);
        UseStandInCapture();
        host.Step(2);
        game = GameScene::instance;
        // An EXPECT because the ASSERT macros return from the function, which a constructor
        // doesn't allow.
        EXPECT_TRUE(game && game->isActiveAndEnabled());
        ZGameMgr::instance->GAME_HASHTAG = "#tumbleroost";
        // Gives the button a clip of its own, which ButtonSoundPlaying can recognise among the
        // players.
        support::ChangeSounds(*game, [](GameSceneSounds& sounds) {
            sounds.m_audioButton = std::make_shared<engine::AudioClip>(
                "Button", std::vector<int16_t>(1000, 500), 1000);
        });
        ZAnalytics::Instance()->SetSink(&events);
        platform.ClearRecords();
    }
    // The sink points at a member of this fixture, so it has to be detached before events is
    // destroyed.
    ~ControllerShareTest() override { ZAnalytics::Instance()->SetSink(nullptr); }

    // A player counts when it is playing and its clip is the button's, so other sounds in the
    // scene don't make this true.
    bool ButtonSoundPlaying() const {
        for (const engine::SoundPlayer* player : ZAudioMgr::Instance()->m_listAudioSource) {
            if (player->isPlaying() && player->clip() == game->sounds().m_audioButton) {
                return true;
            }
        }
        return false;
    }

    GameScene* game = nullptr;
    EventNames events;
};

TEST_F(ControllerShareTest, ARefusedStoragePermissionStillShares) {
    captureWrites = true;
    for (bool permitted : {true, false}) {
        platform.ClearRecords();
        events.names.clear();
        platform.SetStorageWritePermitted(permitted);
        game->SharePhoto();
        // With permission the share goes out within the call. A refusal delays it to the next
        // frame. The step below must bring both cases to exactly one share, so the permitted one
        // may not send a second.
        EXPECT_EQ(platform.shares().size(), permitted ? 1u : 0u) << permitted;
        host.Step();
        ASSERT_EQ(platform.shares().size(), 1u) << permitted;
        EXPECT_EQ(platform.shares()[0].stream, "file://" + ScreenshotPath()) << permitted;
        EXPECT_EQ(events.names, (std::vector<std::string>{"SendShareButton"})) << permitted;
    }
}

TEST_F(ControllerShareTest, TheScreenshotGoesToTheShareSheetOnceWritten) {
    game->ShareScreenshotWithText("42 JUMPS");
    host.Step(10);
    EXPECT_TRUE(platform.shares().empty());
    WritePicture(ScreenshotPath());
    // 31 frames are enough to reach the next half-second look, wherever the earlier 10 frames left
    // the wait.
    host.Step(31);
    ASSERT_EQ(platform.shares().size(), 1u);
    const ShareRequest& sent = platform.shares()[0];
    EXPECT_EQ(sent.imagePath, ScreenshotPath());
    EXPECT_EQ(sent.stream,
              "content://com.orvo.tumbleroost.provider/files/tumbleroost_screenshot.png");
    EXPECT_EQ(sent.text, "42 JUMPS");
    EXPECT_EQ(sent.subject, "#tumbleroost");
    EXPECT_EQ(sent.chooserTitle, "Select sharing app");

    // The picture of that share is still there: the next one goes out at once.
    game->ShareScreenshot();
    // No frame is stepped between the call and this check, so the second share can't have come
    // from a later look.
    ASSERT_EQ(platform.shares().size(), 2u);
    EXPECT_EQ(platform.shares()[1].text, "");
}

TEST_F(ControllerShareTest, LinkButtonsOpenTheirPageWithTheirSoundAndEvent) {
    const ZGameMgr& mgr = *ZGameMgr::instance;
    struct Case {
        std::function<void(GameScene&)> press;
        std::string url;
        bool sound;
        std::vector<std::string> events;
    };
    // RateUs is the silent one, and LikeUs and FollowUs record no event. The member function
    // pointers are called with the scene as their argument.
    const Case cases[] = {
        {&GameScene::RateUs, mgr.RATEUS_URL_ANDROID, false, {"SendRateUsButton"}},
        {&GameScene::LikeUs, mgr.LIKEUS_URL_ANDROID, true, {}},
        {&GameScene::FollowUs, mgr.FOLLOWUS_URL_ANDROID, true, {}},
        {&GameScene::MoreGames, mgr.MOREGAMES_URL_ANDROID, true, {"SendMoreGamesButton"}},
    };
    for (const Case& c : cases) {
        // Silences what the previous button started. Otherwise its sound could still be playing
        // and count for the next case.
        for (engine::SoundPlayer* player : ZAudioMgr::Instance()->m_listAudioSource) {
            player->Stop();
        }
        platform.ClearRecords();
        events.names.clear();
        c.press(*game);
        EXPECT_EQ(platform.openedUrls(), (std::vector<std::string>{c.url})) << c.url;
        EXPECT_EQ(ButtonSoundPlaying(), c.sound) << c.url;
        EXPECT_EQ(events.names, c.events) << c.url;
    }
}

}  // namespace
