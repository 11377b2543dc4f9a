#pragma once

#include <vector>

#include "kit/quill/ConfigBinding.h"

namespace TarvikGames {

/// The game's own bindings of experiment parameters to configuration records.
struct VariantryBindingsConfig {
    /// Experiment parameters routed into configuration records; taken after the core's.
    std::vector<ConfigBinding> Bindings;
};

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::VariantryBindingsConfig> {
    static constexpr std::string_view Id = "sdk-variantry-bindings";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.VariantryBindingsConfig";
    static void Describe(ObjectDescription<TarvikGames::VariantryBindingsConfig>& description) {
        description.Member("Bindings", &TarvikGames::VariantryBindingsConfig::Bindings);
    }
};
