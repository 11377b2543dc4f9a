#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/culture/DateTime.h"
#include "kit/quill/AnalyticsEvent.h"
#include "kit/sim/MediationAdInfo.h"

namespace TarvikGames {

// The mediation module's advertising analytics events. Each fills its payload under the underscore-case
// names of its properties; the kit core adds its own entries when it sends them.

/// Base of the ad events: "ad_type" (the short code of the ad type) and "ad_unit".
class MaxAdEvent : public AnalyticsEvent {
public:
    /// "rv", "is", "bn" for 2, 4, 6; "unknown" otherwise.
    static const char* AdTypeCode(int adType);

protected:
    MaxAdEvent(std::string category, std::string name, int adType, const std::string& adUnit);
};

/// A load began.
class AdLoadStartedEvent : public MaxAdEvent {
public:
    AdLoadStartedEvent(int adType, const std::string& adUnit);
};

/// A load succeeded, with its time and the SDK's waterfall.
class AdLoadSucceededEvent : public MaxAdEvent {
public:
    AdLoadSucceededEvent(int adType, const std::string& adUnit, engine::TimeSpan loadTime,
                         const sim::MediationAdInfo* adInfo);
};

/// A load failed, with its time, the SDK's waterfall and its error (only when the error has a waterfall).
class AdLoadFailedEvent : public MaxAdEvent {
public:
    AdLoadFailedEvent(int adType, const std::string& adUnit, engine::TimeSpan loadTime,
                      const sim::MediationErrorInfo* errorInfo);
};

/// How long a full-screen ad was on screen and whether it was clicked.
class AdDurationEvent : public MaxAdEvent {
public:
    AdDurationEvent(int adType, const std::string& networkName, const std::string& adUnit, float duration,
                    bool wasClicked);
};

/// The previous session ended while a full-screen ad was open.
class AppKilledDuringAdEvent : public MaxAdEvent {
public:
    AppKilledDuringAdEvent(int adType, const std::string& adUnit, engine::DateTime adOpenTimestamp);
};

} // namespace TarvikGames
