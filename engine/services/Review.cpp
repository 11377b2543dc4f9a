/*
 * Imitates a two-step review flow with shared counters and settable errors. A request that
 * succeeds returns a token, and a launch is accepted only with that token. The error for each step
 * is stored separately, so either one can be made to fail alone.
 */
#include "engine/services/Review.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

// The same token is given to each successful request and is not used up by a launch, so one
// request can serve several launches.
constexpr const char* kReviewInfo = "review-info";

struct ReviewState {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
};

ReviewState& SharedReview() {
    static ReviewState state;
    return state;
}

} // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::NetworkError:
        return "NetworkError";
    case ReviewErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

ReviewRequest Review::RequestReviewFlow() {
    ReviewState& state = SharedReview();
    // Counted before the error check, so failed requests are included.
    ++state.requests;
    if (state.requestError != ReviewErrorCode::NoError) {
        return {state.requestError, ""};
    }
    return {ReviewErrorCode::NoError, kReviewInfo};
}

ReviewErrorCode Review::LaunchReviewFlow(const std::string& reviewInfo) {
    ReviewState& state = SharedReview();
    ++state.launches;
    // The token is checked first, so a wrong one gives InvalidRequest whatever launch error is
    // set. The launch has already been counted.
    if (reviewInfo != kReviewInfo) {
        Log::Error("Review: launched without the information of a successful request");
        return ReviewErrorCode::InvalidRequest;
    }
    return state.launchError;
}

void Review::SetRequestError(ReviewErrorCode error) {
    SharedReview().requestError = error;
}

void Review::SetLaunchError(ReviewErrorCode error) {
    SharedReview().launchError = error;
}

int Review::RequestCount() {
    return SharedReview().requests;
}

int Review::LaunchCount() {
    return SharedReview().launches;
}

void Review::Reset() {
    // Clears both errors as well as both counters.
    SharedReview() = ReviewState();
}

namespace {
const bool reviewRegistered = ProcessStateRegistry::Register("Review", &Review::Reset);
} // namespace

} // namespace engine
