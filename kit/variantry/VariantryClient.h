#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "kit/core/IFileSystem.h"
#include "kit/core/ILogger.h"
#include "kit/variantry/DebugOptions.h"
#include "kit/variantry/LiveOpsClient.h"
#include "kit/variantry/LiveOpsEnvironment.h"
#include "kit/variantry/VariantryResponseCache.h"

namespace Tarvik::Sdk::Variantry {

/// What one fetch gave: the record to publish, and whether the answer carried a configuration at all.
struct FetchResult {
    std::optional<VariantryResponseData> Data;
    bool HadConfig = false;
};

/// Fetches the variant configuration and keeps the last one in memory and on disk.
class VariantryClient : public std::enable_shared_from_this<VariantryClient> {
public:
    /// The packaged default response, relative to the packaged-asset folder.
    static constexpr const char* PathToDefaultConfig = "Variantry/default-response-data.json";

    VariantryClient(std::shared_ptr<ILiveOpsClient> liveOpsClient,
                    std::shared_ptr<IVariantryResponseCache> cache, std::shared_ptr<Logging::ILogger> logger,
                    Foundation::IFileSystem& fileSystem,
                    std::shared_ptr<IActiveEnvironmentProvider> environmentProvider);

    /// Keeps the token and loads the cached response, else the packaged default one, on a worker; resumes
    /// on the main thread. A default response that does not read throws.
    engine::Task<std::optional<VariantryResponseData>> Initialize(std::string tarvikLabToken);
    /// Builds the body here (main thread), sends it and processes the answer on a worker; resumes on the
    /// main thread. Throws LiveOpsRequestException when the request failed.
    engine::Task<FetchResult> FetchConfig(std::string userId, std::optional<Configuration::Json> attributes,
                                          engine::CancellationToken token);

    /// The packaged default response, or none when the file is missing or names no configuration (logged);
    /// throws when it does not read.
    std::optional<VariantryResponseData> LoadDefaultResponseData();
    /// The request body for the user and attributes (an object; null for none).
    PostConfigRequestBody GetPostPayload(const std::string& userId, const Configuration::Json& attributes);
    /// The debug switches as sent.
    static LiveOpsDebugParameter ToDebugParameter(const Variantry::DebugOptions& debugOptions);
    /// The debug switches.
    Variantry::DebugOptions& DebugOptions() { return debugOptions_; }
    /// The record the next request's "ch" comes from.
    std::optional<VariantryResponseData> LastVariantryConfig() const;

private:
    std::optional<VariantryResponseData> LoadStartingResponse();
    FetchResult FetchConfigThreaded(const PostConfigRequestBody& payload,
                                    const engine::CancellationToken& token);
    FetchResult ProcessConfigResponse(const LiveOpsConfigResponse& response);
    void CopyCachedSegmentParameters(VariantryResponseData& data) const;
    void UpdateCache(const VariantryResponseData& data);

    std::shared_ptr<ILiveOpsClient> _liveOpsClient;
    std::shared_ptr<IVariantryResponseCache> _cache;
    std::shared_ptr<Logging::ILogger> _logger;
    std::string _tarvikLabToken;
    // Written by fetches on worker threads, read on the main thread for the next body.
    mutable std::mutex lastMutex_;
    std::optional<VariantryResponseData> _lastVariantryConfig;
    Foundation::IFileSystem& _fileSystem;
    std::shared_ptr<IActiveEnvironmentProvider> _environmentProvider;
    Variantry::DebugOptions debugOptions_;
};

} // namespace Tarvik::Sdk::Variantry
