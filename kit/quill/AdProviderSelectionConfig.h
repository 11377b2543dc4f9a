#pragma once

#include "kit/configuration/ConfigSerializer.h"

namespace TarvikGames {

/// Whether the dummy advertisements win over every other back end.
struct AdProviderSelectionConfig {
    /// Force them in the editor.
    bool ForceDummyAdsInEditor = false;
    /// Force them on a device.
    bool ForceDummyAdsOnDevice = false;
};

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::AdProviderSelectionConfig> {
    static constexpr std::string_view Id = "sdk-ads-ad-provider-selection";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.AdProviderSelectionConfig";
    static void Describe(ObjectDescription<TarvikGames::AdProviderSelectionConfig>& description) {
        description.Member("ForceDummyAdsInEditor",
                           &TarvikGames::AdProviderSelectionConfig::ForceDummyAdsInEditor);
        description.Member("ForceDummyAdsOnDevice",
                           &TarvikGames::AdProviderSelectionConfig::ForceDummyAdsOnDevice);
    }
};
