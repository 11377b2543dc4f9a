/*
 * Builds the payloads of the ad analytics events while they are constructed. MaxAdEvent hands the
 * category, the name and the two common entries to its base; derived constructors that need more
 * add theirs to Parameters, so an event is complete once constructed. The two load-result events
 * share AddWaterfall and NetworksOf, which keep the same keys present whether or not the SDK gave
 * a waterfall. Report pointers passed in may be null and are read only during construction.
 */
#include "kit/ads/max/MaxAdEvents.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

// Text, not a JSON null: a missing name stays a string, so the field keeps one type.
constexpr const char* kNull = "null";

// Integer division cuts toward zero, so 1.9 ms is reported as 1.
int64_t WholeMilliseconds(engine::TimeSpan span) {
    return span.Ticks() / (engine::TimeSpan::kTicksPerSecond / 1000);
}

// One entry per response, in the waterfall's order. An empty response still gets a placeholder, so
// three responses with the second empty give three entries and the positions are kept.
Json NetworksOf(const sim::WaterfallInfo& waterfall) {
    Json networks = Json::array();
    for (const std::optional<sim::NetworkResponseInfo>& response : waterfall.NetworkResponses) {
        if (!response) {
            networks.push_back({{"name", kNull}, {"ad_load_state", kNull}, {"latency_ms", 0}, {"error", ""}});
            continue;
        }
        // The network can be missing or have an empty name; both are sent as "null".
        const bool named = response->MediatedNetwork && !response->MediatedNetwork->Name.empty();
        networks.push_back({{"name", named ? response->MediatedNetwork->Name : std::string(kNull)},
                            {"ad_load_state", sim::AdLoadStateName(response->LoadState)},
                            {"latency_ms", response->LatencyMillis},
                            {"error", response->Error.value_or("")}});
    }
    return networks;
}

void AddWaterfall(Json& parameters, engine::TimeSpan loadTime, const sim::WaterfallInfo* waterfall) {
    parameters["load_time_ms"] = WholeMilliseconds(loadTime);
    parameters["wf_name"] = waterfall != nullptr ? waterfall->Name : kNull;
    parameters["wf_test"] = waterfall != nullptr ? waterfall->TestName : kNull;
    parameters["wf_latency_ms"] = waterfall != nullptr ? waterfall->LatencyMillis : 0;
}

} // namespace

const char* MaxAdEvent::AdTypeCode(int adType) {
    switch (adType) {
    case 2:
        return "rv";
    case 4:
        return "is";
    case 6:
        return "bn";
    default:
        return "unknown";
    }
}

MaxAdEvent::MaxAdEvent(std::string category, std::string name, int adType, const std::string& adUnit)
    : AnalyticsEvent(std::move(category), std::move(name),
                     {{"ad_type", AdTypeCode(adType)}, {"ad_unit", adUnit}}) {}

AdLoadStartedEvent::AdLoadStartedEvent(int adType, const std::string& adUnit)
    : MaxAdEvent("ad_load", "load_started", adType, adUnit) {}

AdLoadSucceededEvent::AdLoadSucceededEvent(int adType, const std::string& adUnit, engine::TimeSpan loadTime,
                                           const sim::MediationAdInfo* adInfo)
    : MaxAdEvent("ad_load", "load_succeeded", adType, adUnit) {
    const sim::WaterfallInfo* waterfall =
        adInfo != nullptr && adInfo->Waterfall ? &*adInfo->Waterfall : nullptr;
    AddWaterfall(Parameters, loadTime, waterfall);
    Parameters["networks"] = waterfall != nullptr ? NetworksOf(*waterfall) : Json::array();
}

AdLoadFailedEvent::AdLoadFailedEvent(int adType, const std::string& adUnit, engine::TimeSpan loadTime,
                                     const sim::MediationErrorInfo* errorInfo)
    : MaxAdEvent("ad_load", "load_failed", adType, adUnit) {
    const sim::WaterfallInfo* waterfall =
        errorInfo != nullptr && errorInfo->Waterfall ? &*errorInfo->Waterfall : nullptr;
    AddWaterfall(Parameters, loadTime, waterfall);
    // The waterfall decides, not errorInfo: an error with code 5 but no waterfall is sent as 0
    // with the message "null". A waterfall also implies that errorInfo is not null, so reading it
    // here is allowed.
    Parameters["wf_error_code"] = waterfall != nullptr ? static_cast<int64_t>(errorInfo->Code) : 0;
    Parameters["wf_error_message"] = waterfall != nullptr ? errorInfo->Message : kNull;
    Parameters["networks"] = waterfall != nullptr ? NetworksOf(*waterfall) : Json::array();
}

AdDurationEvent::AdDurationEvent(int adType, const std::string& networkName, const std::string& adUnit,
                                 float duration, bool wasClicked)
    : MaxAdEvent("ad_event", "ad_duration", adType, adUnit) {
    Parameters["duration"] = duration;
    Parameters["was_clicked"] = wasClicked;
    Parameters["network_name"] = networkName;
}

AppKilledDuringAdEvent::AppKilledDuringAdEvent(int adType, const std::string& adUnit,
                                               engine::DateTime adOpenTimestamp)
    : MaxAdEvent("ad_event", "app_killed_during_ad", adType, adUnit) {
    Parameters["ad_open_timestamp"] = adOpenTimestamp.ToUtcRoundTripString();
}

} // namespace TarvikGames
