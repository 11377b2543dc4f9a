#pragma once

#include "kit/metrics/IMetricRecorderFactory.h"

namespace Tarvik::Sdk::Metrics {

/// A recorder that discards every value.
class NoMetricRecorder : public IMetricRecorder {
public:
    using IMetricRecorder::Record;
    /// Does nothing.
    void Record(double, const std::vector<const IMetricLabel*>&) override {}
};

/// Hands out one shared discarding recorder for every metric.
class NoMetricsRecorderFactory : public IMetricRecorderFactory {
public:
    using IMetricRecorderFactory::CreateGauge;
    NoMetricsRecorderFactory();
    /// The shared discarding recorder.
    std::shared_ptr<IMetricRecorder> CreateCounter(const std::string& metricName, const std::string& unit,
                                                   const std::vector<const IMetricLabel*>& labels) override;
    /// The shared discarding recorder.
    std::shared_ptr<IMetricRecorder> CreateGauge(const std::string& metricName, const std::string& unit,
                                                 const std::vector<const IMetricLabel*>& labels) override;

private:
    std::shared_ptr<IMetricRecorder> _noMetricRecorder;
};

} // namespace Tarvik::Sdk::Metrics
