#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/variantry/DebugOptions.h"
#include "kit/variantry/LiveOpsClient.h"
#include "kit/variantry/SegmentationInfo.h"
#include "kit/variantry/VariantryConfig.h"

namespace Tarvik::Sdk::Variantry {

/// Keeps the player's variant configuration and segmentation. Main thread.
class IVariantryService {
public:
    virtual ~IVariantryService() = default;
    /// Raised on the main thread when a configuration with a new hash is published.
    virtual engine::Event<>& ConfigUpdated() = 0;
    /// Raised on the main thread when a different segmentation is published.
    virtual engine::Event<>& SegmentationInfoUpdated() = 0;
    /// The current configuration.
    virtual const VariantryConfig& Config() const = 0;
    /// The current segmentation.
    virtual const Variantry::SegmentationInfo& SegmentationInfo() const = 0;
    /// The active live-operations environment, or none.
    virtual std::optional<VariantryEnvironment> Environment() const = 0;
    /// The client's debug switches.
    virtual Variantry::DebugOptions& DebugOptions() = 0;
    /// Subscribes to the end of every request; raised on the request's worker thread.
    virtual engine::EventHandle AddRequestCompleted(LiveOpsClient::RequestCompletedHandler handler) = 0;
    /// Unsubscribes.
    virtual void RemoveRequestCompleted(engine::EventHandle handle) = 0;
    /// Subscribes to every failed attempt of a request, before its retries; raised on the request's
    /// worker thread.
    virtual engine::EventHandle AddAttemptFailed(std::function<void()> handler) = 0;
    /// Unsubscribes.
    virtual void RemoveAttemptFailed(engine::EventHandle handle) = 0;
    /// Publishes the cached or default response; a default response that does not read fails the task.
    virtual engine::Task<> Initialize(std::string tarvikLabToken) = 0;
    /// Fetches and publishes the configuration of the user; never fails.
    virtual engine::Task<> FetchConfig(std::string userId) = 0;
    /// Sends user attributes (held until the first fetch succeeded); never fails.
    virtual engine::Task<> PushAttributes(std::string userId, Configuration::Json attributes) = 0;
    /// Cuts requests in flight short (quitting); later fetches fail at once.
    virtual void CancelRequests() = 0;
};

} // namespace Tarvik::Sdk::Variantry
