/*
 * Loads the name of the active environment from a packaged JSON file and holds it for later
 * queries. ActiveEnvironment is empty until a read succeeds, so Initialize has to run before a
 * request body that should carry the name is built.
 */
#include "kit/variantry/ResourcesEnvironmentProvider.h"

#include "kit/configuration/Json.h"
#include "kit/core/BoundedJson.h"
#include "kit/core/IFileSystem.h"

namespace Tarvik::Sdk::Variantry {

ResourcesEnvironmentProvider::ResourcesEnvironmentProvider(std::shared_ptr<Logging::ILogger> logger)
    : ResourcesEnvironmentProvider("Tarvik/liveops_active_environment", std::move(logger)) {}

ResourcesEnvironmentProvider::ResourcesEnvironmentProvider(std::string path,
                                                           std::shared_ptr<Logging::ILogger> logger)
    : _environmentJsonResourcesPath(std::move(path)), _logger(std::move(logger)) {}

void ResourcesEnvironmentProvider::TryReadEnvironmentFromFile() {
    const std::optional<std::string> text = Foundation::IFileSystem::Default().TryReadTextFile(
        _environmentJsonResourcesPath + ".json", Foundation::TargetDirectory::StreamingAssets);
    if (!text) {
        return;
    }
    try {
        const Configuration::Json json = Foundation::ParseBoundedJson(*text);
        // A missing "name" or one that is not a string throws before the assignment happens, which
        // is why a bad file cannot leave a half-set environment.
        _activeEnvironment = LiveOpsEnvironment{json.at("name").get<std::string>()};
    } catch (const std::exception& error) {
        _logger->LogError("Failed to deserialize environment from resources.", error);
    }
}

} // namespace Tarvik::Sdk::Variantry
