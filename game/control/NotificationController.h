#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/culture/TimeSpan.h"
#include "engine/serialization/Declaration.h"
#include "engine/services/LocalNotifications.h"

namespace game {

/// The persistent starter of local notifications: asks the player's permission once per install, schedules
/// the daily-reward reminder, and has the daily rewards schedule their reminders at every start.
class NotificationController : public engine::Singleton<NotificationController> {
public:
    /// Delay of the test notification.
    static constexpr double kTestNotificationMinutes = 1.0;

    /// Schedules the reminder to show after the delay; returns its id.
    static int QueueNotification(engine::TimeSpan delay);
    /// Replaces the daily-reward reminders: withdraws those scheduled before, in this run or an earlier
    /// one, then schedules one per delay.
    static void ScheduleReminders(const std::vector<engine::TimeSpan>& delays);
    /// Cancels the stored test notification (when any), then schedules the reminder a minute from now.
    void QueueTestNotification();
    /// The permission answer: design event "AllowedNotif" or "DeniedNotif".
    void OnPermissionGranted(engine::PermissionStatus status);

    void Awake() override;
    void Start() override;

    static void Declare(engine::Declaration<NotificationController>&) {}

private:
    /// Two frame ends after the start, the daily rewards schedule their reminders.
    engine::Routine ScheduleDailyReminders();
};

} // namespace game
