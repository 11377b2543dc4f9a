#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace Tarvik::Sdk::Networking {

/// Why an HTTP request ended without a usable response.
enum class HttpRequestFailureCause {
    Other = 0,
    NonSuccessStatusCode = 1,
    Timeout = 2,
    UnsupportedResponsePayload = 3,
    ConnectionError = 4
};

/// What the server answered: its status code and body.
struct HttpResponseMessage {
    int StatusCode = 0;
    std::string Content;
};

/// An HTTP request that failed after all its attempts.
class HttpRequestExecutionException : public std::runtime_error {
public:
    /// Makes the error; statusCode is 0 when no answer came.
    HttpRequestExecutionException(const std::string& message, HttpRequestFailureCause cause, int statusCode,
                                  int attemptsMade, std::optional<HttpResponseMessage> response);
    /// The last HTTP status, 0 when the server never answered.
    int StatusCode() const { return statusCode_; }
    /// How many attempts were made.
    int AttemptsMade() const { return attemptsMade_; }
    /// Why the request failed.
    HttpRequestFailureCause Cause() const { return cause_; }
    /// The last answer of the server, or none.
    const std::optional<HttpResponseMessage>& HttpResponse() const { return response_; }

private:
    HttpRequestFailureCause cause_;
    int statusCode_;
    int attemptsMade_;
    std::optional<HttpResponseMessage> response_;
};

/// The standard name of an HTTP status ("InternalServerError" for 500), or the number for others.
std::string HttpStatusName(int statusCode);

} // namespace Tarvik::Sdk::Networking
