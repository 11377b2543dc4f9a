#include "kit/quill/VariantryRefreshRelay.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "kit/quill/AnalyticsEventTracker.h"

namespace TarvikGames::Mirrox {

namespace {

// Free of the relay: the wait may end after the relay is gone, and then it only reads its own token.
engine::Task<> RefreshAfterDelay(std::function<void()> refresh, engine::CancellationToken token) {
    co_await engine::Delay(VariantryRefreshRelay::kRefreshDelaySeconds, token);
    if (!token.IsCancellationRequested()) {
        refresh();
    }
}

} // namespace

VariantryRefreshRelay::VariantryRefreshRelay(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

VariantryRefreshRelay::~VariantryRefreshRelay() {
    AnalyticsEventTracker::EventTracked().Remove(subscription_);
    waiting_.Cancel();
}

void VariantryRefreshRelay::Attach() {
    if (subscription_ != 0) {
        return;
    }
    subscription_ = AnalyticsEventTracker::EventTracked().Add([this](const AnalyticsEvent& event) {
        for (const Tarvik::Sdk::Variantry::AnalyticsEventPredicate& predicate : predicates_) {
            if (predicate.Match(event.EventName, event.EventCategory)) {
                waiting_.Cancel();
                waiting_ = engine::CancellationSource();
                RefreshAfterDelay(refresh_, waiting_.Token());
                return;
            }
        }
    });
}

void VariantryRefreshRelay::SetPredicates(
    std::vector<Tarvik::Sdk::Variantry::AnalyticsEventPredicate> predicates) {
    predicates_ = std::move(predicates);
}

} // namespace TarvikGames::Mirrox
