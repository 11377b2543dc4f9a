#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/metrics/IMetricRecorder.h"

namespace Tarvik::Sdk::Metrics {

/// Makes the recorders of counters and gauges.
class IMetricRecorderFactory {
public:
    virtual ~IMetricRecorderFactory() = default;
    /// A recorder of a counter with its unit and fixed labels.
    virtual std::shared_ptr<IMetricRecorder>
    CreateCounter(const std::string& metricName, const std::string& unit,
                  const std::vector<const IMetricLabel*>& labels) = 0;
    /// A recorder of a gauge without a unit.
    virtual std::shared_ptr<IMetricRecorder> CreateGauge(const std::string& metricName,
                                                         const std::vector<const IMetricLabel*>& labels) {
        return CreateGauge(metricName, "", labels);
    }
    /// A recorder of a gauge with its unit and fixed labels.
    virtual std::shared_ptr<IMetricRecorder> CreateGauge(const std::string& metricName,
                                                         const std::string& unit,
                                                         const std::vector<const IMetricLabel*>& labels) = 0;

    /// The process-wide factory: one that discards everything, made on first use.
    static IMetricRecorderFactory& Default();
};

} // namespace Tarvik::Sdk::Metrics
