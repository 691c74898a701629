/*
 * Checks what reminders look like when they arrive at the platform, using a host whose platform
 * records requests instead of showing them. A test calls ZNotificationMgr, or pauses and resumes
 * the host, and then reads the scheduled, cancelled and pending lists. The fixture builds a scene
 * holding one configured ZGameMgr and steps a frame before it fetches the notification manager.
 * Delays go in as units of ten seconds and come out as milliseconds.
 */
#include "services/ZNotificationMgr.h"

#include "app/ZGameMgr.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"
#include "scene/GameManagers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::platform::NotificationRequest;
using engine::platform::RecordingPlatform;

class NotificationTest : public ::testing::Test {
protected:
    // The inner block ends the SceneBuild before the first step, so the manager's fields are all
    // filled in by then. Clearing the records afterwards keeps anything sent during start-up out
    // of the counts the tests make.
    NotificationTest() {
        {
            engine::SceneBuild build(host.scene());
            mgr = &host.scene().CreateObject("GameMgr").AddComponent<ZGameMgr>();
            mgr->managers = scene::GameManagers();
            mgr->NOTIFICATION_ID = 7;
            mgr->INSTANT_NOTIFICATION_MESSAGE = "come back";
            mgr->NOTIFICATION_MESSAGE = "we miss you";
            mgr->NOTIFICATION_TIME = 6;
        }
        host.Step();
        platform.ClearRecords();
        notifications = ZNotificationMgr::Instance();
    }
    // controllerInGame is static and would outlive this fixture, so a lambda set by one test would
    // still answer in the next.
    ~NotificationTest() override { ZGameMgr::controllerInGame = nullptr; }

    engine::Host host;
    // Initialised from host, so it must stay declared after it. The reference cast throws
    // std::bad_cast if the host runs on another platform type.
    RecordingPlatform& platform = dynamic_cast<RecordingPlatform&>(host.platform());
    ZGameMgr* mgr = nullptr;
    ZNotificationMgr* notifications = nullptr;
};

TEST_F(NotificationTest, AReminderReachesTheServiceWithItsFixedLook) {
    notifications->AddNotification("come back", 6);

    ASSERT_EQ(platform.scheduledNotifications().size(), 1u);
    const NotificationRequest& sent = platform.scheduledNotifications()[0];
    EXPECT_EQ(sent.id, 7) << "the configured reminder id";
    // 6 units of ten seconds: 6 * 10000 = 60000 ms.
    EXPECT_EQ(sent.delayMs, 60000);
    EXPECT_EQ(sent.title, "Pelliwag!");
    EXPECT_EQ(sent.message, "come back");
    EXPECT_EQ(sent.ticker, "come back");
    EXPECT_EQ(sent.sound, 1);
    EXPECT_EQ(sent.vibrate, 1);
    EXPECT_EQ(sent.lights, 1);
    EXPECT_EQ(sent.bigIcon, "");
    EXPECT_EQ(sent.smallIcon, "notify_icon_small");
    // Red, green and blue packed into one number, 0xFF4444: 255 * 65536 + 68 * 256 + 68 =
    // 16729156.
    EXPECT_EQ(sent.backgroundColor, 16729156);
    EXPECT_EQ(sent.executeMode, NotificationExecuteMode::Inexact);
    EXPECT_EQ(sent.activityClassName, ZNotificationMgr::mainActivityClassName);
}

TEST_F(NotificationTest, ScheduleRequestsCarryFlagsAndColourAsNumbers) {
    struct Case {
        ZNotificationMgr::Color32 color;
        bool sound, vibrate, lights;
        NotificationExecuteMode mode;
        int packed;
    };
    // Alpha differs in each row and must not show in the packed number. The second row gives 1 *
    // 65536 + 2 * 256 + 3 = 66051.
    const Case cases[] = {
        {{255, 68, 68, 255}, true, false, true, NotificationExecuteMode::Exact, 0xFF4444},
        {{1, 2, 3, 0}, false, true, false, NotificationExecuteMode::ExactAndAllowWhileIdle, 66051},
        {{0, 0, 255, 128}, false, false, false, NotificationExecuteMode::Inexact, 255},
    };
    for (const Case& c : cases) {
        ZNotificationMgr::ScheduleNotificationForAndroidMessage(
            3, 1, "title", "text", c.color, c.sound, c.vibrate, c.lights, "big", c.mode);
    }
    ASSERT_EQ(platform.scheduledNotifications().size(), std::size(cases));
    for (size_t n = 0; n < std::size(cases); ++n) {
        const NotificationRequest& sent = platform.scheduledNotifications()[n];
        EXPECT_EQ(sent.backgroundColor, cases[n].packed) << n;
        EXPECT_EQ(sent.sound, cases[n].sound ? 1 : 0) << n;
        EXPECT_EQ(sent.vibrate, cases[n].vibrate ? 1 : 0) << n;
        EXPECT_EQ(sent.lights, cases[n].lights ? 1 : 0) << n;
        EXPECT_EQ(sent.executeMode, cases[n].mode) << n;
        EXPECT_EQ(sent.delayMs, 10000) << n;
        EXPECT_EQ(sent.bigIcon, "big") << n;
    }
}

TEST_F(NotificationTest, GoingToTheBackgroundSchedulesSevenRemindersAndComingBackCancels) {
    ZGameMgr::controllerInGame = [] { return false; };
    host.SetApplicationPaused(true);

    // With NOTIFICATION_TIME at 6, the base delay is 60000 ms. The "we miss you" delays are 1, 4,
    // 12, 20, 28 and 34 times that. The comparison below also fixes the order of sending.
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"come back", 1200000},   {"we miss you", 60000},   {"we miss you", 240000},
        {"we miss you", 720000},  {"we miss you", 1200000}, {"we miss you", 1680000},
        {"we miss you", 2040000},
    };
    std::vector<std::pair<std::string, int64_t>> sent;
    for (const NotificationRequest& request : platform.scheduledNotifications()) {
        sent.emplace_back(request.message, request.delayMs);
    }
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(platform.cancelledNotifications().empty());
    EXPECT_EQ(platform.pendingNotifications().size(), expected.size());

    host.SetApplicationPaused(false);
    // A single cancel of the configured id 7 has to clear all seven pending reminders, which the
    // next check confirms.
    EXPECT_EQ(platform.cancelledNotifications(), (std::vector<int>{7}));
    EXPECT_TRUE(platform.pendingNotifications().empty()) << "no reminder is left behind";
}

TEST_F(NotificationTest, TheOtherPlatformsFormsSendNothing) {
    // Both calls must leave the records untouched here: they neither schedule nor cancel.
    notifications->StartNotification();
    ZNotificationMgr::ScheduleNotificationForiOSWithMessage(
        "text", std::chrono::system_clock::now() + std::chrono::minutes(5));
    EXPECT_TRUE(platform.scheduledNotifications().empty());
    EXPECT_TRUE(platform.cancelledNotifications().empty());
}

}  // namespace
