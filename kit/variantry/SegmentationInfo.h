#pragma once

#include <string>
#include <vector>

#include "kit/variantry/AnalyticsEventPredicate.h"

namespace Tarvik::Sdk::Variantry {

/// The player's experiment variants and segments, and the events that may change them.
class SegmentationInfo {
public:
    /// Empty lists and an empty bit array.
    SegmentationInfo() = default;
    /// The four parts as the server sent them; a list the server left out is passed as empty.
    SegmentationInfo(std::vector<std::string> variantIds, std::vector<std::string> segmentNames,
                     std::string segmentBitArray,
                     std::vector<AnalyticsEventPredicate> segmentationEventPredicates);

    /// The experiment variants the player is in.
    const std::vector<std::string>& VariantIds() const { return variantIds_; }
    /// The segment names.
    const std::vector<std::string>& SegmentNames() const { return segmentNames_; }
    /// The segment membership as the server encodes it.
    const std::string& SegmentBitArray() const { return segmentBitArray_; }
    /// The events that may change the segments.
    const std::vector<AnalyticsEventPredicate>& SegmentationEventPredicates() const { return predicates_; }

    /// Equal when every list is equal element by element, in order, and the bit arrays are equal.
    bool operator==(const SegmentationInfo&) const = default;

private:
    std::vector<std::string> variantIds_;
    std::vector<std::string> segmentNames_;
    std::string segmentBitArray_;
    std::vector<AnalyticsEventPredicate> predicates_;
};

} // namespace Tarvik::Sdk::Variantry
