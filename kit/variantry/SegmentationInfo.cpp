/*
 * Moves the four by-value arguments into the members, so a caller that passes temporaries copies
 * no list; there are no setters, so later changes replace the whole object.
 */
#include "kit/variantry/SegmentationInfo.h"

#include <utility>

namespace Tarvik::Sdk::Variantry {

SegmentationInfo::SegmentationInfo(std::vector<std::string> variantIds, std::vector<std::string> segmentNames,
                                   std::string segmentBitArray,
                                   std::vector<AnalyticsEventPredicate> segmentationEventPredicates)
    : variantIds_(std::move(variantIds)), segmentNames_(std::move(segmentNames)),
      segmentBitArray_(std::move(segmentBitArray)), predicates_(std::move(segmentationEventPredicates)) {}

} // namespace Tarvik::Sdk::Variantry
