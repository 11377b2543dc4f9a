/*
 * Builds the JSON text that travels with a banner or a full-screen show. Both forms share the four
 * banner members; the full-screen one adds play time, level, version and a copy of the user
 * properties. The values are fixed at construction, so repeated calls give the same text.
 */
#include "kit/ads/max/AdCustomData.h"

#include "kit/configuration/Json.h"
#include "kit/quill/Analytics.h"

namespace Tarvik::Sdk::MediationMax {

using Configuration::Json;

namespace {

// Only a missing text becomes null; an empty one stays an empty JSON string.
Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

} // namespace

BannerCustomData::BannerCustomData(std::optional<std::string> placementName,
                                   std::optional<std::string> impressionId,
                                   std::optional<std::string> variantryId,
                                   std::optional<std::string> segmentBitArray)
    : PlacementName(std::move(placementName)), ImpressionId(std::move(impressionId)),
      VariantryId(std::move(variantryId)), SegmentBitArray(std::move(segmentBitArray)) {}

std::string BannerCustomData::ToJsonString() const {
    return Json{{"placement", TextOrNull(PlacementName)},
                {"impression_id", TextOrNull(ImpressionId)},
                {"variantryid", TextOrNull(VariantryId)},
                {"segment_bit_array", TextOrNull(SegmentBitArray)}}
        .dump();
}

AdCustomData::AdCustomData(std::optional<std::string> placementName, std::optional<std::string> impressionId,
                           std::optional<std::string> variantryId, std::optional<std::string> segmentBitArray,
                           double totalPlayTime, int level, std::optional<std::string> appVersion)
    : BannerCustomData(std::move(placementName), std::move(impressionId), std::move(variantryId),
                       std::move(segmentBitArray)),
      TotalPlayTime(totalPlayTime), Level(level), AppVersion(std::move(appVersion)),
      _analyticsProperties(TarvikGames::Analytics::GetUserProperties()) {}

// Hides the base method and does not override it, so a call through a BannerCustomData reference
// writes only the four banner members.
std::string AdCustomData::ToJsonString() const {
    std::string text =
        Json{{"placement", TextOrNull(PlacementName)}, {"impression_id", TextOrNull(ImpressionId)},
             {"variantryid", TextOrNull(VariantryId)}, {"segment_bit_array", TextOrNull(SegmentBitArray)},
             {"total_playtime", TotalPlayTime},        {"level", Level},
             {"app_version", TextOrNull(AppVersion)}}
            .dump();
    // Written by hand: a property may repeat a fixed key, which a JSON object value cannot hold.
    text.pop_back();
    // The closing brace is off and the fixed members are always there, so each property can start
    // with a comma: vip with value 1 appends ,"vip":"1" to the text. Dumping name and value
    // separately quotes and escapes both.
    for (const auto& [name, value] : _analyticsProperties) {
        text += "," + Json(name).dump() + ":" + Json(value).dump();
    }
    return text + "}";
}

} // namespace Tarvik::Sdk::MediationMax
