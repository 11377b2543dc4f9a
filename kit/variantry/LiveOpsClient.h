#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/async/CancellationToken.h"
#include "engine/core/Event.h"
#include "kit/core/ILogger.h"
#include "kit/variantry/CompletedRequestInfo.h"
#include "kit/variantry/LiveOpsClientConfig.h"
#include "kit/variantry/LiveOpsConfigResponse.h"
#include "kit/variantry/LiveOpsRequestException.h"
#include "kit/variantry/PostConfigRequestBody.h"

namespace Tarvik::Sdk::Variantry {

/// Asks the live-operations server for the variant configuration.
class ILiveOpsClient {
public:
    virtual ~ILiveOpsClient() = default;
    /// Sends the body and returns the answer; blocks, so run it on a worker. Every failure throws
    /// LiveOpsRequestException.
    virtual LiveOpsConfigResponse GetConfig(const PostConfigRequestBody& body,
                                            const engine::CancellationToken& token) = 0;
};

/// The live-operations client over the kit's HTTP requests.
class LiveOpsClient : public ILiveOpsClient {
public:
    using RequestCompletedHandler = std::function<void(const CompletedRequestInfo&)>;

    LiveOpsClient(LiveOpsClientConfig config, std::shared_ptr<Logging::ILogger> logger);

    LiveOpsConfigResponse GetConfig(const PostConfigRequestBody& body,
                                    const engine::CancellationToken& token) override;

    /// Subscribes to the end of every request, successful or not. Raised on the thread of the request.
    engine::EventHandle AddRequestCompleted(RequestCompletedHandler handler);
    /// Unsubscribes.
    void RemoveRequestCompleted(engine::EventHandle handle);
    /// Subscribes to every failed attempt of a request (refused, timed out, an error status), before its
    /// retries are waited for. Raised on the thread of the request.
    engine::EventHandle AddAttemptFailed(std::function<void()> handler);
    /// Unsubscribes.
    void RemoveAttemptFailed(engine::EventHandle handle);

    /// The error to throw for a failed HTTP request: with the server's error body when it reads strictly.
    static LiveOpsRequestException WrapException(const Networking::HttpRequestExecutionException& error);

private:
    void TrackRequestCompleted(const std::string& requestPath, const std::string& userId,
                               engine::TimeSpan duration, const std::optional<std::string>& error);

    LiveOpsClientConfig _config;
    std::shared_ptr<Logging::ILogger> _logger;
    // Requests end on worker threads while the main thread subscribes; a handler may subscribe again.
    // The one lock guards both events.
    std::recursive_mutex requestCompletedMutex_;
    engine::Event<const CompletedRequestInfo&> RequestCompleted;
    engine::Event<> attemptFailed_;
};

} // namespace Tarvik::Sdk::Variantry
