#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/culture/DateTime.h"

namespace engine {

/// The player's answer to the notification permission request.
enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied, DeniedDontAskAgain };

/// One local notification.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// Data handed back to the game when the player opens the notification.
    std::string data;
    /// Local wall-clock time at which it shows.
    DateTime fireTime;
};

/// A notification that was scheduled and not cancelled.
struct ScheduledNotification {
    int id = 0;
    Notification notification;
};

/// Local notifications. This back end shows nothing: it records what it is asked, and answers the
/// permission request with a settable status, so tests and the headless run can show it.
/// Main thread only.
class LocalNotifications {
public:
    /// Starts the service.
    static void Initialize();
    /// True once Initialize ran.
    static bool IsInitialized();
    /// Asks the player for permission; the answer arrives through onAnswer (here at once).
    static void RequestPermission(std::function<void(PermissionStatus)> onAnswer);
    /// Schedules a notification; returns its id (ids start at 1 and are never reused).
    static int Schedule(const Notification& notification);
    /// Cancels a scheduled notification; an unknown id does nothing.
    static void Cancel(int id);

    /// Sets the answer the next permission requests get (Allowed unless set).
    static void SetPermissionAnswer(PermissionStatus status);
    /// Number of permission requests so far.
    static int PermissionRequestCount();
    /// Notifications scheduled and not cancelled, in the order scheduled.
    static std::vector<ScheduledNotification> Scheduled();
    /// Ids cancelled, in order (including unknown ones).
    static std::vector<int> Cancelled();
    /// Forgets everything (tests).
    static void Reset();
};

} // namespace engine
