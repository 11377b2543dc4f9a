#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "kit/core/HttpRequest.h"
#include "kit/core/IFileSystem.h"
#include "kit/core/ILogger.h"
#include "kit/variantry/VariantryResponseData.h"

namespace Tarvik::Sdk::Variantry {

/// Keeps the last variant configuration on disk.
class IVariantryResponseCache {
public:
    virtual ~IVariantryResponseCache() = default;
    /// Writes the record; failures are logged, never thrown.
    virtual void Save(const VariantryResponseData& data) = 0;
    /// The stored record, or none (missing file, or a failure, which is logged).
    virtual std::optional<VariantryResponseData> Load() = 0;
};

/// The cache file "variantry/remote-config-cache.json" in the persistent folder. Saving and loading
/// may run on different threads: one process-wide lock lets one of them touch the file at a time. A
/// save writes a temporary file and renames it, so a crash never leaves half a cache. A cache that is
/// too large, nests too deeply, does not read or holds no configuration hash is logged and moved aside
/// to "variantry/remote-config-cache.json.rejected", so the next start does not read it again.
class VariantryResponseCache : public IVariantryResponseCache {
public:
    /// The largest cache file read or written: twice the largest answer taken in, as the file form may
    /// write numbers longer than the server did.
    static constexpr size_t kMaxCacheBytes = 2 * Networking::HttpRequest::kMaxResponseBytes;

    VariantryResponseCache(Foundation::IFileSystem& fileSystem, std::shared_ptr<Logging::ILogger> logger);

    void Save(const VariantryResponseData& data) override;
    std::optional<VariantryResponseData> Load() override;

private:
    void SetAside();

    std::string _cacheFilePath = "variantry/remote-config-cache.json";
    Foundation::IFileSystem& _fileSystem;
    std::shared_ptr<Logging::ILogger> _logger;
    static std::mutex FileLock;
};

} // namespace Tarvik::Sdk::Variantry
