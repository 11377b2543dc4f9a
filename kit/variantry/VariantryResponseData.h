#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/variantry/AnalyticsEventPredicate.h"
#include "kit/variantry/LiveOpsConfigResponse.h"

namespace Tarvik::Sdk::Variantry {

/// The variant configuration as the client keeps it in memory, in the cache file and in the packaged
/// default response.
struct VariantryResponseData {
    std::optional<std::vector<std::string>> VariantIds;
    std::optional<std::vector<std::string>> SegmentNames;
    std::optional<std::string> SegmentBitArray;
    std::optional<std::vector<AnalyticsEventPredicate>> SegmentationEventPredicates;
    std::optional<std::string> ConfigHash;
    /// Parameter name -> JSON value, as the server sent them.
    std::optional<Json> Config;

    /// True when the record names its configuration (a hash that is not empty). A record without one is
    /// no configuration: it is neither cached nor published.
    bool HasConfiguration() const { return ConfigHash && !ConfigHash->empty(); }

    /// The file form: the six members in declaration order, null for a field without a value.
    Json ToJson() const;
    /// Reads the file form; missing and null members are none, a member of the wrong kind throws.
    static VariantryResponseData FromJson(const Json& json);

    /// The record of a server answer's "config" object; none gives none. Predicate texts that do not
    /// parse are left out.
    static std::optional<VariantryResponseData>
    FromLiveOpsConfiguration(const std::optional<LiveOpsConfiguration>& configuration);
    /// "category:event" or "event" (any category); none for text with more than one colon.
    static std::optional<AnalyticsEventPredicate> ParseEventPredicate(const std::string& text);
};

} // namespace Tarvik::Sdk::Variantry
