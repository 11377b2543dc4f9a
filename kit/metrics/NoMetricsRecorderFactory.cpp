/*
 * Answers every counter and gauge request with the same do-nothing recorder, made once in the
 * constructor, so names, units and labels are ignored.
 */
#include "kit/metrics/NoMetricsRecorderFactory.h"

namespace Tarvik::Sdk::Metrics {

NoMetricsRecorderFactory::NoMetricsRecorderFactory()
    : _noMetricRecorder(std::make_shared<NoMetricRecorder>()) {}

std::shared_ptr<IMetricRecorder>
NoMetricsRecorderFactory::CreateCounter(const std::string&, const std::string&,
                                        const std::vector<const IMetricLabel*>&) {
    // The caller shares ownership, so the recorder stays valid even after the factory is gone.
    return _noMetricRecorder;
}

std::shared_ptr<IMetricRecorder>
NoMetricsRecorderFactory::CreateGauge(const std::string&, const std::string&,
                                      const std::vector<const IMetricLabel*>&) {
    return _noMetricRecorder;
}

} // namespace Tarvik::Sdk::Metrics
