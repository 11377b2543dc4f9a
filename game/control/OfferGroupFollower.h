#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/control/ScriptableIAPGroup.h"

namespace game {

/// What a world object sold by a group of offers needs of the offer catalogue: to wait until it is
/// ready, to ask whether any offer of the group is unlocked, and to follow the offers' unlock reports.
class OfferGroupFollower {
public:
    /// True when any offer of the group reports itself unlocked.
    static bool AnyUnlocked(const ScriptableIAPGroup* group);
    /// Runs `ready` once the catalogue is ready: at once when it is, or when the scene has no manager.
    void WhenProductsReceived(const engine::Object& owner, std::function<void()> ready);
    /// Stops waiting for the catalogue.
    void StopWaiting();
    /// Passes every unlock report of the group's offers to `changed` until StopFollowing.
    void FollowOffers(const engine::Object& owner, const ScriptableIAPGroup* group,
                      std::function<void(bool)> changed);
    /// Stops following the offers.
    void StopFollowing();

private:
    engine::EventHandle productsHandle = 0;
    std::vector<std::pair<engine::Ref<ScriptableIAP>, engine::EventHandle>> offerHandles;
};

} // namespace game
