/*
 * Converts an analytics record to JSON text and back, with the same four member names on both
 * sides. Reading is all or nothing: a missing member, a wrong type or a bad time gives no record
 * and fills error.
 */
#include "kit/ads/max/AnalyticsData.h"

#include "kit/configuration/Json.h"
#include "kit/core/BoundedJson.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

std::string AnalyticsData::ToJson() const {
    return Json{{"AdType", AdType},
                {"PlacementId", PlacementId},
                {"WasClicked", WasClicked},
                {"Timestamp", Timestamp.ToUtcRoundTripString()}}
        .dump();
}

std::optional<AnalyticsData> AnalyticsData::FromJson(const std::string& text, std::string& error) {
    try {
        const Json json = Tarvik::Sdk::Foundation::ParseBoundedJson(text);
        // Filled locally, so a failure halfway never hands out a partial record. A missing member
        // or wrong type throws and ends in the catch below.
        AnalyticsData data;
        data.AdType = json.at("AdType").get<int>();
        data.PlacementId = json.at("PlacementId").get<std::string>();
        data.WasClicked = json.at("WasClicked").get<bool>();
        if (!engine::DateTime::TryParseUtcRoundTrip(json.at("Timestamp").get<std::string>(),
                                                    data.Timestamp)) {
            error = "the time " + json.at("Timestamp").dump() + " is not a UTC round-trip time";
            return std::nullopt;
        }
        return data;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace TarvikGames
