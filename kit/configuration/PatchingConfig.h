#pragma once

#include <vector>

#include "kit/configuration/ConfigSerializer.h"
#include "kit/core/TypeInfo.h"

namespace Tarvik::Sdk::Configuration {

/// Which patch sources take part in patching, and in which order.
struct PatchingConfig {
    /// True: every source, each at its default priority.
    bool UseAllPatchSources = true;
    /// When not every source is used: a source's priority is its place in this list, -1 when absent.
    std::vector<const Foundation::TypeInfo*> IncludedPatchSources;
};

template <>
struct ConfigTraits<PatchingConfig> {
    static constexpr std::string_view Id = "sdk-config-patching";
    static constexpr std::string_view FullName = "Tarvik.Sdk.Configuration.PatchingConfig";
    static void Describe(ObjectDescription<PatchingConfig>& description) {
        description.Member("UseAllPatchSources", &PatchingConfig::UseAllPatchSources);
        description.Member("IncludedPatchSources", &PatchingConfig::IncludedPatchSources);
    }
};

} // namespace Tarvik::Sdk::Configuration
