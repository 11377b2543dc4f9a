/*
 * Holds what is known about a failed HTTP request and puts names to status codes.
 * HttpRequest::Execute uses both together: the name goes into the message, while the code, the
 * cause and the answer travel as fields that callers can test without reading the text.
 */
#include "kit/core/HttpRequestExecutionException.h"

#include <utility>

namespace Tarvik::Sdk::Networking {

// With no answer received, Execute passes status 0 and no response. A success status does not rule
// out a failure: an answer with status 200 whose body cannot be read as the wanted type is
// reported this way too.
HttpRequestExecutionException::HttpRequestExecutionException(const std::string& message,
                                                             HttpRequestFailureCause cause, int statusCode,
                                                             int attemptsMade,
                                                             std::optional<HttpResponseMessage> response)
    : std::runtime_error(message), cause_(cause), statusCode_(statusCode), attemptsMade_(attemptsMade),
      response_(std::move(response)) {}

std::string HttpStatusName(int statusCode) {
    struct Named {
        int code;
        const char* name;
    };
    // Built at compile time and searched from top to bottom, so the order of entries does not
    // affect the result while each code appears once.
    static constexpr Named kNames[] = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {422, "UnprocessableEntity"},
        {426, "UpgradeRequired"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
    };
    for (const Named& named : kNames) {
        if (named.code == statusCode) {
            return named.name;
        }
    }
    // A code outside the table reads as its own number: 404 gives "NotFound", but 418 gives "418",
    // so a message never has an empty name.
    return std::to_string(statusCode);
}

} // namespace Tarvik::Sdk::Networking
