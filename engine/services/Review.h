#pragma once

#include <string>

namespace engine {

/// Errors of the in-app review flow.
enum class ReviewErrorCode { NoError, NetworkError, ServiceUnavailable, InvalidRequest, InternalError };

/// The error code's name, for example "NetworkError".
const char* ReviewErrorCodeName(ReviewErrorCode code);

/// What a review request gives: the information to launch the flow with, or an error.
struct ReviewRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    /// Opaque token for LaunchReviewFlow; empty on an error.
    std::string reviewInfo;
};

/// The platform's in-app review flow. This back end shows nothing: it records the requests and
/// launches and answers with settable error codes. Main thread only.
class Review {
public:
    /// Requests the review flow (here it completes at once).
    static ReviewRequest RequestReviewFlow();
    /// Launches the flow with the information of a successful request (here it completes at once).
    static ReviewErrorCode LaunchReviewFlow(const std::string& reviewInfo);

    /// Sets the error the next requests give (NoError unless set).
    static void SetRequestError(ReviewErrorCode error);
    /// Sets the error the next launches give (NoError unless set).
    static void SetLaunchError(ReviewErrorCode error);
    /// Number of requests so far.
    static int RequestCount();
    /// Number of launches so far.
    static int LaunchCount();
    /// Forgets everything (tests).
    static void Reset();
};

} // namespace engine
