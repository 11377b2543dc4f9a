/*
 * Checks the default recorder factory and the values a label can carry. Gauges and a counter asked
 * of the one factory must all come back as the same recorder, which takes values with or without
 * labels. Labels must fill the optional field matching their value's type and leave the other
 * empty.
 */
#include <gtest/gtest.h>

#include "kit/metrics/IMetricRecorderFactory.h"
#include "kit/metrics/MetricLabel.h"

namespace metrics = Tarvik::Sdk::Metrics;

TEST(MetricsTest, DefaultFactoryHandsOutOneDiscardingRecorder) {
    metrics::IMetricRecorderFactory& factory = metrics::IMetricRecorderFactory::Default();
    const metrics::MetricLabel label("path", std::string("/api"));
    const auto gauge = factory.CreateGauge("a", {&label});
    const auto otherGauge = factory.CreateGauge("b", "ms", {});
    const auto counter = factory.CreateCounter("c", "count", {});
    EXPECT_EQ(gauge, otherGauge);
    EXPECT_EQ(gauge, counter);
    gauge->Record(1.0);
    counter->Record(2.0, {&label});
    EXPECT_EQ(&factory, &metrics::IMetricRecorderFactory::Default());
}

TEST(MetricsTest, LabelKeepsTheKindOfItsValue) {
    const metrics::MetricLabel named("n");
    const metrics::MetricLabel flag("f", true);
    const metrics::MetricLabel text("t", std::string("v"));
    EXPECT_FALSE(named.BoolValue || named.StringValue);
    EXPECT_EQ(flag.BoolValue, true);
    EXPECT_FALSE(flag.StringValue);
    EXPECT_EQ(text.StringValue, "v");
    EXPECT_FALSE(text.BoolValue);
    // A string literal converts to bool more readily than to std::string in overload resolution,
    // so this guards against it ending up in BoolValue.
    const metrics::MetricLabel literal("path", "/api");
    EXPECT_EQ(literal.StringValue, "/api");
    EXPECT_FALSE(literal.BoolValue);
}
