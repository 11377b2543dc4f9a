/*
 * Publishes the variant configuration and segmentation to the game and sends user attributes to
 * the server. Initialize publishes the cached or packaged record; FetchConfig and PushAttributes
 * then request a new one through VariantryClient, and all three hand the result to UpdateValues,
 * which raises the change events. Attributes pushed before the first successful fetch wait in
 * _pendingAttributes and go out with FetchConfig, later ones are sent at once. The service's own
 * state has no lock and relies on the awaits resuming on the main thread.
 */
#include "kit/variantry/VariantryService.h"

#include "engine/core/Log.h"
#include "kit/configuration/JsonMerger.h"
#include "kit/core/ExceptionText.h"
#include "kit/core/LoggerFactory.h"

namespace Tarvik::Sdk::Variantry {

using Networking::HttpRequestFailureCause;

namespace {

// Instance and SetInstance share this one slot. The function-local static is built on first use,
// which avoids depending on the initialisation order of other globals.
std::shared_ptr<IVariantryService>& InstanceSlot() {
    static std::shared_ptr<IVariantryService> instance;
    return instance;
}

std::vector<std::string> TextsOrEmpty(const std::optional<std::vector<std::string>>& texts) {
    return texts.value_or(std::vector<std::string>{});
}

} // namespace

std::shared_ptr<IVariantryService> VariantryService::Instance() {
    std::shared_ptr<IVariantryService>& instance = InstanceSlot();
    // Also true after SetInstance(nullptr), so clearing the slot makes the next call create a new
    // service.
    if (instance == nullptr) {
        instance = std::make_shared<VariantryService>(
            Logging::LoggerFactory::Create("Tarvik.Sdk.Variantry.VariantryService"));
    }
    return instance;
}

void VariantryService::SetInstance(std::shared_ptr<IVariantryService> service) {
    InstanceSlot() = std::move(service);
}

// Members initialise in declaration order, not in the order listed here: serverConfigured_ must be
// declared before _liveOpsClient, which moves config away, and _logger before the members that
// copy it.
VariantryService::VariantryService(std::shared_ptr<Logging::ILogger> logger, LiveOpsClientConfig config)
    : serverConfigured_(!config.LiveOpsHost.empty()), _logger(std::move(logger)),
      _liveOpsClient(std::make_shared<LiveOpsClient>(std::move(config), _logger)),
      _environmentProvider(std::make_shared<ResourcesEnvironmentProvider>(_logger)) {
    Foundation::IFileSystem& fileSystem = Foundation::IFileSystem::Default();
    _variantryClient = std::make_shared<VariantryClient>(
        _liveOpsClient, std::make_shared<VariantryResponseCache>(fileSystem, _logger), _logger, fileSystem,
        _environmentProvider);
}

std::optional<VariantryEnvironment> VariantryService::Environment() const {
    const std::optional<LiveOpsEnvironment> environment = _environmentProvider->ActiveEnvironment();
    return environment ? std::optional<VariantryEnvironment>(VariantryEnvironment{environment->Name})
                       : std::nullopt;
}

// The event belongs to the client, so the returned handle is valid only for the matching remove
// method, not for the attempt-failed event.
engine::EventHandle VariantryService::AddRequestCompleted(LiveOpsClient::RequestCompletedHandler handler) {
    return _liveOpsClient->AddRequestCompleted(std::move(handler));
}

void VariantryService::RemoveRequestCompleted(engine::EventHandle handle) {
    _liveOpsClient->RemoveRequestCompleted(handle);
}

engine::EventHandle VariantryService::AddAttemptFailed(std::function<void()> handler) {
    return _liveOpsClient->AddAttemptFailed(std::move(handler));
}

void VariantryService::RemoveAttemptFailed(engine::EventHandle handle) {
    _liveOpsClient->RemoveAttemptFailed(handle);
}

void VariantryService::UpdateValues(const std::optional<VariantryResponseData>& data) {
    if (!data) {
        return;
    }
    VariantryConfig config{data->ConfigHash.value_or(""),
                           data->Config.value_or(Configuration::Json::object())};
    // Only the hash decides whether the configuration changed; a record with the same hash but
    // other parameters is not published. The new value is stored before the event, so handlers
    // read it, but they still see the old segmentation at that point.
    if (config.Hash != _config.Hash) {
        _config = std::move(config);
        configUpdated_.Invoke();
    }
    Variantry::SegmentationInfo segmentation(
        TextsOrEmpty(data->VariantIds), TextsOrEmpty(data->SegmentNames), data->SegmentBitArray.value_or(""),
        data->SegmentationEventPredicates.value_or(std::vector<AnalyticsEventPredicate>{}));
    // Segmentation has no hash of its own, so it is compared as a whole, and it can change while
    // the configuration stays the same.
    if (!(segmentation == _segmentationInfo)) {
        _segmentationInfo = std::move(segmentation);
        segmentationInfoUpdated_.Invoke();
    }
}

engine::Task<> VariantryService::Initialize(std::string tarvikLabToken) {
    _logger->LogTrace("Starting Variantry service initialization");
    _environmentProvider->Initialize();
    engine::Task<std::optional<VariantryResponseData>> loaded =
        _variantryClient->Initialize(std::move(tarvikLabToken));
    // If the packaged default does not parse, the exception leaves through this await and nothing
    // is published.
    const std::optional<VariantryResponseData> data = co_await loaded;
    UpdateValues(data);
    _logger->LogTrace("Variantry service initialized");
}

bool VariantryService::ServerConfigured() {
    // The flag limits the message to once per service, although every fetch and push asks.
    if (!serverConfigured_ && !notConfiguredLogged_) {
        notConfiguredLogged_ = true;
        _logger->LogInfo(
            "Live-operations server not configured; the cached or packaged configuration stays.");
    }
    return serverConfigured_;
}

engine::Task<> VariantryService::FetchConfig(std::string userId) {
    _logger->LogTrace("Starting fetching Variantry config");
    if (!ServerConfigured()) {
        isSynchronized_ = false;
        co_return;
    }
    // Snapshot of what this request carries. _pendingAttributes can change during the await, and
    // the cleanup after it must know what was really sent.
    const Configuration::Json sent = _pendingAttributes;
    // Arguments are made before the await: g++ 12 mishandles temporaries inside a co_await expression.
    std::optional<Configuration::Json> attributes;
    if (!sent.empty()) {
        attributes = sent;
    }
    try {
        engine::Task<FetchResult> fetch =
            _variantryClient->FetchConfig(userId, std::move(attributes), cancellation_.Token());
        const FetchResult result = co_await fetch;
        UpdateValues(result.Data);
        if (!result.HadConfig) {
            // The pending attributes are kept and _firstConfigFetched is not set here, so the next
            // FetchConfig sends them again.
            _logger->LogWarning("The live-operations answer carried no config; the previous one stays.");
            isSynchronized_ = false;
            co_return;
        }
        // Only what went out is done: a value pushed again while the request ran is kept for later.
        // (Iterators, not structured bindings: g++ 12 miscompiles those inside coroutines.)
        for (auto item = sent.begin(); item != sent.end(); ++item) {
            const auto pending = _pendingAttributes.find(item.key());
            // With "level": 3 sent and "level": 4 pushed meanwhile, the values differ, so 4 stays
            // pending and goes out below; an unchanged 3 is erased.
            if (pending != _pendingAttributes.end() &&
                Configuration::JsonMerger::DeepEquals(*pending, item.value())) {
                _pendingAttributes.erase(pending);
            }
        }
        // Must be set before the late push below, or PushAttributes would put the values back into
        // the pending object instead of sending them.
        _firstConfigFetched = true;
        isSynchronized_ = true;
    } catch (...) {
        LogFailure(std::current_exception(), false);
        isSynchronized_ = false;
        co_return;
    }
    // Reached only after a successful fetch, as the other paths have returned. What remains was
    // added or changed while the request ran.
    if (!_pendingAttributes.empty()) {
        Configuration::Json late = std::move(_pendingAttributes);
        // A moved-from value has no dependable content, so the member is reset to an empty object
        // before new pushes can use it.
        _pendingAttributes = Configuration::Json::object();
        PushAttributes(std::move(userId), std::move(late));
    }
}

engine::Task<> VariantryService::PushAttributes(std::string userId, Configuration::Json attributes) {
    _logger->LogTrace("Starting pushing User Attributes");
    if (!_firstConfigFetched) {
        for (auto item = attributes.begin(); item != attributes.end(); ++item) {
            // A later push of the same key overwrites the earlier one, so only the newest value
            // per key waits.
            _pendingAttributes[item.key()] = item.value();
        }
        co_return;
    }
    if (!ServerConfigured()) {
        isSynchronized_ = false;
        co_return;
    }
    try {
        engine::Task<FetchResult> fetch =
            _variantryClient->FetchConfig(std::move(userId), std::move(attributes), cancellation_.Token());
        const FetchResult result = co_await fetch;
        UpdateValues(result.Data);
        // An answer without a configuration counts as not synchronised, even though the request
        // itself succeeded.
        isSynchronized_ = result.HadConfig;
    } catch (...) {
        LogFailure(std::current_exception(), true);
        isSynchronized_ = false;
    }
}

// Rethrows the stored exception to sort it by type, which lets both callers share one set of
// handlers. The specific types come before std::exception, since the first matching handler wins.
// The flag only chooses where timeouts and connection errors are reported: PushAttributes sends
// them to the engine log, FetchConfig to the service's logger.
void VariantryService::LogFailure(std::exception_ptr failure, bool networkWarningToEngineLog) {
    try {
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceled&) {
        // Only quitting cancels requests; that is no failure.
        _logger->LogTrace("Fetching Variantry config canceled");
    } catch (const LiveOpsRequestException& error) {
        // A null pointer means the request failed for a reason other than HTTP execution; that
        // case falls through to the general error below.
        if (const Networking::HttpRequestExecutionException* http = error.HttpError()) {
            const HttpRequestFailureCause cause = http->Cause();
            if (cause == HttpRequestFailureCause::Timeout ||
                cause == HttpRequestFailureCause::ConnectionError) {
                const std::string text =
                    std::string("Failed to fetch config due to network error: ") + http->what();
                if (networkWarningToEngineLog) {
                    engine::Log::Warning(text);
                } else {
                    _logger->LogWarning(text);
                }
            } else {
                _logger->LogError(std::string("Failed to fetch config. ") + http->what());
            }
            return;
        }
        _logger->LogError("Config error: " + Foundation::ExceptionShortClassName(error) + " " + error.what());
    } catch (const std::exception& error) {
        _logger->LogError("Config error: " + Foundation::ExceptionShortClassName(error) + " " +
                          Foundation::ShortErrorText(error.what()));
    } catch (...) {
        _logger->LogError("Config error: unknown exception");
    }
}

} // namespace Tarvik::Sdk::Variantry
