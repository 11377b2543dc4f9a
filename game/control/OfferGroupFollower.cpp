/*
 * Connects an owner to a group of offers through two independent subscriptions: one to the
 * catalogue's arrival, one to each offer's unlock event. An owner can wait for the products, ask
 * for the present state and then follow the changes. The handles kept here are what the two stop
 * methods use to unsubscribe.
 */
#include "game/control/OfferGroupFollower.h"

#include <algorithm>

#include "game/control/IAPManager.h"

namespace game {

bool OfferGroupFollower::AnyUnlocked(const ScriptableIAPGroup* group) {
    return group != nullptr && std::any_of(group->AllIAPs.begin(), group->AllIAPs.end(),
                                           [](const engine::Ref<ScriptableIAP>& offer) {
                                               return offer && offer->GetUnlockStatus();
                                           });
}

void OfferGroupFollower::WhenProductsReceived(const engine::Object& owner, std::function<void()> ready) {
    // With no manager or a ready catalogue, the callback runs before this method returns.
    // Otherwise one handle is kept, so only one wait may be open at a time.
    IAPManager* offers = IAPManager::Instance();
    if (offers == nullptr || offers->ProductsReceived()) {
        ready();
        return;
    }
    productsHandle = offers->OnProductsReceived.Add(&owner, [this, ready = std::move(ready)] {
        // A copy runs: stopping removes this very handler.
        const std::function<void()> run = ready;
        StopWaiting();
        run();
    });
}

void OfferGroupFollower::StopWaiting() {
    if (IAPManager* offers = IAPManager::Instance(); offers != nullptr && productsHandle != 0) {
        offers->OnProductsReceived.Remove(productsHandle);
    }
    productsHandle = 0;
}

void OfferGroupFollower::FollowOffers(const engine::Object& owner, const ScriptableIAPGroup* group,
                                      std::function<void(bool)> changed) {
    if (group == nullptr) {
        return;
    }
    for (const engine::Ref<ScriptableIAP>& offer : group->AllIAPs) {
        if (ScriptableIAP* item = offer.Get()) {
            // The flag passed on belongs to the offer that changed, not to the whole group.
            // Following adds to the list, so a second call without StopFollowing would report each
            // change twice.
            offerHandles.emplace_back(
                offer, item->OnUnlockStatusChanged.Add(&owner, [changed](ScriptableIAP*, bool unlocked) {
                    // A copy runs: the handler may stop following, which removes this very handler.
                    const std::function<void(bool)> run = changed;
                    run(unlocked);
                }));
        }
    }
}

void OfferGroupFollower::StopFollowing() {
    for (auto& [offer, handle] : offerHandles) {
        if (ScriptableIAP* item = offer.Get()) {
            item->OnUnlockStatusChanged.Remove(handle);
        }
    }
    offerHandles.clear();
}

} // namespace game
