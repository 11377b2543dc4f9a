#pragma once

#include "kit/configuration/ConfigSerializer.h"

namespace TarvikGames {

/// Which formats the facade may offer now.
struct AdPoliciesConfig {
    /// Interstitials may show.
    bool InterstitialsEnabled = true;
    /// Rewarded videos may show.
    bool RewardedEnabled = true;
    /// The banner may show.
    bool BannersEnabled = true;
};

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::AdPoliciesConfig> {
    static constexpr std::string_view Id = "sdk-ad-policies";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.AdPoliciesConfig";
    static void Describe(ObjectDescription<TarvikGames::AdPoliciesConfig>& description) {
        description.Member("InterstitialsEnabled", &TarvikGames::AdPoliciesConfig::InterstitialsEnabled);
        description.Member("RewardedEnabled", &TarvikGames::AdPoliciesConfig::RewardedEnabled);
        description.Member("BannersEnabled", &TarvikGames::AdPoliciesConfig::BannersEnabled);
    }
};
