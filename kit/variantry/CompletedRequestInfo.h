#pragma once

#include <optional>
#include <string>

#include "engine/culture/TimeSpan.h"

namespace Tarvik::Sdk::Variantry {

/// One finished live-operations request, for the kit core's analytics.
struct CompletedRequestInfo {
    std::string RequestPath;
    std::string UserId;
    /// None on success.
    std::optional<std::string> Error;
    engine::TimeSpan Duration;
};

} // namespace Tarvik::Sdk::Variantry
