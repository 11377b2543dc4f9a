#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Variantry {

using Configuration::Json;

/// The "segmentation" object of a live-operations answer.
struct SegmentationConfig {
    std::optional<std::vector<std::string>> SegmentNames;
    std::optional<std::string> SegmentBitArray;
    /// Each "category:event" or "event".
    std::optional<std::vector<std::string>> SegmentationEventNames;
};

/// The "config" object of a live-operations answer.
struct LiveOpsConfiguration {
    std::optional<std::vector<std::string>> VariantIds;
    std::optional<SegmentationConfig> Segmentation;
    std::optional<std::string> Hash;
    /// The experiment parameters, name -> any JSON value.
    std::optional<Json> Config;
};

/// A live-operations answer.
struct LiveOpsConfigResponse {
    std::vector<std::string> Warnings;
    std::optional<LiveOpsConfiguration> Configuration;

    /// Reads the answer: members not listed are ignored, missing ones stay none; a listed member of the
    /// wrong kind throws.
    static LiveOpsConfigResponse FromJson(const Json& json);
};

} // namespace Tarvik::Sdk::Variantry
