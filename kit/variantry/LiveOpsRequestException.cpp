/*
 * Builds the exception that a failed live-operations request ends in. The factories word the
 * message, and the constructors keep the cause as an exception pointer plus, for an HTTP execution
 * error, a typed copy. That copy lets callers ask about the HTTP failure or a time-out without
 * rethrowing the cause.
 */
#include "kit/variantry/LiveOpsRequestException.h"

#include <fmt/format.h>

#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Variantry {

using Networking::HttpRequestExecutionException;

LiveOpsRequestException::LiveOpsRequestException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {
    // An exception pointer does not show its type, so it is rethrown and caught here. Another type
    // leaves httpError_ empty, and a null pointer is skipped because rethrowing it is undefined.
    try {
        if (inner_) {
            std::rethrow_exception(inner_);
        }
    } catch (const HttpRequestExecutionException& error) {
        httpError_ = error;
    } catch (...) {
    }
}

// The type is already known here, so both forms of the cause are filled directly.
LiveOpsRequestException::LiveOpsRequestException(const std::string& message,
                                                 const HttpRequestExecutionException& error)
    : std::runtime_error(message), inner_(std::make_exception_ptr(error)), httpError_(error) {}

LiveOpsRequestException LiveOpsRequestException::FromInner(std::exception_ptr inner) {
    return LiveOpsRequestException("Internal operation failed.", std::move(inner));
}

LiveOpsRequestException LiveOpsRequestException::FromHttpError(const HttpRequestExecutionException& error) {
    return LiveOpsRequestException(
        fmt::format("Server returned code: {}.", Networking::HttpStatusName(error.StatusCode())), error);
}

LiveOpsRequestException LiveOpsRequestException::FromErrorBody(const LiveOpsErrorResponse& body,
                                                               const HttpRequestExecutionException& error) {
    // A status or message the server left out appears as empty text, so the sentence keeps its
    // shape.
    return LiveOpsRequestException(fmt::format("Server returned code: {}, Status {} Message: {}.",
                                               Networking::HttpStatusName(error.StatusCode()),
                                               Foundation::ShortErrorText(body.Status.value_or("")),
                                               Foundation::ShortErrorText(body.Message.value_or(""))),
                                   error);
}

bool LiveOpsRequestException::HttpRequestTimeout() const {
    // False as well when the cause was not an HTTP execution error.
    return httpError_ && httpError_->Cause() == Networking::HttpRequestFailureCause::Timeout;
}

} // namespace Tarvik::Sdk::Variantry
