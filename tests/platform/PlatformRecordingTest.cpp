/*
 * Drives a platform double that notes down requests instead of carrying them out, then reads back
 * its lists of opened links, shares, reminders, launches and captures. Answers that arrive late on
 * a device, for HTTP and for the storage permission, are held until Poll runs, so a test scripts
 * the answer, makes the request and then polls. Some refusals are also looked up in LogCapture, a
 * single shared instance that the fixture clears before each test. One test builds a whole Host
 * instead, to see which platform it falls back on.
 */
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::platform::HttpResponse;
using engine::platform::NotificationRequest;
using engine::platform::Reachability;
using engine::platform::RecordingPlatform;

class PlatformRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        // The capture outlives a single test, so a line logged by an earlier one could satisfy a
        // Contains check here if it were left in place.
        engine::LogCapture::Instance().Clear();
    }
    // GoogleTest constructs a new fixture object per test, so the recorded lists start empty and
    // the exact sizes and indexes checked below hold.
    RecordingPlatform platform{"/data/roost"};
};

TEST_F(PlatformRecordingTest, HostWithoutAPlatformRecordsIntoItsDataFolder) {
    // The process id keeps two runs at the same time from using, and then deleting, one folder.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("roost-recording-" + std::to_string(getpid()));
    {
        // No platform is set in the config, which is the case under test. The inner scope ends the
        // host's life before remove_all deletes the folder it was given.
        engine::HostConfig config;
        config.dataDir = dataDir;
        engine::Host host(std::move(config));
        // The cast gives null if the host chose another platform type, and the assertion stops the
        // test before the pointer is read.
        auto* recording = dynamic_cast<RecordingPlatform*>(&host.platform());
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->dataFolder(), dataDir);
        EXPECT_EQ(recording->applicationId(), "com.orvo.tumbleroost");
    }
    std::filesystem::remove_all(dataDir);
}

TEST_F(PlatformRecordingTest, ReachabilityIsWhatTheTestSets) {
    EXPECT_EQ(platform.networkReachability(), Reachability::ViaLocalAreaNetwork);
    // The default value comes last, so setting it is tested as a real change from carrier data and
    // not as something that already held.
    for (Reachability r : {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork,
                           Reachability::ViaLocalAreaNetwork}) {
        platform.SetReachability(r);
        EXPECT_EQ(platform.networkReachability(), r);
    }
}

TEST_F(PlatformRecordingTest, HttpAnswersComeWithTheNextPoll) {
    // This address alone has a scripted answer. The request to the other address finds none and
    // comes back with status 0.
    platform.SetHttpAnswer("http://probe.example/", {.status = 200, .body = "page", .error = {}});
    std::vector<int> statuses;
    platform.HttpGet("http://probe.example/", 3000,
                     [&](const HttpResponse& r) { statuses.push_back(r.status); });
    platform.HttpGet("http://other.example/", 3000,
                     [&](const HttpResponse& r) { statuses.push_back(r.status); });
    // Neither callback may run inside HttpGet. Poll delivers both, in the order of the requests:
    // 200 for the scripted address, then 0.
    EXPECT_TRUE(statuses.empty());
    platform.Poll();
    EXPECT_EQ(statuses, (std::vector<int>{200, 0}));
    // The blocking call returns the scripted answer directly, without a Poll, yet joins the same
    // call list as the two requests before it. That makes it the third entry, index 2.
    EXPECT_EQ(platform.HttpGetBlocking("http://probe.example/", 5000).body, "page");
    ASSERT_EQ(platform.httpCalls().size(), 3u);
    EXPECT_TRUE(platform.httpCalls()[2].blocking);
    EXPECT_EQ(platform.httpCalls()[2].timeoutMs, 5000);
}

TEST_F(PlatformRecordingTest, RecordsLinksSharesAndReminders) {
    EXPECT_TRUE(platform.OpenURL("market://details?id=com.orvo.other"));
    EXPECT_TRUE(platform.Share({.imagePath = "/data/roost/tumbleroost_screenshot.png",
                                .text = "#roost",
                                .mimeType = "image/png",
                                .subject = "#roost",
                                .chooserTitle = "Select sharing app",
                                .stream = "file:///data/roost/tumbleroost_screenshot.png",
                                .chooser = true}));
    NotificationRequest reminder;
    reminder.id = 1;
    reminder.delayMs = 60000;
    reminder.title = "Pelliwag!";
    reminder.message = reminder.ticker = "Come back";
    reminder.smallIcon = "notify_icon_small";
    // As a decimal number this is 255 * 65536 + 68 * 256 + 68 = 16729156, the value compared
    // below.
    reminder.backgroundColor = 0xFF4444;
    EXPECT_TRUE(platform.ScheduleNotification(reminder));
    // Cancelling is recorded in a list of its own and does not take the reminder out of the
    // scheduled list, which must still hold one entry below.
    platform.CancelNotification(1);

    EXPECT_EQ(platform.openedUrls(),
              (std::vector<std::string>{"market://details?id=com.orvo.other"}));
    ASSERT_EQ(platform.shares().size(), 1u);
    EXPECT_EQ(platform.shares()[0].chooserTitle, "Select sharing app");
    EXPECT_EQ(platform.clipboardText(), "#roost") << "the share text lands on the clipboard";
    ASSERT_EQ(platform.scheduledNotifications().size(), 1u);
    EXPECT_EQ(platform.scheduledNotifications()[0].delayMs, 60000);
    EXPECT_EQ(platform.scheduledNotifications()[0].backgroundColor, 16729156);
    EXPECT_EQ(platform.cancelledNotifications(), (std::vector<int>{1}));
}

TEST_F(PlatformRecordingTest, BadInputIsLoggedAndNeverRecorded) {
    EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(platform.Launch("not a bundle"));
    EXPECT_FALSE(platform.IsInstalled("com..x"));
    NotificationRequest negative;
    // A delay below zero is refused as a whole, not raised to zero: the call returns false and
    // nothing is scheduled.
    negative.delayMs = -5;
    EXPECT_FALSE(platform.ScheduleNotification(negative));
    EXPECT_TRUE(platform.openedUrls().empty());
    EXPECT_TRUE(platform.launches().empty());
    EXPECT_TRUE(platform.scheduledNotifications().empty());
    auto& log = engine::LogCapture::Instance();
    // The expected texts include the rejected input in quotes, so a change to the platform's
    // wording has to be made here too.
    EXPECT_TRUE(log.Contains(
        "Platform: refused to open 'file:///etc/passwd': not an http, https or market link"));
    EXPECT_TRUE(log.Contains("Platform: refused to launch 'not a bundle': not a bundle id"));
    EXPECT_TRUE(log.Contains("Platform: 'com..x' is not a bundle id"));
}

TEST_F(PlatformRecordingTest, InstalledAppsLaunchAndOthersDoNot) {
    platform.SetInstalled("com.orvo.other", true);
    EXPECT_TRUE(platform.IsInstalled("com.orvo.other"));
    EXPECT_FALSE(platform.IsInstalled("com.orvo.missing"));
    EXPECT_TRUE(platform.Launch("com.orvo.other"));
    EXPECT_FALSE(platform.Launch("com.orvo.missing"));
    // A launch with a well-formed id is recorded even when it fails because the app is not
    // installed. A malformed id, as in the test above, leaves no record.
    EXPECT_EQ(platform.launches(),
              (std::vector<std::string>{"com.orvo.other", "com.orvo.missing"}));
}

TEST_F(PlatformRecordingTest, CaptureGoesThroughTheRegisteredCapturer) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roost-capture-" + std::to_string(getpid()));
    // The capturer below opens its file with ofstream, which does not create missing folders.
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / "tumbleroost_screenshot.png";
    EXPECT_FALSE(platform.CaptureScreen(shot)) << "no renderer registered yet";
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Platform: no screen capturer registered"));
    EXPECT_FALSE(platform.FileExists(shot));

    // Plays the renderer's part by writing the file itself. The temporary stream closes at the end
    // of its statement, so the file is complete before true is returned.
    platform.SetScreenCapturer([](const std::filesystem::path& file) {
        std::ofstream(file) << "png";
        return true;
    });
    EXPECT_TRUE(platform.CaptureScreen(shot));
    EXPECT_TRUE(platform.FileExists(shot));
    EXPECT_FALSE(platform.FileExists(folder)) << "a folder is not a written picture";
    // The path appears twice because the first attempt, made with no capturer registered, was
    // recorded although it failed.
    EXPECT_EQ(platform.captures(), (std::vector<std::filesystem::path>{shot, shot}));
    std::filesystem::remove_all(folder);
}

TEST_F(PlatformRecordingTest, PermissionAnswerComesWithTheNextPoll) {
    std::vector<bool> answers;
    platform.SetStorageWritePermitted(false);
    platform.RequestStorageWritePermission([&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty());
    // The second Poll shows that an answer is delivered once and then dropped; a repeated callback
    // would leave two entries.
    platform.Poll();
    platform.Poll();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
