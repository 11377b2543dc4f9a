/*
 * Keeps a process-wide record of notification calls and answers them from memory. The static
 * methods share one state object, reached through a single accessor. Schedule files entries under
 * fresh ids, Cancel takes them out again while noting the id, and a permission request is answered
 * from a stored status.
 */
#include "engine/services/LocalNotifications.h"

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct LocalNotificationsState {
    bool initialized = false;
    PermissionStatus answer = PermissionStatus::Allowed;
    int permissionRequests = 0;
    // Counts up only, so after ids 1 and 2 the next is 3 even if 2 was cancelled. Reset starts it
    // at 1 again.
    int nextId = 1;
    std::vector<ScheduledNotification> scheduled;
    std::vector<int> cancelled;
};

LocalNotificationsState& SharedLocalNotifications() {
    // Built on first use, so it is ready even if another file's static initialiser calls in early.
    static LocalNotificationsState state;
    return state;
}

} // namespace

void LocalNotifications::Initialize() {
    SharedLocalNotifications().initialized = true;
}

bool LocalNotifications::IsInitialized() {
    return SharedLocalNotifications().initialized;
}

void LocalNotifications::RequestPermission(std::function<void(PermissionStatus)> onAnswer) {
    LocalNotificationsState& state = SharedLocalNotifications();
    ++state.permissionRequests;
    // Calling an empty std::function would throw, so a request without a callback is just counted.
    if (onAnswer) {
        onAnswer(state.answer);
    }
}

int LocalNotifications::Schedule(const Notification& notification) {
    LocalNotificationsState& state = SharedLocalNotifications();
    int id = state.nextId++;
    state.scheduled.push_back({id, notification});
    return id;
}

void LocalNotifications::Cancel(int id) {
    LocalNotificationsState& state = SharedLocalNotifications();
    // Recorded before the search, so cancelling the same id twice leaves two entries here.
    state.cancelled.push_back(id);
    std::erase_if(state.scheduled, [id](const ScheduledNotification& entry) { return entry.id == id; });
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus status) {
    SharedLocalNotifications().answer = status;
}

int LocalNotifications::PermissionRequestCount() {
    return SharedLocalNotifications().permissionRequests;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return SharedLocalNotifications().scheduled;
}

std::vector<int> LocalNotifications::Cancelled() {
    return SharedLocalNotifications().cancelled;
}

void LocalNotifications::Reset() {
    // Assigning a fresh state also puts the permission answer back to Allowed and clears the
    // initialized flag.
    SharedLocalNotifications() = LocalNotificationsState();
}

namespace {
// The constant exists so that the registration runs during static initialisation.
const bool localNotificationsRegistered =
    ProcessStateRegistry::Register("LocalNotifications", &LocalNotifications::Reset);
} // namespace

} // namespace engine
