#pragma once

#include <string>

#include "kit/configuration/ConfigSerializer.h"

namespace Tarvik::Sdk::AppHarbrMax {

/// The ad-quality module's settings; off unless enabled with the running platform's key.
struct AppHarbrSdkConfig {
    /// Master switch: off, the ad-quality SDK is never started.
    bool Enabled = false;
    /// The service's key for Android.
    std::string AndroidApiKey;
    /// The service's key for iOS.
    std::string IosApiKey;
    /// The SDK's debug switch.
    bool IsDebug = false;
    bool MonitorRewardedAds = true;
    bool MonitorInterstitialAds = true;
    bool MonitorBannerAds = true;
};

} // namespace Tarvik::Sdk::AppHarbrMax

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<Tarvik::Sdk::AppHarbrMax::AppHarbrSdkConfig> {
    static constexpr std::string_view Id = "appharbr-sdk-config";
    static constexpr std::string_view FullName = "Tarvik.Sdk.AppHarbrMax.AppHarbrSdkConfig";
    static void Describe(ObjectDescription<Tarvik::Sdk::AppHarbrMax::AppHarbrSdkConfig>& description) {
        using Config = Tarvik::Sdk::AppHarbrMax::AppHarbrSdkConfig;
        description.Member("Enabled", &Config::Enabled);
        description.Member("AndroidApiKey", &Config::AndroidApiKey);
        description.Member("IosApiKey", &Config::IosApiKey);
        description.Member("IsDebug", &Config::IsDebug);
        description.Member("MonitorRewardedAds", &Config::MonitorRewardedAds);
        description.Member("MonitorInterstitialAds", &Config::MonitorInterstitialAds);
        description.Member("MonitorBannerAds", &Config::MonitorBannerAds);
    }
};
