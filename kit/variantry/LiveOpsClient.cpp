/*
 * Posts the configuration request and turns its outcome into either a parsed response or a
 * LiveOpsRequestException. GetConfig runs the whole exchange, retries included, on the calling
 * thread; failed attempts are announced during it, and the end is reported through
 * TrackRequestCompleted before the result is returned or thrown. Both events share one recursive
 * mutex, which stays held while their handlers run.
 */
#include "kit/variantry/LiveOpsClient.h"

#include <chrono>

#include <fmt/format.h>

#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"
#include "kit/core/HttpRequest.h"

namespace Tarvik::Sdk::Variantry {

using Networking::HttpRequestExecutionException;

namespace {

// The host with any path it carries replaced by the request path.
std::string AddressOf(const std::string& host, const std::string& path) {
    const size_t scheme = host.find("://");
    const size_t pathStart = host.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return host.substr(0, pathStart) + path;
}

} // namespace

LiveOpsClient::LiveOpsClient(LiveOpsClientConfig config, std::shared_ptr<Logging::ILogger> logger)
    : _config(std::move(config)), _logger(std::move(logger)) {}

LiveOpsConfigResponse LiveOpsClient::GetConfig(const PostConfigRequestBody& body,
                                               const engine::CancellationToken& token) {
    // The reported duration spans all attempts and the waits between them, on a clock that changes
    // of the system time do not move.
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::string> errorText;
    // Captures errorText by reference, so each failure branch must set it before calling track;
    // left empty, it reports success.
    const auto track = [&] {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        TrackRequestCompleted(_config.ConfigRequestPath, body.UserId, engine::TimeSpan::FromSeconds(seconds),
                              errorText);
    };
    try {
        Networking::HttpRequest request =
            Networking::HttpRequestBuilder::Post(AddressOf(_config.LiveOpsHost, _config.ConfigRequestPath))
                .SetRetries(_config.RequestRetryCount)
                .SetJsonPayload(body.ToJson().dump())
                .SetSingleRequestTimeout(_config.SingleRequestTimeout)
                .SetRetryWait(_config.RetryWait)
                .SetAttemptFailed([this](Networking::HttpRequestFailureCause) {
                    // Handlers run under the lock, so a slow one holds up subscribing and the
                    // notifications of other requests on this client.
                    std::lock_guard lock(requestCompletedMutex_);
                    attemptFailed_.Invoke();
                })
                .Build();
        LiveOpsConfigResponse response = request.ExecuteAs<LiveOpsConfigResponse>(token);
        track();
        return response;
    } catch (const HttpRequestExecutionException& error) {
        const std::optional<Networking::HttpResponseMessage>& response = error.HttpResponse();
        // The server's own body says more than the exception text, so it is preferred whenever a
        // response arrived, even an empty one.
        errorText = fmt::format("Error code {}: {}", error.StatusCode(),
                                Foundation::ShortErrorText(response ? response->Content : error.what()));
        LiveOpsRequestException wrapped = WrapException(error);
        track();
        throw wrapped;
    } catch (const std::exception& error) {
        // Failures other than HTTP execution errors end up here. They are reported with their
        // class name, and the original stays reachable through InnerException.
        errorText = Foundation::ExceptionClassName(error) + ": " + Foundation::ShortErrorText(error.what());
        track();
        throw LiveOpsRequestException::FromInner(std::current_exception());
    }
}

LiveOpsRequestException LiveOpsClient::WrapException(const HttpRequestExecutionException& error) {
    const std::optional<Networking::HttpResponseMessage>& response = error.HttpResponse();
    // With no body to read, the status is all there is to report.
    if (!response || response->Content.empty()) {
        return LiveOpsRequestException::FromHttpError(error);
    }
    // A body that is not JSON, or not of the strict error shape, must not hide the HTTP failure,
    // so the message falls back to the status alone.
    try {
        return LiveOpsRequestException::FromErrorBody(
            LiveOpsErrorResponse::FromJson(Foundation::ParseBoundedJson(response->Content)), error);
    } catch (const std::exception&) {
        return LiveOpsRequestException::FromHttpError(error);
    }
}

engine::EventHandle LiveOpsClient::AddRequestCompleted(RequestCompletedHandler handler) {
    std::lock_guard lock(requestCompletedMutex_);
    return RequestCompleted.Add(std::move(handler));
}

void LiveOpsClient::RemoveRequestCompleted(engine::EventHandle handle) {
    std::lock_guard lock(requestCompletedMutex_);
    RequestCompleted.Remove(handle);
}

engine::EventHandle LiveOpsClient::AddAttemptFailed(std::function<void()> handler) {
    std::lock_guard lock(requestCompletedMutex_);
    return attemptFailed_.Add(std::move(handler));
}

void LiveOpsClient::RemoveAttemptFailed(engine::EventHandle handle) {
    std::lock_guard lock(requestCompletedMutex_);
    attemptFailed_.Remove(handle);
}

void LiveOpsClient::TrackRequestCompleted(const std::string& requestPath, const std::string& userId,
                                          engine::TimeSpan duration,
                                          const std::optional<std::string>& error) {
    // Held through Invoke so that no other thread changes the handler list while it is being
    // walked.
    std::lock_guard lock(requestCompletedMutex_);
    if (RequestCompleted.Count() == 0) {
        return;
    }
    // GetConfig calls this inside its own try block after a success, so a handler's exception let
    // through here would turn a good response into a failed request.
    try {
        RequestCompleted.Invoke(CompletedRequestInfo{requestPath, userId, error, duration});
    } catch (const std::exception& exception) {
        _logger->LogError("Error while invoking RequestCompleted", exception);
    }
}

} // namespace Tarvik::Sdk::Variantry
