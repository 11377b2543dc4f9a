#pragma once

#include "engine/culture/TimeSpan.h"

namespace game {

/// The game's local notifications. Stand-in until the device services are built: only the queueing
/// of the daily-reward reminder.
class NotificationController {
public:
    /// Schedules the reward reminder to show after the delay.
    static void QueueNotification(engine::TimeSpan delay);
};

} // namespace game
