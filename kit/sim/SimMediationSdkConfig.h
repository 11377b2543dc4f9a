#pragma once

#include <string>

#include "kit/configuration/ConfigSerializer.h"

namespace sim {

/// How the simulated mediation SDK behaves: it always answers, by default with an ad after half a second.
struct SimMediationSdkConfig {
    /// Share of loads that fill, 0 to 1.
    float FillRate = 1;
    /// Seconds from a request (start, load, show) to its answer.
    float LatencySeconds = 0.5f;
    /// Seconds a shown ad stays up before the simulated viewer closes it; 0 or less waits for CloseAd.
    float AutoCloseSeconds = 5;
    /// The reward a rewarded ad grants when it closes.
    std::string RewardLabel = "reward";
    int32_t RewardAmount = 1;
    /// Seconds after the close at which the reward is reported, as some networks do; 0 reports it just
    /// before the close.
    float RewardDelaySeconds = 0;
    /// US dollars reported per impression.
    double RevenuePerImpression = 0.001;
};

} // namespace sim

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<sim::SimMediationSdkConfig> {
    static constexpr std::string_view Id = "sim-mediation-sdk";
    static constexpr std::string_view FullName = "Sim.SimMediationSdkConfig";
    static void Describe(ObjectDescription<sim::SimMediationSdkConfig>& description) {
        description.Member("FillRate", &sim::SimMediationSdkConfig::FillRate);
        description.Member("LatencySeconds", &sim::SimMediationSdkConfig::LatencySeconds);
        description.Member("AutoCloseSeconds", &sim::SimMediationSdkConfig::AutoCloseSeconds);
        description.Member("RewardLabel", &sim::SimMediationSdkConfig::RewardLabel);
        description.Member("RewardAmount", &sim::SimMediationSdkConfig::RewardAmount);
        description.Member("RewardDelaySeconds", &sim::SimMediationSdkConfig::RewardDelaySeconds);
        description.Member("RevenuePerImpression", &sim::SimMediationSdkConfig::RevenuePerImpression);
    }
};
