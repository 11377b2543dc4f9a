#pragma once

#include <optional>
#include <string>

#include "engine/culture/DateTime.h"

namespace TarvikGames {

/// One ad's analytics facts; stored as JSON for the app-kill record.
struct AnalyticsData {
    /// The ad type's number (TarvikGames::AdType).
    int AdType = 0;
    /// The placement; in the app-kill record the ad unit id.
    std::string PlacementId;
    bool WasClicked = false;
    /// A UTC time.
    engine::DateTime Timestamp;

    /// {"AdType", "PlacementId", "WasClicked", "Timestamp" (UTC, ISO 8601 round-trip)} in that order.
    std::string ToJson() const;
    /// The record of a JSON text that ToJson wrote; none when it does not read.
    static std::optional<AnalyticsData> FromJson(const std::string& text, std::string& error);
};

} // namespace TarvikGames
