#pragma once

#include <algorithm>

#include "engine/culture/TimeSpan.h"
#include "kit/configuration/ConfigSerializer.h"

namespace Tarvik::Sdk::Ads::Dummy {

/// The dummy advertisements' settings: how long a simulated load takes, and whether loads show prompts.
struct DummyAdsConfig {
    /// Every load shows a load prompt instead of waiting silently.
    bool ShowAdPrompts = false;
    float BannerLoadDurationInSeconds = 2;
    float InterstitialLoadDurationInSeconds = 2;
    float RewardedLoadDurationInSeconds = 3;

    /// The banner's load time, never negative.
    engine::TimeSpan BannerLoadDuration() const { return NotNegative(BannerLoadDurationInSeconds); }
    /// The interstitial's load time, never negative.
    engine::TimeSpan InterstitialLoadDuration() const {
        return NotNegative(InterstitialLoadDurationInSeconds);
    }
    /// The rewarded video's load time, never negative.
    engine::TimeSpan RewardedLoadDuration() const { return NotNegative(RewardedLoadDurationInSeconds); }

private:
    static engine::TimeSpan NotNegative(float seconds) {
        return engine::TimeSpan::FromSeconds(std::max(seconds, 0.0f));
    }
};

} // namespace Tarvik::Sdk::Ads::Dummy

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<Tarvik::Sdk::Ads::Dummy::DummyAdsConfig> {
    static constexpr std::string_view Id = "sdk-ads-dummy";
    static constexpr std::string_view FullName = "Tarvik.Sdk.Ads.Dummy.DummyAdsConfig";
    static void Describe(ObjectDescription<Tarvik::Sdk::Ads::Dummy::DummyAdsConfig>& description) {
        using Config = Tarvik::Sdk::Ads::Dummy::DummyAdsConfig;
        description.Member("ShowAdPrompts", &Config::ShowAdPrompts);
        description.Member("BannerLoadDurationInSeconds", &Config::BannerLoadDurationInSeconds);
        description.Member("InterstitialLoadDurationInSeconds", &Config::InterstitialLoadDurationInSeconds);
        description.Member("RewardedLoadDurationInSeconds", &Config::RewardedLoadDurationInSeconds);
    }
};
