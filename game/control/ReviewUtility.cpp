/*
 * Requests the review flow and launches it within one Start call, reading errors from return
 * values.
 */
#include "game/control/ReviewUtility.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/Review.h"

namespace game {

void ReviewUtility::Start() {
    const engine::ReviewRequest request = engine::Review::RequestReviewFlow();
    if (request.error != engine::ReviewErrorCode::NoError) {
        engine::AnalyticsService::SendErrorEvent(engine::ErrorSeverity::Error,
                                                 engine::ReviewErrorCodeName(request.error));
        return;
    }
    // Reached only when the request gave no error, because the launch needs the reviewInfo it
    // returned.
    const engine::ReviewErrorCode launched = engine::Review::LaunchReviewFlow(request.reviewInfo);
    if (launched != engine::ReviewErrorCode::NoError) {
        engine::AnalyticsService::SendErrorEvent(engine::ErrorSeverity::Error,
                                                 engine::ReviewErrorCodeName(launched));
    }
}

} // namespace game
