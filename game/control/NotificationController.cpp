#include "game/control/NotificationController.h"

#include "engine/culture/DateTime.h"
#include "engine/services/LocalNotifications.h"

namespace game {

void NotificationController::QueueNotification(engine::TimeSpan delay) {
    engine::Notification notification;
    notification.title = "🚜 Your Reward is Ready 🚜";
    notification.text = "Come claim your daily reward!";
    notification.smallIcon = "icon_1";
    notification.largeIcon = "icon_0";
    notification.data = "From Notification";
    notification.fireTime = engine::DateTime::Now() + delay;
    engine::LocalNotifications::Schedule(notification);
}

} // namespace game
