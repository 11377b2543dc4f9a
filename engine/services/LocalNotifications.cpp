#include "engine/services/LocalNotifications.h"

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct State {
    bool initialized = false;
    PermissionStatus answer = PermissionStatus::Allowed;
    int permissionRequests = 0;
    int nextId = 1;
    std::vector<ScheduledNotification> scheduled;
    std::vector<int> cancelled;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void LocalNotifications::Initialize() {
    Current().initialized = true;
}

bool LocalNotifications::IsInitialized() {
    return Current().initialized;
}

void LocalNotifications::RequestPermission(std::function<void(PermissionStatus)> onAnswer) {
    State& state = Current();
    ++state.permissionRequests;
    if (onAnswer) {
        onAnswer(state.answer);
    }
}

int LocalNotifications::Schedule(const Notification& notification) {
    State& state = Current();
    int id = state.nextId++;
    state.scheduled.push_back({id, notification});
    return id;
}

void LocalNotifications::Cancel(int id) {
    State& state = Current();
    state.cancelled.push_back(id);
    std::erase_if(state.scheduled, [id](const ScheduledNotification& entry) { return entry.id == id; });
}

void LocalNotifications::SetPermissionAnswer(PermissionStatus status) {
    Current().answer = status;
}

int LocalNotifications::PermissionRequestCount() {
    return Current().permissionRequests;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return Current().scheduled;
}

std::vector<int> LocalNotifications::Cancelled() {
    return Current().cancelled;
}

void LocalNotifications::Reset() {
    Current() = State();
}

namespace {
const bool registered = ProcessStateRegistry::Register("LocalNotifications", &LocalNotifications::Reset);
} // namespace

} // namespace engine
