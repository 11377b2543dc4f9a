/*
 * Obtains the variant configuration and remembers the last usable one. Initialize fills that
 * record from the cache or the packaged default; FetchConfig then builds a body that names the
 * record's hash, sends it on a worker and replaces the record when the answer carries a
 * configuration. Initialize comes first, because the body takes its token and starting hash from
 * it. The last record is shared between threads and guarded by lastMutex_, while the token and
 * debug switches have no lock and are read while the body is built, before the worker starts.
 */
#include "kit/variantry/VariantryClient.h"

#include "engine/async/Worker.h"
#include "kit/core/ApplicationInfo.h"
#include "kit/core/BoundedJson.h"

namespace Tarvik::Sdk::Variantry {

VariantryClient::VariantryClient(std::shared_ptr<ILiveOpsClient> liveOpsClient,
                                 std::shared_ptr<IVariantryResponseCache> cache,
                                 std::shared_ptr<Logging::ILogger> logger,
                                 Foundation::IFileSystem& fileSystem,
                                 std::shared_ptr<IActiveEnvironmentProvider> environmentProvider)
    : _liveOpsClient(std::move(liveOpsClient)), _cache(std::move(cache)), _logger(std::move(logger)),
      _fileSystem(fileSystem), _environmentProvider(std::move(environmentProvider)) {}

engine::Task<std::optional<VariantryResponseData>> VariantryClient::Initialize(std::string tarvikLabToken) {
    _tarvikLabToken = std::move(tarvikLabToken);
    // The cache is whatever an earlier answer left on the disk: it is read and checked off the main thread.
    engine::Task<std::optional<VariantryResponseData>> loaded =
        engine::RunOnWorker([self = shared_from_this()] { return self->LoadStartingResponse(); });
    std::optional<VariantryResponseData> data = co_await loaded;
    co_return data;
}

std::optional<VariantryResponseData> VariantryClient::LoadStartingResponse() {
    std::optional<VariantryResponseData> data = _cache->Load();
    if (!data) {
        _logger->LogInfo("No usable Variantry cache; using the packaged default response.");
        data = LoadDefaultResponseData();
    }
    // The lock is taken only after the file reads, so a caller of LastVariantryConfig does not
    // wait for the disk. An empty result is stored too, and the next body then has no hash.
    std::lock_guard lock(lastMutex_);
    _lastVariantryConfig = data;
    return data;
}

std::optional<VariantryResponseData> VariantryClient::LoadDefaultResponseData() {
    const std::optional<std::string> text =
        _fileSystem.TryReadTextFile(PathToDefaultConfig, Foundation::TargetDirectory::StreamingAssets);
    if (!text) {
        return std::nullopt;
    }
    VariantryResponseData data = VariantryResponseData::FromJson(Foundation::ParseBoundedJson(*text));
    // Applies the same test as for cached and fetched records: without a hash the record could not
    // be named in the next request.
    if (!data.HasConfiguration()) {
        _logger->LogWarning("The packaged default response holds no configuration hash; it is not used.");
        return std::nullopt;
    }
    return data;
}

engine::Task<FetchResult> VariantryClient::FetchConfig(std::string userId, std::optional<Json> attributes,
                                                       engine::CancellationToken token) {
    PostConfigRequestBody payload = GetPostPayload(userId, attributes.value_or(Json::object()));
    std::shared_ptr<VariantryClient> self = shared_from_this();
    // The token is passed twice: to the worker call and, through the lambda, to the HTTP client
    // for use during the request.
    return engine::RunOnWorker(
        [self, payload = std::move(payload), token] { return self->FetchConfigThreaded(payload, token); },
        token);
}

FetchResult VariantryClient::FetchConfigThreaded(const PostConfigRequestBody& payload,
                                                 const engine::CancellationToken& token) {
    const LiveOpsConfigResponse response = _liveOpsClient->GetConfig(payload, token);
    _logger->LogTrace("Remote config received from server");
    return ProcessConfigResponse(response);
}

FetchResult VariantryClient::ProcessConfigResponse(const LiveOpsConfigResponse& response) {
    if (Foundation::ApplicationInfo::IsEditor() && !response.Warnings.empty()) {
        std::string text = "Received the following warnings from Tarvik Lab:\n";
        for (size_t i = 0; i < response.Warnings.size(); ++i) {
            text += (i == 0 ? "" : "\n") + response.Warnings[i];
        }
        _logger->LogWarning(text);
    }
    std::optional<VariantryResponseData> data =
        VariantryResponseData::FromLiveOpsConfiguration(response.Configuration);
    if (!data || !data->HasConfiguration()) {
        // Nothing is saved on this path: the caller gets the previous record, which may be none,
        // with HadConfig false.
        return FetchResult{LastVariantryConfig(), false};
    }
    // Missing parameters are filled in before the record is stored, so memory, disk and the
    // returned result agree.
    CopyCachedSegmentParameters(*data);
    UpdateCache(*data);
    return FetchResult{std::move(data), true};
}

// Keeps the previous parameters when the answer has none. With a last record of hash "a" and {"x":
// 1}, an answer of hash "b" and {} becomes hash "b" with {"x": 1}. Only Config is carried over;
// the segment fields stay as received.
void VariantryClient::CopyCachedSegmentParameters(VariantryResponseData& data) const {
    if (!data.Config || data.Config->empty()) {
        const std::optional<VariantryResponseData> last = LastVariantryConfig();
        data.Config = last ? last->Config : std::nullopt;
    }
}

void VariantryClient::UpdateCache(const VariantryResponseData& data) {
    {
        std::lock_guard lock(lastMutex_);
        _lastVariantryConfig = data;
    }
    _cache->Save(data);
}

PostConfigRequestBody VariantryClient::GetPostPayload(const std::string& userId, const Json& attributes) {
    PostConfigRequestBody body;
    body.TokenId = _tarvikLabToken;
    body.DebugParameter = ToDebugParameter(debugOptions_);
    if (const std::optional<VariantryResponseData> last = LastVariantryConfig()) {
        body.ConfigHash = last->ConfigHash;
    }
    body.UserId = userId;
    // Anything but an object, null included, is sent as an empty object.
    body.Attributes = attributes.is_object() ? attributes : Json::object();
    if (const std::optional<LiveOpsEnvironment> environment = _environmentProvider->ActiveEnvironment()) {
        body.EnvironmentName = environment->Name;
    }
    return body;
}

LiveOpsDebugParameter VariantryClient::ToDebugParameter(const Variantry::DebugOptions& debugOptions) {
    return LiveOpsDebugParameter{debugOptions.ForceConfigRefresh, debugOptions.ShowUserAttributesWarnings};
}

std::optional<VariantryResponseData> VariantryClient::LastVariantryConfig() const {
    // Returns a copy, so the caller can use it after the lock is gone. The mutex is not recursive:
    // do not call this while holding lastMutex_.
    std::lock_guard lock(lastMutex_);
    return _lastVariantryConfig;
}

} // namespace Tarvik::Sdk::Variantry
