#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/ILogger.h"
#include "kit/variantry/LiveOpsEnvironment.h"

namespace Tarvik::Sdk::Variantry {

/// Reads the active environment from a packaged JSON resource ({"name": ...}); the path has no extension
/// and ".json" is added. Main thread.
class ResourcesEnvironmentProvider : public IActiveEnvironmentProvider {
public:
    /// Uses "Tarvik/liveops_active_environment".
    explicit ResourcesEnvironmentProvider(std::shared_ptr<Logging::ILogger> logger);
    /// Uses another resource path.
    ResourcesEnvironmentProvider(std::string path, std::shared_ptr<Logging::ILogger> logger);

    std::optional<LiveOpsEnvironment> ActiveEnvironment() const override { return _activeEnvironment; }
    /// Reads the resource.
    void Initialize() { TryReadEnvironmentFromFile(); }
    /// A missing resource changes nothing; one that does not read is logged and keeps the previous value.
    void TryReadEnvironmentFromFile();

private:
    std::string _environmentJsonResourcesPath;
    std::shared_ptr<Logging::ILogger> _logger;
    std::optional<LiveOpsEnvironment> _activeEnvironment;
};

} // namespace Tarvik::Sdk::Variantry
