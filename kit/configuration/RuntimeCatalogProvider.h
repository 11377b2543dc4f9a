#pragma once

#include <memory>

#include "kit/configuration/ICatalogProvider.h"
#include "kit/core/IFileSystem.h"
#include "kit/core/ILogger.h"

namespace Tarvik::Sdk::Configuration {

/// Reads "Tarvik/Configuration/Catalog.json" from the packaged-asset folder.
class RuntimeCatalogProvider : public ICatalogProvider {
public:
    /// A provider that warns through the logger and reads through the file system.
    RuntimeCatalogProvider(std::shared_ptr<Logging::ILogger> logger, Foundation::IFileSystem& fileSystem);
    /// The file's whole text; a missing file is a warning and gives nothing.
    std::optional<std::string> GetCatalog() override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    Foundation::IFileSystem& fileSystem_;
};

} // namespace Tarvik::Sdk::Configuration
