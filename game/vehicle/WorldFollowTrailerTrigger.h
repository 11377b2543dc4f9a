#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Declaration.h"
#include "game/control/OfferGroupFollower.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/gameplay/interfaces/ITutorialReceiver.h"
#include "game/vehicle/FollowingCartController.h"

namespace game {

/// A trailer offer pad: driving onto it opens the trailer buy screen; buying there, or owning a trailer
/// offer, makes its cart follow the player for the rest of the level and retires every pad.
class WorldFollowTrailerTrigger : public engine::Behaviour, public ITutorialReceiver {
public:
    /// 1 while the level's trailer is bought (int).
    static constexpr const char* FollowTrailerKey = "FollowTrailer";
    /// Height of tutorial texts over the pad.
    static constexpr float kTextHeight = 2.75f;

    /// Raised when a pad's cart has become the active cart.
    static inline engine::Event<> OnActivated;

    /// Editor-set: this pad's cart.
    engine::Ref<FollowingCartController> followingCart;
    /// Editor-set: the pad's marking on the ground.
    engine::Ref<engine::GameObject> groundDisplayObject;
    /// Editor-set: offers that grant a trailer.
    engine::Ref<ScriptableIAPGroup> trailerIAPs;

    /// The cart that follows the player, or null (a destroyed cart counts as none).
    static FollowingCartController* ActiveCart() { return activeCart.Get(); }
    /// Forgets the active cart (a new process).
    static void Reset() {
        activeCart = nullptr;
        OnActivated.Clear();
    }

    /// Grants the trailer: the cart follows and every pad retires.
    void BuyThis();
    /// Retires the pad, hiding its cart unless it is the active one.
    void RemoveCartInstant();
    /// The offer catalogue is ready.
    void ProductsReceived();
    /// True once the pad is finished.
    bool IsBought() const { return isBought; }

    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return kTextHeight; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<WorldFollowTrailerTrigger>& d);

private:
    void OnTrailerIAPUnlockStatusChanged(bool status);
    void StopFollowingActivation();
    static void RefreshWrenches();

    static inline engine::Ref<FollowingCartController> activeCart;

    int numItemsInZone = 0;
    bool isBought = false;
    engine::EventHandle activatedHandle = 0;
    OfferGroupFollower offers;
};

} // namespace game
