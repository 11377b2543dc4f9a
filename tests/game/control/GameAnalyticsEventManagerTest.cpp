/*
 * Checks what the game's analytics calls send to the kit's tracker and to the advertising service,
 * and how the notification controller asks for permission and queues its test message. The fixture
 * listens to the tracker and turns each event into one string, so a test compares a whole list,
 * order included. Calls that report at once are run from a table. Building events and the
 * permission answer arrive later, so those tests run frames first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalNotifications.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/control/NotificationController.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "tests/game/control/GameFixture.h"

namespace {

using game::GameAnalyticsEventManager;

/// Follows every event the kit's analytics tracks.
class AnalyticsTest : public game_fixtures::GameTest {
protected:
    // An event becomes its category, a slash, its name, a space and its parameters as compact
    // JSON. A design event named Audio:True without parameters reads "design/Audio:True {}".
    AnalyticsTest() {
        TarvikGames::AnalyticsEventTracker::EventTracked().Add([this](
                                                                   const TarvikGames::AnalyticsEvent& event) {
            tracked.push_back(event.EventCategory + "/" + event.EventName + " " + event.Parameters.dump());
        });
    }
    std::vector<std::string> tracked;
};

// The expected events are listed in the order they are sent; an empty list means that the call
// must send nothing.
struct CallCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> events;
};

class AnalyticsCallTest : public AnalyticsTest, public ::testing::WithParamInterface<CallCase> {};

// No frame runs after the call, so its events have to be tracked before it returns.
TEST_P(AnalyticsCallTest, ReachesTheKitsAnalyticsUnderItsEventNames) {
    GetParam().call();
    EXPECT_EQ(tracked, GetParam().events);
}

// The audio flag becomes part of the event's name, written with a capital as True or False.
// Starting gameplay sends two events, and the level number is in the second one alone.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsCallTest,
    ::testing::Values(
        CallCase{"DesignEvent",
                 [] { GameAnalyticsEventManager::DesignEvent("BLDG:3:40"); },
                 {"design/BLDG:3:40 {}"}},
        CallCase{"StartGameplay",
                 [] { GameAnalyticsEventManager::StartGameplay(3); },
                 {"progression/gameplay_started {}", "progression/level_started {\"level_id\":3}"}},
        CallCase{"WinLevel",
                 [] {
                     // WinLevel takes no level and reports the one last started, so the case
                     // starts level 5 first and expects that call's two events as well.
                     GameAnalyticsEventManager::StartGameplay(5);
                     GameAnalyticsEventManager::WinLevel();
                 },
                 {"progression/gameplay_started {}", "progression/level_started {\"level_id\":5}",
                  "progression/level_completed {\"level_id\":5}"}},
        CallCase{"MainMenuLoaded",
                 [] { GameAnalyticsEventManager::MainMenuLoaded(); },
                 {"navigation/main_menu_loaded {}"}},
        CallCase{
            "TutorialSteps",
            [] {
                // Completing a step takes no number either: it reports the step started before it,
                // here 2.
                GameAnalyticsEventManager::StartTutorialStep(2);
                GameAnalyticsEventManager::CompleteTutorialStep();
            },
            {"tutorial/tutorial_step_started {\"step\":2}", "tutorial/tutorial_step_completed {\"step\":2}"}},
        CallCase{"RewardedOpportunity",
                 [] { GameAnalyticsEventManager::OnRVOpportunitySuggested("Magnet"); },
                 {"ads/rewarded_ad_suggested {\"placement_name\":\"Magnet\"}"}},
        CallCase{
            "AudioOn", [] { GameAnalyticsEventManager::SetAudioStatus(true); }, {"design/Audio:True {}"}},
        CallCase{
            "AudioOff", [] { GameAnalyticsEventManager::SetAudioStatus(false); }, {"design/Audio:False {}"}},
        CallCase{"ResourceEventsAreNotSent",
                 [] { GameAnalyticsEventManager::ResourceEvent("Cash", 40.0f, "Grinder"); },
                 {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, AdvertisingEventsGoToTheAnalyticsServiceUnderTheGamesName) {
    GameAnalyticsEventManager::ADEvent(engine::AdAction::Show, engine::AdType::RewardedVideo, "Garage");
    ASSERT_EQ(engine::AnalyticsService::AdEvents().size(), 1u);
    const engine::AdEvent event = engine::AnalyticsService::AdEvents()[0];
    EXPECT_EQ(event.action, engine::AdAction::Show);
    EXPECT_EQ(event.type, engine::AdType::RewardedVideo);
    EXPECT_EQ(event.sdkName, "TARVIK");
    EXPECT_EQ(event.placement, "Garage");
    // Advertising events go past the kit's tracker, so nothing is recorded there.
    EXPECT_TRUE(tracked.empty());
}

// The building's number is padded with zeros to five digits and never cut: 7 becomes 00007 while
// 123456 keeps its six. The level in the name is read when the event goes out, not when the
// building starts.
TEST_F(AnalyticsTest, BuildingEventsGoOutFiveSecondsLaterWithTheLevelThenCurrent) {
    game::GameManager::SetLevelOnCurrent(3);
    GameAnalyticsEventManager::StartBuilding(123456);
    GameAnalyticsEventManager::CompleteBuilding(7);
    // Four frames of one second each stay below the five second delay; the two after the level
    // change pass it.
    RunFrames(4, 1.0f);
    EXPECT_TRUE(tracked.empty());
    // The level moves on before the delay ends: the event carries the new one.
    game::GameManager::SetLevelOnCurrent(0);
    RunFrames(2, 1.0f);
    EXPECT_EQ(tracked, (std::vector<std::string>{"design/BlgStr_0_123456 {}", "design/BlgCom_0_00007 {}"}));
}

// The answer is what the notification service will reply; events holds the reports expected from
// it.
struct PermissionCase {
    const char* name;
    engine::PermissionStatus answer;
    std::vector<std::string> events;
};

class NotificationPermissionTest : public AnalyticsTest,
                                   public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermissionTest, ThePermissionIsAskedOnceAndItsAnswerReported) {
    // Has to be set before the controller exists, because the controller asks during its first
    // frames.
    engine::LocalNotifications::SetPermissionAnswer(GetParam().answer);
    engine::GameObject::Create("Notifications")->AddComponent<game::NotificationController>();
    RunFrames(2);
    EXPECT_TRUE(engine::LocalNotifications::IsInitialized());
    EXPECT_EQ(engine::LocalNotifications::PermissionRequestCount(), 1);
    EXPECT_EQ(tracked, GetParam().events);
    // Stored whatever the answer was, even while the request is still pending. This flag is what
    // keeps the next start from asking again.
    EXPECT_EQ(engine::Prefs::GetInt("HasAskedNotif", 0), 1);
    // The next start of the game asks no more.
    engine::Object::DestroyImmediate(&game::NotificationController::Instance()->GetGameObject());
    engine::GameObject::Create("Notifications")->AddComponent<game::NotificationController>();
    RunFrames(2);
    EXPECT_EQ(engine::LocalNotifications::PermissionRequestCount(), 1);
}

// Both kinds of refusal are reported under the same name. A pending request reports nothing,
// though it still counts as asked.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotificationPermissionTest,
    ::testing::Values(
        PermissionCase{"Allowed", engine::PermissionStatus::Allowed, {"design/AllowedNotif {}"}},
        PermissionCase{"Denied", engine::PermissionStatus::Denied, {"design/DeniedNotif {}"}},
        PermissionCase{
            "DeniedForGood", engine::PermissionStatus::DeniedDontAskAgain, {"design/DeniedNotif {}"}},
        PermissionCase{"Pending", engine::PermissionStatus::RequestPending, {}}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, TheTestNotificationReplacesTheStoredOneAMinuteFromNow) {
    game::NotificationController* notifications =
        engine::GameObject::Create("Notifications")->AddComponent<game::NotificationController>();
    // Stands for a test notification queued earlier: its id is stored, so queueing another must
    // cancel 41 before the new one takes its place.
    engine::Prefs::SetInt("NotifIDTEST", 41);
    notifications->QueueTestNotification();
    EXPECT_EQ(engine::LocalNotifications::Cancelled(), std::vector<int>{41});
    // No frame has run since the controller was added, so the list holds nothing but the test
    // notification.
    ASSERT_EQ(engine::LocalNotifications::Scheduled().size(), 1u);
    const engine::Notification shown = engine::LocalNotifications::Scheduled()[0].notification;
    EXPECT_EQ(shown.title, "🚜 Your Reward is Ready 🚜");
    EXPECT_EQ(shown.text, "Come claim your daily reward!");
    EXPECT_EQ(shown.smallIcon, "icon_1");
    EXPECT_EQ(shown.largeIcon, "icon_0");
    EXPECT_EQ(shown.data, "From Notification");
    // The test never moves the wall clock, so the fire time can be compared exactly.
    EXPECT_EQ(shown.fireTime, wallClock.AddSeconds(60));
}

} // namespace
