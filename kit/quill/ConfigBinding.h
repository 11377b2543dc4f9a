#pragma once

#include <string>

#include "kit/configuration/ConfigSerializer.h"

namespace TarvikGames {

/// Routes an experiment parameter into a configuration record's property.
struct ConfigBinding {
    /// The experiment parameter's name.
    std::string VariantryVariableName;
    /// The configuration id of the record it changes.
    std::string ConfigId;
    /// Dotted member names inside the record ("Ads", "DefaultBannerStyle.Position").
    std::string ConfigPropertyPath;
};

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::ConfigBinding> {
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.ConfigBinding";
    static void Describe(ObjectDescription<TarvikGames::ConfigBinding>& description) {
        description.Member("VariantryVariableName", &TarvikGames::ConfigBinding::VariantryVariableName);
        description.Member("ConfigId", &TarvikGames::ConfigBinding::ConfigId);
        description.Member("ConfigPropertyPath", &TarvikGames::ConfigBinding::ConfigPropertyPath);
    }
};
