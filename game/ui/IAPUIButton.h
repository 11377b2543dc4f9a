#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Text.h"
#include "game/control/IndividualTimer.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"

namespace game {

/// The button of one offer: shows its price, grants it when pressed, and swaps to its granted look
/// once a kept offer (or one of its group) is granted. A `Timer` offer also counts down 24 hours on a
/// wall-clock timer and swaps its countdown parts when the time runs out unbought.
class IAPUIButton : public engine::Behaviour {
public:
    enum class DeactivationType { ParentDeactivate = 0, Timer = 1, None = 2 };

    /// Length of an offer countdown: a day.
    static constexpr int kOfferSeconds = 86400;
    /// Prefix of the stored flag of a currency pack that has paid for its offer.
    static constexpr const char* kHasUnlockedPrefix = "HasUnlocked_";

    /// Scene data: the offer.
    engine::Ref<ScriptableIAP> associatedIAP;
    /// Scene data, optional: offers whose grant also ends this one.
    engine::Ref<ScriptableIAPGroup> disableWithOtherIAPs;
    /// Scene data, optional: shown before and after the grant.
    engine::Ref<engine::GameObject> prePurchaseParent;
    engine::Ref<engine::GameObject> postPurchaseParent;
    /// Scene data: how the grant shows.
    DeactivationType deactivationType = DeactivationType::ParentDeactivate;
    /// Scene data: the price label.
    engine::Ref<engine::Text> costDisplay;
    /// Scene data: the tag of the offer countdown, and its label.
    std::string timerString;
    engine::Ref<engine::Text> timerText;
    /// Scene data, optional: hidden and shown when the countdown ends unbought.
    engine::Ref<engine::GameObject> deactivateTimerParent;
    engine::Ref<engine::GameObject> activateOnTimerElapsedAndNotBought;

    /// The press: grants the offer while it is open.
    void OnButtonPressed();
    /// Takes the granted (true) or open (false) state.
    void SetHasPurchasedStatus(bool purchased);
    /// Whether the button shows the granted state (true before its first enable).
    bool HasPurchaseStatus() const { return hasPurchaseStatus; }
    /// The offer countdown of a `Timer` button, else null.
    const std::shared_ptr<IndividualTimer>& Timer() const { return timer; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Declare(engine::Declaration<IAPUIButton>& d);

protected:
    /// A grant (true) or a withdrawal (false) of the offer or of one of its group.
    virtual void IAPUnlocked(ScriptableIAP* iap, bool status);
    /// A currency pack's test before it pays: the grant is of the button's own offer, and the offer
    /// has not paid yet or the button is enabled; stores the paid flag when it answers true.
    bool TakeGrant(const ScriptableIAP* iap, bool status, bool isEnabled) const;

private:
    void Follow(ScriptableIAP* iap);
    void CountdownEnded();

    std::shared_ptr<IndividualTimer> timer;
    bool hasPurchaseStatus = true;
    std::string lastDisplayString;
    bool hasInitialized = false;
};

} // namespace game
