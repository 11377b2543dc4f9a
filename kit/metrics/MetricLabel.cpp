/*
 * Builds labels with a name and at most one value; an optional that a constructor does not set
 * stays empty.
 */
#include "kit/metrics/MetricLabel.h"

#include <utility>

namespace Tarvik::Sdk::Metrics {

MetricLabel::MetricLabel(std::string name) : Name(std::move(name)) {}

MetricLabel::MetricLabel(std::string name, bool value) : Name(std::move(name)), BoolValue(value) {}

MetricLabel::MetricLabel(std::string name, std::string value)
    : Name(std::move(name)), StringValue(std::move(value)) {}

// Value must not be null, since std::string is built from it.
MetricLabel::MetricLabel(std::string name, const char* value)
    : MetricLabel(std::move(name), std::string(value)) {}

} // namespace Tarvik::Sdk::Metrics
