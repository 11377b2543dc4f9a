#pragma once

#include <functional>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/Event.h"
#include "kit/variantry/AnalyticsEventPredicate.h"

namespace TarvikGames::Mirrox {

/// Asks for a fresh variant configuration 5 s after the last tracked analytics event that matches one
/// of the segmentation predicates; a burst of matches gives one request. Main thread.
class VariantryRefreshRelay {
public:
    /// Real seconds between the last matching event and the refresh.
    static constexpr float kRefreshDelaySeconds = 5.0f;

    /// The relay; refresh is what it calls when the wait ends.
    explicit VariantryRefreshRelay(std::function<void()> refresh);
    /// Stops listening and drops a waiting refresh.
    ~VariantryRefreshRelay();
    VariantryRefreshRelay(const VariantryRefreshRelay&) = delete;
    VariantryRefreshRelay& operator=(const VariantryRefreshRelay&) = delete;

    /// Starts listening to the analytics tracker.
    void Attach();
    /// The predicates of the latest segmentation.
    void SetPredicates(std::vector<Tarvik::Sdk::Variantry::AnalyticsEventPredicate> predicates);

private:
    std::function<void()> refresh_;
    std::vector<Tarvik::Sdk::Variantry::AnalyticsEventPredicate> predicates_;
    engine::EventHandle subscription_ = 0;
    engine::CancellationSource waiting_;
};

} // namespace TarvikGames::Mirrox
