/*
 * Stores one response record as JSON text in a persistent file and reads it back at the next
 * start. Save and Load share a static lock and turn the failures they catch into log entries, so
 * callers see only a record or none. Content that Load cannot use is moved away by SetAside.
 */
#include "kit/variantry/VariantryResponseCache.h"

#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"
#include "kit/core/FileOperationException.h"

namespace Tarvik::Sdk::Variantry {

using Foundation::FileOperationError;
using Foundation::FileOperationException;
using Foundation::ShortErrorText;
using Foundation::TargetDirectory;

// Static because every instance uses the same path; a lock per instance would let two caches touch
// the file at once.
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
        VariantryResponseData data = VariantryResponseData::FromJson(Foundation::ParseBoundedJson(
            _fileSystem.ReadTextFile(_cacheFilePath, TargetDirectory::Persistent, kMaxCacheBytes)));
        if (data.HasConfiguration()) {
            return data;
        }
        _logger->LogError("The VariantryConfig cache holds no configuration hash.");
    } catch (const FileOperationException& error) {
        // The file can disappear between the existence check and the read, so this counts as a
        // missing cache: no log entry and nothing to move.
        if (error.Error() == FileOperationError::FileNotFound) {
            return std::nullopt;
        }
        _logger->LogError("Failed to read VariantryConfig  cache. " + ShortErrorText(error.what()));
    } catch (const std::exception& error) {
        _logger->LogError("Failed to deserialize VariantryConfig cache. " +
                          Foundation::ExceptionShortClassName(error) + " " + ShortErrorText(error.what()));
    }
    // Reached after a missing hash, a failed read or a failed parse. FileLock is still held here,
    // so SetAside must not take it again.
    SetAside();
    return std::nullopt;
}

void VariantryResponseCache::SetAside() {
    try {
        _fileSystem.MoveFile(_cacheFilePath, _cacheFilePath + ".rejected", TargetDirectory::Persistent);
    } catch (const FileOperationException& error) {
        _logger->LogError(std::string("Failed to set the VariantryConfig cache aside. ") + error.what());
    }
}

void VariantryResponseCache::Save(const VariantryResponseData& data) {
    std::lock_guard lock(FileLock);
    try {
        const std::string text = data.ToJson().dump();
        // The limit matches the one Load passes to its read, so a saved file is not refused later
        // for its size. Exactly kMaxCacheBytes is still written; one byte more leaves the previous
        // file in place.
        if (text.size() > kMaxCacheBytes) {
            _logger->LogError("Failed to save VariantryConfig to cache. It is larger than " +
                              std::to_string(kMaxCacheBytes) + " bytes.");
            return;
        }
        _fileSystem.WriteTextFile(_cacheFilePath, TargetDirectory::Persistent, text);
    } catch (const FileOperationException& error) {
        _logger->LogError(std::string("Failed to save VariantryConfig to cache. ") + error.what());
    } catch (const std::exception& error) {
        _logger->LogError("Failed to serialize VariantryConfig. " +
                          Foundation::ExceptionShortClassName(error) + " " + ShortErrorText(error.what()));
    }
}

} // namespace Tarvik::Sdk::Variantry
