#pragma once

#include <optional>
#include <string>

#include "kit/metrics/IMetricLabel.h"

namespace Tarvik::Sdk::Metrics {

/// A named label with an optional text or bool value.
class MetricLabel : public IMetricLabel {
public:
    /// A label without a value.
    explicit MetricLabel(std::string name);
    /// A label with a bool value.
    MetricLabel(std::string name, bool value);
    /// A label with a text value.
    MetricLabel(std::string name, std::string value);
    /// A label with a text value (a literal would otherwise pick the bool constructor).
    MetricLabel(std::string name, const char* value);

    /// The label's name.
    std::string Name;
    /// The text value, or none.
    std::optional<std::string> StringValue;
    /// The bool value, or none.
    std::optional<bool> BoolValue;
};

} // namespace Tarvik::Sdk::Metrics
