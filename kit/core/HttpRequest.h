#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/culture/TimeSpan.h"
#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"
#include "kit/core/HttpRequestExecutionException.h"

namespace Tarvik::Sdk::Networking {

/// A built HTTP POST with its retries. Executing blocks the calling thread: run it on a worker.
class HttpRequest {
public:
    /// Waits between attempts; returns early when the token is canceled.
    using RetryWait = std::function<void(double seconds, const engine::CancellationToken& token)>;
    /// Told of an attempt that failed, on the thread of the request, before any wait for a retry.
    using AttemptFailed = std::function<void(HttpRequestFailureCause cause)>;

    HttpRequest(std::string address, std::string jsonPayload, int retries,
                engine::TimeSpan singleRequestTimeout, RetryWait retryWait);

    /// The largest answer body taken in; a larger one is refused while it arrives. The kit's answers are
    /// configuration of a few kilobytes; a phone must not hold or parse more than this.
    static constexpr size_t kMaxResponseBytes = 4 * 1024 * 1024;

    /// Sends up to retries + 1 attempts, waiting 2 + 1.25 x k seconds before attempt k (k = 1, 2, ...), each
    /// limited by the per-attempt time-out. Only time-outs, connection failures and error statuses are
    /// tried again. Returns the first answer with a success status; throws HttpRequestExecutionException
    /// when the request failed (an address that is not https, or plain http to another machine, is never
    /// sent; a body over kMaxResponseBytes fails with UnsupportedResponsePayload), engine::OperationCanceled
    /// when canceled.
    HttpResponseMessage Execute(const engine::CancellationToken& token);

    /// Executes and reads the body as TResponse (TResponse::FromJson); a body that does not read, or
    /// nests deeper than Foundation::kMaxJsonDepth, fails with the cause UnsupportedResponsePayload.
    template <typename TResponse>
    TResponse ExecuteAs(const engine::CancellationToken& token) {
        HttpResponseMessage response = Execute(token);
        try {
            return TResponse::FromJson(Foundation::ParseBoundedJson(response.Content));
        } catch (const std::exception& error) {
            throw HttpRequestExecutionException("Unsupported response payload: " +
                                                    Foundation::ShortErrorText(error.what()),
                                                HttpRequestFailureCause::UnsupportedResponsePayload,
                                                response.StatusCode, attemptsMade_, std::move(response));
        }
    }

    /// The seconds waited before attempt k (k >= 1).
    static double RetryDelaySeconds(int attempt) { return 2.0 + 1.25 * attempt; }

    /// Tells the observer of every failed attempt (none by default).
    void SetAttemptFailed(AttemptFailed observer) { attemptFailed_ = std::move(observer); }

private:
    void NoteFailedAttempt(HttpRequestFailureCause cause) const;

    std::string address_;
    std::string jsonPayload_;
    int retries_;
    engine::TimeSpan timeout_;
    RetryWait retryWait_;
    AttemptFailed attemptFailed_;
    int attemptsMade_ = 0;
};

/// Builds HTTP requests.
class HttpRequestBuilder {
public:
    /// A POST to the address.
    static HttpRequestBuilder Post(std::string address);
    /// Retries after the first attempt.
    HttpRequestBuilder& SetRetries(int count);
    /// The JSON body, already written as text.
    HttpRequestBuilder& SetJsonPayload(std::string jsonText);
    /// The time-out of each attempt.
    HttpRequestBuilder& SetSingleRequestTimeout(engine::TimeSpan timeout);
    /// Replaces the wait between attempts (a sleep that the token cuts short by default).
    HttpRequestBuilder& SetRetryWait(HttpRequest::RetryWait wait);
    /// Tells the observer of every failed attempt, so a caller need not wait out the retries to know.
    HttpRequestBuilder& SetAttemptFailed(HttpRequest::AttemptFailed observer);
    /// The request.
    HttpRequest Build() const;

private:
    std::string address_;
    std::string payload_;
    int retries_ = 0;
    engine::TimeSpan timeout_ = engine::TimeSpan::FromSeconds(30);
    HttpRequest::RetryWait retryWait_;
    HttpRequest::AttemptFailed attemptFailed_;
};

} // namespace Tarvik::Sdk::Networking
