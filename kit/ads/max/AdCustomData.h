#pragma once

#include <map>
#include <optional>
#include <string>

namespace Tarvik::Sdk::MediationMax {

/// What a banner sends with itself: its placement and the player's experiment and segments.
class BannerCustomData {
public:
    BannerCustomData(std::optional<std::string> placementName, std::optional<std::string> impressionId,
                     std::optional<std::string> variantryId, std::optional<std::string> segmentBitArray);
    /// One JSON object, members in declaration order, missing texts as null.
    std::string ToJsonString() const;

    const std::optional<std::string> PlacementName;
    const std::optional<std::string> ImpressionId;
    const std::optional<std::string> VariantryId;
    const std::optional<std::string> SegmentBitArray;
};

/// What a full-screen show sends with itself: the banner's data, the play time, the level, the version
/// and the kit's user properties.
class AdCustomData : public BannerCustomData {
public:
    /// Copies the kit core's current user properties.
    AdCustomData(std::optional<std::string> placementName, std::optional<std::string> impressionId,
                 std::optional<std::string> variantryId, std::optional<std::string> segmentBitArray,
                 double totalPlayTime, int level, std::optional<std::string> appVersion);
    /// The fixed members, then one member per user property in key order (a name may repeat a key).
    std::string ToJsonString() const;

    const double TotalPlayTime;
    const int Level;
    const std::optional<std::string> AppVersion;

private:
    std::map<std::string, std::string> _analyticsProperties;
};

} // namespace Tarvik::Sdk::MediationMax
