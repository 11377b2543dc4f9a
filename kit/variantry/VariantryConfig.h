#pragma once

#include <string>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Variantry {

/// The published variant configuration.
struct VariantryConfig {
    /// Identifies the configuration; empty before anything was published.
    std::string Hash;
    /// Parameter name -> JSON value (an object).
    Configuration::Json Parameters = Configuration::Json::object();
};

/// The live-operations environment the service reports.
struct VariantryEnvironment {
    std::string Name;
};

} // namespace Tarvik::Sdk::Variantry
