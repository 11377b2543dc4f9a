#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/variantry/AnalyticsEventPredicate.h"

namespace TarvikGames::Mirrox {

/// Asks for a fresh variant configuration 5 s after the last tracked analytics event that matches one
/// of the segmentation predicates; a burst of matches gives one request. Refreshes start at least a
/// minute apart and never while the previous one runs. Main thread.
class VariantryRefreshRelay {
public:
    /// Real seconds between the last matching event and the refresh.
    static constexpr float kRefreshDelaySeconds = 5.0f;
    /// Real seconds from the start of one refresh to the start of the next: a segmentation whose events
    /// keep coming must not keep the device asking the server.
    static constexpr float kMinimumRefreshIntervalSeconds = 60.0f;
    /// The category of the events the kit tracks about its own requests. They never match: with the
    /// predicate "*" every refresh would otherwise ask for the next one.
    static constexpr const char* kOwnEventCategory = "liveops";

    /// The relay; refresh is what it calls when the wait ends, and gives the fetch it started.
    explicit VariantryRefreshRelay(std::function<engine::Task<>()> refresh);
    /// Stops listening and drops a waiting refresh.
    ~VariantryRefreshRelay();
    VariantryRefreshRelay(const VariantryRefreshRelay&) = delete;
    VariantryRefreshRelay& operator=(const VariantryRefreshRelay&) = delete;

    /// Starts listening to the analytics tracker.
    void Attach();
    /// The predicates of the latest segmentation.
    void SetPredicates(std::vector<Tarvik::Sdk::Variantry::AnalyticsEventPredicate> predicates);

    /// What a waiting refresh needs after the relay is gone.
    struct RefreshState;

private:
    std::shared_ptr<RefreshState> state_;
    std::vector<Tarvik::Sdk::Variantry::AnalyticsEventPredicate> predicates_;
    engine::EventHandle subscription_ = 0;
    engine::CancellationSource waiting_;
};

} // namespace TarvikGames::Mirrox
