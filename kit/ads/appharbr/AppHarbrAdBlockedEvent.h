#pragma once

#include <string>

#include "kit/quill/AnalyticsEvent.h"

namespace Tarvik::Sdk::AppHarbrMax {

/// The ad-quality SDK blocked an ad: "appharbr_ad_blocked" with "ad_unit_id" and "ad_type" (the format).
class AppHarbrAdBlockedEvent : public TarvikGames::AnalyticsEvent {
public:
    AppHarbrAdBlockedEvent(const std::string& adUnitId, const std::string& adType)
        : AnalyticsEvent("ad_event", "appharbr_ad_blocked", {{"ad_unit_id", adUnitId}, {"ad_type", adType}}) {
    }
};

} // namespace Tarvik::Sdk::AppHarbrMax
