#pragma once

#include <string>

#include "engine/culture/TimeSpan.h"
#include "kit/core/HttpRequest.h"

namespace Tarvik::Sdk::Variantry {

/// Where and how the live-operations request is sent.
struct LiveOpsClientConfig {
    /// Scheme and host of the server: RUBBLE_LIVEOPS_HOST; empty when none is configured, and then nothing
    /// is requested. Anything but https is refused unless the host is this machine.
    std::string LiveOpsHost = DefaultHost();
    std::string ConfigRequestPath = "/api/v2/config";
    std::string EnvironmentsRequestPath = "/api/environments";
    /// The time-out of each attempt.
    engine::TimeSpan SingleRequestTimeout = engine::TimeSpan::FromSeconds(2);
    /// Retries after the first attempt.
    int RequestRetryCount = 2;
    /// The wait between attempts; empty sleeps (tests record instead).
    Networking::HttpRequest::RetryWait RetryWait;

    /// The host of this deployment.
    static std::string DefaultHost();
};

} // namespace Tarvik::Sdk::Variantry
