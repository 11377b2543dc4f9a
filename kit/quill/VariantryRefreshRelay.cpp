/*
 * Delays and limits configuration refreshes that analytics events trigger. Each matching event
 * cancels the waiting coroutine and starts a new one, so only the last event of a burst leads to a
 * refresh. The coroutine works on a shared state that holds the refresh function, the last start
 * time and the running task, which lets it outlive the relay.
 */
#include "kit/quill/VariantryRefreshRelay.h"

#include <optional>

#include "engine/async/Delay.h"
#include "engine/core/Time.h"
#include "kit/quill/AnalyticsEventTracker.h"

namespace TarvikGames::Mirrox {

struct VariantryRefreshRelay::RefreshState {
    std::function<engine::Task<>()> refresh;
    std::optional<float> lastStart;
    std::optional<engine::Task<>> running;
};

namespace {

// Free of the relay: the wait may end after the relay is gone, and then it only reads its own token.
engine::Task<> RefreshAfterDelay(std::shared_ptr<VariantryRefreshRelay::RefreshState> state,
                                 engine::CancellationToken token) {
    co_await engine::Delay(VariantryRefreshRelay::kRefreshDelaySeconds, token);
    while (!token.IsCancellationRequested()) {
        // Both conditions are tested again after every wait, since another refresh may have
        // started in the meantime.
        if (state->running && !state->running->IsCompleted()) {
            // Copied so that the awaited task stays valid even if state->running is replaced
            // during the wait.
            const engine::Task<> running = *state->running;
            try {
                co_await running;
            } catch (...) {
                // The fetch logs its own failures; only its end matters here.
            }
            continue;
        }
        const float now = engine::Time::UnscaledTime();
        // With a last start at 100 s and now at 130 s, the earliest start is 160 s and the wait is
        // 30 s. The first refresh has no last start and goes ahead at once.
        const float earliest = state->lastStart
                                   ? *state->lastStart + VariantryRefreshRelay::kMinimumRefreshIntervalSeconds
                                   : now;
        if (now < earliest) {
            const float wait = earliest - now;
            co_await engine::Delay(wait, token);
            continue;
        }
        state->lastStart = now;
        state->running = state->refresh();
        co_return;
    }
}

} // namespace

VariantryRefreshRelay::VariantryRefreshRelay(std::function<engine::Task<>()> refresh)
    : state_(std::make_shared<RefreshState>()) {
    state_->refresh = std::move(refresh);
}

VariantryRefreshRelay::~VariantryRefreshRelay() {
    AnalyticsEventTracker::EventTracked().Remove(subscription_);
    waiting_.Cancel();
}

void VariantryRefreshRelay::Attach() {
    // A second call must not subscribe again: the destructor removes only the one stored handle.
    if (subscription_ != 0) {
        return;
    }
    subscription_ = AnalyticsEventTracker::EventTracked().Add([this](const AnalyticsEvent& event) {
        if (event.EventCategory == kOwnEventCategory) {
            return;
        }
        for (const Tarvik::Sdk::Variantry::AnalyticsEventPredicate& predicate : predicates_) {
            if (predicate.Match(event.EventName, event.EventCategory)) {
                // This drops a refresh that is still waiting; one that has already started runs
                // on. A cancelled source stays cancelled, hence the new one.
                waiting_.Cancel();
                waiting_ = engine::CancellationSource();
                RefreshAfterDelay(state_, waiting_.Token());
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
