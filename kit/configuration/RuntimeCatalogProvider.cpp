/*
 * Fetches the text of the packaged configuration catalogue and hands it on unparsed. The file
 * system is held by reference and must outlive the provider, while ownership of the logger is
 * shared. Nothing is cached, so each call checks for the file and reads it again.
 */
#include "kit/configuration/RuntimeCatalogProvider.h"

namespace Tarvik::Sdk::Configuration {

namespace {
constexpr const char* kConfigCatalogFilePath = "Tarvik/Configuration/Catalog.json";
constexpr Foundation::TargetDirectory kTargetDirectory = Foundation::TargetDirectory::StreamingAssets;
} // namespace

RuntimeCatalogProvider::RuntimeCatalogProvider(std::shared_ptr<Logging::ILogger> logger,
                                               Foundation::IFileSystem& fileSystem)
    : logger_(std::move(logger)), fileSystem_(fileSystem) {}

std::optional<std::string> RuntimeCatalogProvider::GetCatalog() {
    if (!fileSystem_.FileExists(kConfigCatalogFilePath, kTargetDirectory)) {
        logger_->LogWarning("ConfigCatalog.json not found.");
        return std::nullopt;
    }
    return fileSystem_.ReadTextFile(kConfigCatalogFilePath, kTargetDirectory);
}

} // namespace Tarvik::Sdk::Configuration
