#include "engine/services/AnalyticsService.h"

#include <mutex>

#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<DesignEvent> design;
    std::vector<ProgressionEvent> progression;
    std::vector<ResourceEvent> resource;
    std::vector<ErrorEvent> error;
    std::vector<AdEvent> ad;
};

State& Current() {
    static State state;
    return state;
}

template <typename Event>
void Record(std::vector<Event> State::*list, Event event) {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    (state.*list).push_back(std::move(event));
}

template <typename Event>
std::vector<Event> Copy(std::vector<Event> State::*list) {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    return state.*list;
}

} // namespace

void AnalyticsService::SendDesignEvent(const std::string& name, std::optional<float> value) {
    Record(&State::design, DesignEvent{name, value});
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                            const std::string& progression02,
                                            const std::string& progression03, std::optional<int> score) {
    Record(&State::progression, ProgressionEvent{status, progression01, progression02, progression03, score});
}

void AnalyticsService::SendResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    Record(&State::resource, ResourceEvent{flow, currency, amount, itemType, itemId});
}

void AnalyticsService::SendErrorEvent(ErrorSeverity severity, const std::string& message) {
    Record(&State::error, ErrorEvent{severity, message});
}

void AnalyticsService::SendAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                   const std::string& placement) {
    Record(&State::ad, AdEvent{action, type, sdkName, placement});
}

std::vector<DesignEvent> AnalyticsService::DesignEvents() {
    return Copy(&State::design);
}

std::vector<ProgressionEvent> AnalyticsService::ProgressionEvents() {
    return Copy(&State::progression);
}

std::vector<ResourceEvent> AnalyticsService::ResourceEvents() {
    return Copy(&State::resource);
}

std::vector<ErrorEvent> AnalyticsService::ErrorEvents() {
    return Copy(&State::error);
}

std::vector<AdEvent> AnalyticsService::AdEvents() {
    return Copy(&State::ad);
}

void AnalyticsService::Reset() {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    state.design.clear();
    state.progression.clear();
    state.resource.clear();
    state.error.clear();
    state.ad.clear();
}

namespace {
const bool registered = ProcessStateRegistry::Register("AnalyticsService", &AnalyticsService::Reset);
} // namespace

} // namespace engine
