/*
 * Keeps the default factory as a function-local static, which C++ initialises once even under
 * concurrent first calls.
 */
#include "kit/metrics/IMetricRecorderFactory.h"

#include "kit/metrics/NoMetricsRecorderFactory.h"

namespace Tarvik::Sdk::Metrics {

IMetricRecorderFactory& IMetricRecorderFactory::Default() {
    static NoMetricsRecorderFactory factory;
    return factory;
}

} // namespace Tarvik::Sdk::Metrics
