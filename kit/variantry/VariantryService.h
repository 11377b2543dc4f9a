#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "kit/core/IFileSystem.h"
#include "kit/core/ILogger.h"
#include "kit/variantry/IVariantryService.h"
#include "kit/variantry/LiveOpsClientConfig.h"
#include "kit/variantry/ResourcesEnvironmentProvider.h"
#include "kit/variantry/VariantryClient.h"

namespace Tarvik::Sdk::Variantry {

/// The experiment service: offers the cached or default configuration at start, fetches the player's
/// configuration on request and publishes what changed.
class VariantryService : public IVariantryService {
public:
    /// The process's service, made on first use.
    static std::shared_ptr<IVariantryService> Instance();
    /// Replaces the process's service (start-up with deployment settings, tests).
    static void SetInstance(std::shared_ptr<IVariantryService> service);

    /// The service with its client, cache and environment; the config says where requests go.
    explicit VariantryService(std::shared_ptr<Logging::ILogger> logger, LiveOpsClientConfig config = {});

    engine::Event<>& ConfigUpdated() override { return configUpdated_; }
    engine::Event<>& SegmentationInfoUpdated() override { return segmentationInfoUpdated_; }
    const VariantryConfig& Config() const override { return _config; }
    const Variantry::SegmentationInfo& SegmentationInfo() const override { return _segmentationInfo; }
    std::optional<VariantryEnvironment> Environment() const override;
    Variantry::DebugOptions& DebugOptions() override { return _variantryClient->DebugOptions(); }
    engine::EventHandle AddRequestCompleted(LiveOpsClient::RequestCompletedHandler handler) override;
    void RemoveRequestCompleted(engine::EventHandle handle) override;
    engine::EventHandle AddAttemptFailed(std::function<void()> handler) override;
    void RemoveAttemptFailed(engine::EventHandle handle) override;
    engine::Task<> Initialize(std::string tarvikLabToken) override;
    engine::Task<> FetchConfig(std::string userId) override;
    engine::Task<> PushAttributes(std::string userId, Configuration::Json attributes) override;

    /// True after the last fetch brought a configuration, false after it failed or brought none.
    bool IsSynchronized() const { return isSynchronized_; }
    void CancelRequests() override { cancellation_.Cancel(); }

private:
    void UpdateValues(const std::optional<VariantryResponseData>& data);
    /// False without a live-operations host; says so in the log the first time.
    bool ServerConfigured();
    void LogFailure(std::exception_ptr failure, bool networkWarningToEngineLog);

    bool serverConfigured_;
    bool notConfiguredLogged_ = false;
    engine::Event<> configUpdated_;
    VariantryConfig _config;
    engine::Event<> segmentationInfoUpdated_;
    Variantry::SegmentationInfo _segmentationInfo;
    bool isSynchronized_ = false;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<LiveOpsClient> _liveOpsClient;
    std::shared_ptr<ResourcesEnvironmentProvider> _environmentProvider;
    std::shared_ptr<VariantryClient> _variantryClient;
    Configuration::Json _pendingAttributes = Configuration::Json::object();
    bool _firstConfigFetched = false;
    engine::CancellationSource cancellation_;
};

} // namespace Tarvik::Sdk::Variantry
