#pragma once

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/serialization/Declaration.h"
#include "game/control/IndividualTimer.h"
#include "game/control/ScriptableIAP.h"

namespace game {

/// The starter pack offer: shown from the second interstitial on while its 24-hour wall-clock timer,
/// started by the first try, runs and the pack is not owned.
class SingleStarterPackFullScreenPopupController : public engine::Behaviour {
public:
    /// How long the offer stands after the first try: a day.
    static constexpr int kOfferSeconds = 86400;

    /// Scene data: the offer.
    engine::Ref<ScriptableIAP> starterPackIAP;
    /// Scene data: triggers "Purchased" and "Exit"; the exit clip calls OnExitAnimationCompleted.
    engine::Ref<engine::Animator> anim;
    /// Scene data: played on the grant.
    engine::Ref<engine::ParticleSystem> confettiParticle;
    /// Scene data: the tag of the offer's timer.
    std::string timerString;

    /// Shows the offer when it is open.
    void TryActivate();
    /// The exit button.
    void OnExitButtonPressed();
    /// End of the exit clip: the object off.
    void OnExitAnimationCompleted();
    /// The offer's timer once tried, else null.
    const std::shared_ptr<IndividualTimer>& Timer() const { return timer; }

    void OnDisable() override;

    static void Declare(engine::Declaration<SingleStarterPackFullScreenPopupController>& d);

private:
    void Granted(bool status);

    std::shared_ptr<IndividualTimer> timer;
    engine::EventHandle grantHandle = 0;
};

} // namespace game
