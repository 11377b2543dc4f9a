#pragma once

#include <optional>
#include <string>

namespace Tarvik::Sdk::Variantry {

/// The live-operations environment packaged with the game.
struct LiveOpsEnvironment {
    /// JSON member "name".
    std::string Name;
};

/// Tells which live-operations environment is active.
class IActiveEnvironmentProvider {
public:
    virtual ~IActiveEnvironmentProvider() = default;
    /// The active environment, or none.
    virtual std::optional<LiveOpsEnvironment> ActiveEnvironment() const = 0;
};

} // namespace Tarvik::Sdk::Variantry
