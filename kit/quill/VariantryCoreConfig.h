#pragma once

#include <vector>

#include "kit/quill/ConfigBinding.h"

namespace TarvikGames {

/// The kit core's experiment settings: the bindings it ships with.
struct VariantryCoreConfig {
    /// Experiment parameters routed into configuration records.
    std::vector<ConfigBinding> ConfigBindings;
};

} // namespace TarvikGames

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<TarvikGames::VariantryCoreConfig> {
    static constexpr std::string_view Id = "sdk-variantry";
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.VariantryCoreConfig";
    static void Describe(ObjectDescription<TarvikGames::VariantryCoreConfig>& description) {
        description.Member("ConfigBindings", &TarvikGames::VariantryCoreConfig::ConfigBindings);
    }
};
