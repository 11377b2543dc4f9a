#pragma once

#include <string>
#include <vector>

#include "kit/configuration/ConfigSerializer.h"
#include "kit/quill/BannerStyle.h"

namespace TarvikGames {

/// One ad unit of a waterfall.
struct AdPlacementConfig {
    /// The unit asked for.
    std::string AdUnitId;
    /// True for the better-paying tier.
    bool IsHighValue = false;
};

/// How one format loads: the units in order, and how often and how long to try.
struct AdWaterfallConfig {
    /// Passes over the units, one after the other, before a cycle counts as failed.
    int32_t MaxWaterfallAttempts = 3;
    /// Cycles that follow a failed one, each after ExtraLoadDelay.
    int32_t ExtraLoadAttempts = 2;
    /// Real seconds before each extra cycle.
    float ExtraLoadDelay = 5;
    /// The units in the order they are tried.
    std::vector<AdPlacementConfig> Ads;
};

/// The interstitial waterfall.
struct InterstitialWaterfallConfig : AdWaterfallConfig {};
/// The rewarded-video waterfall.
struct RewardedWaterfallConfig : AdWaterfallConfig {};
/// The banner waterfall and the banner's default style.
struct BannerWaterfallConfig : AdWaterfallConfig {
    /// The style the facade's banner starts with.
    Tarvik::Sdk::Ads::BannerStyleConfig DefaultBannerStyle;
};

/// Lists the members every waterfall record shares.
template <typename T>
void DescribeWaterfall(Tarvik::Sdk::Configuration::ObjectDescription<T>& description) {
    // The members are the base's: the type is named so the pointers convert to the record's.
    description.template Member<int32_t>("MaxWaterfallAttempts", &T::MaxWaterfallAttempts);
    description.template Member<int32_t>("ExtraLoadAttempts", &T::ExtraLoadAttempts);
    description.template Member<float>("ExtraLoadDelay", &T::ExtraLoadDelay);
    description.template Member<std::vector<AdPlacementConfig>>("Ads", &T::Ads);
}

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::AdPlacementConfig> {
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.AdPlacementConfig";
    static void Describe(ObjectDescription<TarvikGames::AdPlacementConfig>& description) {
        description.Member("AdUnitId", &TarvikGames::AdPlacementConfig::AdUnitId);
        description.Member("IsHighValue", &TarvikGames::AdPlacementConfig::IsHighValue);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::InterstitialWaterfallConfig> {
    static constexpr std::string_view Id = "sdk-ads-interstitial-waterfall";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.InterstitialWaterfallConfig";
    static void Describe(ObjectDescription<TarvikGames::InterstitialWaterfallConfig>& description) {
        TarvikGames::DescribeWaterfall(description);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::RewardedWaterfallConfig> {
    static constexpr std::string_view Id = "sdk-ads-rewarded-waterfall";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.RewardedWaterfallConfig";
    static void Describe(ObjectDescription<TarvikGames::RewardedWaterfallConfig>& description) {
        TarvikGames::DescribeWaterfall(description);
    }
};

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::BannerWaterfallConfig> {
    static constexpr std::string_view Id = "sdk-ads-banner-waterfall";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.BannerWaterfallConfig";
    static void Describe(ObjectDescription<TarvikGames::BannerWaterfallConfig>& description) {
        TarvikGames::DescribeWaterfall(description);
        description.Member("DefaultBannerStyle", &TarvikGames::BannerWaterfallConfig::DefaultBannerStyle);
    }
};
