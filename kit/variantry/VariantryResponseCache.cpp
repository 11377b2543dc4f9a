#include "kit/variantry/VariantryResponseCache.h"

#include "kit/core/ExceptionText.h"
#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Variantry {

using Foundation::FileOperationError;
using Foundation::FileOperationException;
using Foundation::TargetDirectory;

std::mutex VariantryResponseCache::FileLock;

VariantryResponseCache::VariantryResponseCache(Foundation::IFileSystem& fileSystem,
                                               std::shared_ptr<Logging::ILogger> logger)
    : _fileSystem(fileSystem), _logger(std::move(logger)) {}

std::optional<VariantryResponseData> VariantryResponseCache::Load() {
    if (!_fileSystem.FileExists(_cacheFilePath, TargetDirectory::Persistent)) {
        return std::nullopt;
    }
    std::lock_guard lock(FileLock);
    try {
        return VariantryResponseData::FromJson(
            Json::parse(_fileSystem.ReadTextFile(_cacheFilePath, TargetDirectory::Persistent)));
    } catch (const FileOperationException& error) {
        if (error.Error() != FileOperationError::FileNotFound) {
            _logger->LogError(std::string("Failed to read VariantryConfig  cache. ") + error.what());
        }
    } catch (const std::exception& error) {
        _logger->LogError("Failed to deserialize VariantryConfig cache. " +
                          Foundation::ExceptionShortClassName(error) + " " + error.what());
    }
    return std::nullopt;
}

void VariantryResponseCache::Save(const VariantryResponseData& data) {
    std::lock_guard lock(FileLock);
    try {
        _fileSystem.WriteTextFile(_cacheFilePath, TargetDirectory::Persistent, data.ToJson().dump());
    } catch (const FileOperationException& error) {
        _logger->LogError(std::string("Failed to save VariantryConfig to cache. ") + error.what());
    } catch (const std::exception& error) {
        _logger->LogError("Failed to serialize VariantryConfig. " +
                          Foundation::ExceptionShortClassName(error) + " " + error.what());
    }
}

} // namespace Tarvik::Sdk::Variantry
