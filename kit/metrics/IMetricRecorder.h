#pragma once

#include <vector>

#include "kit/metrics/IMetricLabel.h"

namespace Tarvik::Sdk::Metrics {

/// Records values of one metric.
class IMetricRecorder {
public:
    virtual ~IMetricRecorder() = default;
    /// Records a value without labels.
    virtual void Record(double value) { Record(value, {}); }
    /// Records a value with labels; the labels are only read during the call.
    virtual void Record(double value, const std::vector<const IMetricLabel*>& labels) = 0;
};

} // namespace Tarvik::Sdk::Metrics
