/*
 * Keeps analytics events in process-wide memory, one list for each kind of event. The senders
 * build an event and append it through Record, and the getters return snapshots through Copy, both
 * under one shared mutex. Order is kept within a list but not between lists, so a design event and
 * an error event can't be put in sequence afterwards. The lists grow until Reset empties them.
 */
#include "engine/services/AnalyticsService.h"

#include <mutex>

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

// The mutex guards all the lists below; code that touches one has to hold it.
struct AnalyticsServiceState {
    std::mutex mutex;
    std::vector<DesignEvent> design;
    std::vector<ProgressionEvent> progression;
    std::vector<ResourceEvent> resource;
    std::vector<ErrorEvent> error;
    std::vector<AdEvent> ad;
};

AnalyticsServiceState& SharedAnalyticsService() {
    // Created on first use, with initialisation that the language makes thread-safe, so the first
    // calls may come from several threads at once.
    static AnalyticsServiceState state;
    return state;
}

// The member pointer selects the list and fixes the event type, so an event can't land in a list
// of another kind. The event is built by the caller before the lock is taken, and inside it is
// just moved into place.
template <typename Event>
void Record(std::vector<Event> AnalyticsServiceState::*list, Event event) {
    AnalyticsServiceState& state = SharedAnalyticsService();
    std::lock_guard lock(state.mutex);
    (state.*list).push_back(std::move(event));
}

template <typename Event>
std::vector<Event> Copy(std::vector<Event> AnalyticsServiceState::*list) {
    AnalyticsServiceState& state = SharedAnalyticsService();
    std::lock_guard lock(state.mutex);
    // The returned vector is copied before the lock is released, so later events don't change what
    // the caller holds.
    return state.*list;
}

} // namespace

void AnalyticsService::SendDesignEvent(const std::string& name, std::optional<float> value) {
    Record(&AnalyticsServiceState::design, DesignEvent{name, value});
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                            const std::string& progression02,
                                            const std::string& progression03, std::optional<int> score) {
    Record(&AnalyticsServiceState::progression,
           ProgressionEvent{status, progression01, progression02, progression03, score});
}

void AnalyticsService::SendResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    Record(&AnalyticsServiceState::resource, ResourceEvent{flow, currency, amount, itemType, itemId});
}

void AnalyticsService::SendErrorEvent(ErrorSeverity severity, const std::string& message) {
    Record(&AnalyticsServiceState::error, ErrorEvent{severity, message});
}

void AnalyticsService::SendAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                   const std::string& placement) {
    Record(&AnalyticsServiceState::ad, AdEvent{action, type, sdkName, placement});
}

std::vector<DesignEvent> AnalyticsService::DesignEvents() {
    return Copy(&AnalyticsServiceState::design);
}

std::vector<ProgressionEvent> AnalyticsService::ProgressionEvents() {
    return Copy(&AnalyticsServiceState::progression);
}

std::vector<ResourceEvent> AnalyticsService::ResourceEvents() {
    return Copy(&AnalyticsServiceState::resource);
}

std::vector<ErrorEvent> AnalyticsService::ErrorEvents() {
    return Copy(&AnalyticsServiceState::error);
}

std::vector<AdEvent> AnalyticsService::AdEvents() {
    return Copy(&AnalyticsServiceState::ad);
}

void AnalyticsService::Reset() {
    AnalyticsServiceState& state = SharedAnalyticsService();
    // One lock spans all the clears, so no other thread can record or copy between them.
    std::lock_guard lock(state.mutex);
    state.design.clear();
    state.progression.clear();
    state.resource.clear();
    state.error.clear();
    state.ad.clear();
}

namespace {
// Defined for its initialiser, which hands Reset to the registry during static initialisation; the
// value itself is not read here.
const bool analyticsServiceRegistered =
    ProcessStateRegistry::Register("AnalyticsService", &AnalyticsService::Reset);
} // namespace

} // namespace engine
