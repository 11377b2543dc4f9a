/*
 * Asks for notification permission once, records the answer as an analytics event and keeps the
 * set of scheduled daily reminders. Start requests the permission and then, whatever the answer,
 * starts a routine that has DailyRewardsManager reset its notifications. ScheduleReminders
 * replaces the whole set, using the ids it saved in the preferences to cancel the previous one,
 * even after a restart.
 */
#include "game/control/NotificationController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/culture/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/utility/MiscUtility.h"

namespace game {

namespace {

engine::Notification Reminder(engine::DateTime fireTime) {
    return engine::Notification{"🚜 Your Reward is Ready 🚜",
                                "Come claim your daily reward!",
                                "icon_1",
                                "icon_0",
                                "From Notification",
                                fireTime};
}

} // namespace

void NotificationController::Awake() {
    if (CreateSingleton()) {
        engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    }
}

void NotificationController::Start() {
    engine::LocalNotifications::Initialize();
    if (engine::Prefs::GetInt(ControlKeys::HasAskedNotif, 0) == 0) {
        // Saved before the request, so a game closed while the question is open does not ask
        // again.
        engine::Prefs::SetInt(ControlKeys::HasAskedNotif, 1);
        // The answer can arrive after this object is gone, so the callback holds a reference it
        // can test.
        engine::Ref<NotificationController> self(this);
        engine::LocalNotifications::RequestPermission([self](engine::PermissionStatus status) {
            if (self) {
                self->OnPermissionGranted(status);
            }
        });
    }
    StartRoutine(ScheduleDailyReminders());
}

engine::Routine NotificationController::ScheduleDailyReminders() {
    engine::Ref<NotificationController> self(this);
    // The manager is looked up after two frame ends, so an instance created in the meantime is
    // still found.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    if (!self) {
        co_return;
    }
    if (DailyRewardsManager* rewards = DailyRewardsManager::Instance()) {
        rewards->ResetNotifications(0);
    }
}

// The returned id is what ScheduleReminders saves in order to cancel the reminder later.
int NotificationController::QueueNotification(engine::TimeSpan delay) {
    return engine::LocalNotifications::Schedule(Reminder(engine::DateTime::Now() + delay));
}

void NotificationController::ScheduleReminders(const std::vector<engine::TimeSpan>& delays) {
    // The old ids are cancelled before the list is overwritten below, because afterwards nothing
    // here would know them.
    for (int id :
         MiscUtility::ParseIntegerList(engine::Prefs::GetString(ControlKeys::DailyReminderIds, ""))) {
        engine::LocalNotifications::Cancel(id);
    }
    std::vector<int> scheduled;
    for (const engine::TimeSpan& delay : delays) {
        scheduled.push_back(QueueNotification(delay));
    }
    // Ids 5 and 6 are saved as "5,6", the form the loop above reads back. An empty list of delays
    // thus only cancels.
    engine::Prefs::SetString(ControlKeys::DailyReminderIds, fmt::format("{}", fmt::join(scheduled, ",")));
}

void NotificationController::QueueTestNotification() {
    const int previous = engine::Prefs::GetInt(ControlKeys::NotifIDTEST, -1);
    if (previous != -1) {
        engine::LocalNotifications::Cancel(previous);
    }
    QueueNotification(engine::TimeSpan::FromMinutes(kTestNotificationMinutes));
}

// Both forms of refusal count as one event; any other status sends none.
void NotificationController::OnPermissionGranted(engine::PermissionStatus status) {
    if (status == engine::PermissionStatus::Allowed) {
        GameAnalyticsEventManager::DesignEvent("AllowedNotif");
    } else if (status == engine::PermissionStatus::Denied ||
               status == engine::PermissionStatus::DeniedDontAskAgain) {
        GameAnalyticsEventManager::DesignEvent("DeniedNotif");
    }
}

} // namespace game
