#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "kit/core/HttpRequestExecutionException.h"
#include "kit/variantry/LiveOpsErrorResponse.h"

namespace Tarvik::Sdk::Variantry {

/// A failed live-operations request, with what caused it.
class LiveOpsRequestException : public std::runtime_error {
public:
    /// "Internal operation failed." around any failure.
    static LiveOpsRequestException FromInner(std::exception_ptr inner);
    /// "Server returned code: {status name}."
    static LiveOpsRequestException FromHttpError(const Networking::HttpRequestExecutionException& error);
    /// "Server returned code: {status name}, Status {status} Message: {message}."
    static LiveOpsRequestException FromErrorBody(const LiveOpsErrorResponse& body,
                                                 const Networking::HttpRequestExecutionException& error);
    /// Any message around any failure.
    LiveOpsRequestException(const std::string& message, std::exception_ptr inner);

    /// What caused it.
    const std::exception_ptr& InnerException() const { return inner_; }
    /// The inner error when it is an HTTP execution error, else null.
    const Networking::HttpRequestExecutionException* HttpError() const {
        return httpError_ ? &*httpError_ : nullptr;
    }
    /// True when the inner error is an HTTP execution error that timed out.
    bool HttpRequestTimeout() const;

private:
    LiveOpsRequestException(const std::string& message,
                            const Networking::HttpRequestExecutionException& error);

    std::exception_ptr inner_;
    std::optional<Networking::HttpRequestExecutionException> httpError_;
};

} // namespace Tarvik::Sdk::Variantry
