#pragma once

#include <string>

namespace Tarvik::Sdk::Configuration {

/// A reference to a packaged asset by its GUID text.
struct AssetReference {
    /// The asset's GUID text; any text is accepted.
    std::string AssetGuid;
    bool operator==(const AssetReference&) const = default;
};

} // namespace Tarvik::Sdk::Configuration
