#pragma once

namespace Tarvik::Sdk::Metrics {

/// Marks a label that can be attached to a recorded metric value.
class IMetricLabel {
public:
    virtual ~IMetricLabel() = default;
};

} // namespace Tarvik::Sdk::Metrics
