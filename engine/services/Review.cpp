#include "engine/services/Review.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

constexpr const char* kReviewInfo = "review-info";

struct State {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
};

State& Current() {
    static State state;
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
    return "Unknown";
}

ReviewRequest Review::RequestReviewFlow() {
    State& state = Current();
    ++state.requests;
    if (state.requestError != ReviewErrorCode::NoError) {
        return {state.requestError, ""};
    }
    return {ReviewErrorCode::NoError, kReviewInfo};
}

ReviewErrorCode Review::LaunchReviewFlow(const std::string& reviewInfo) {
    State& state = Current();
    ++state.launches;
    if (reviewInfo != kReviewInfo) {
        Log::Error("Review: launched without the information of a successful request");
        return ReviewErrorCode::InvalidRequest;
    }
    return state.launchError;
}

void Review::SetRequestError(ReviewErrorCode error) {
    Current().requestError = error;
}

void Review::SetLaunchError(ReviewErrorCode error) {
    Current().launchError = error;
}

int Review::RequestCount() {
    return Current().requests;
}

int Review::LaunchCount() {
    return Current().launches;
}

void Review::Reset() {
    Current() = State();
}

namespace {
const bool registered = ProcessStateRegistry::Register("Review", &Review::Reset);
} // namespace

} // namespace engine
