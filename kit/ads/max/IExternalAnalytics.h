#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/quill/AnalyticsEvent.h"

namespace Tarvik::Sdk::MediationMax {

/// How the mediation module reaches the kit core's analytics and builds the custom data of its ads.
class IExternalAnalytics {
public:
    virtual ~IExternalAnalytics() = default;
    /// Raised when the banners' custom data should be rebuilt.
    virtual engine::Event<>& CustomBannerDataInvalidated() = 0;
    /// The kit's user id.
    virtual std::string UserId() = 0;
    /// Waits for the kit core's first phase, then listens for changes of the banners' custom data.
    virtual engine::Task<> Initialize() = 0;
    /// Hands the event to the kit core's tracker.
    virtual void TrackEvent(TarvikGames::AnalyticsEvent analyticsEvent) = 0;
    /// The JSON custom data of a full-screen show.
    virtual std::string GetCustomFullScreenAdDataFor(const std::string& adUnitId,
                                                     const std::string& placementName) = 0;
    /// The JSON custom data of a banner.
    virtual std::string GetCustomBannerDataFor(const std::string& adUnitId,
                                               const std::string& placementName) = 0;
};

} // namespace Tarvik::Sdk::MediationMax
