#pragma once

#include <optional>
#include <string>

namespace Tarvik::Sdk::Configuration {

/// Where the catalogue text comes from.
class ICatalogProvider {
public:
    virtual ~ICatalogProvider() = default;
    /// The catalogue text, or nothing when there is none.
    virtual std::optional<std::string> GetCatalog() = 0;
};

} // namespace Tarvik::Sdk::Configuration
