/*
 * Settles in Awake whether the offer is free or costs a video, and shows the matching parts. The
 * saved key decides: missing or 0 means free. A free press calls OnAdCompleted directly, while a
 * paid one goes through the base class. OnAdCompleted does the pulling and stores 1, so buttons
 * created later in that save ask for a video.
 */
#include "game/ui/MagnetPowerupButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/control/HapticManager.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void MagnetPowerupButton::Declare(engine::Declaration<MagnetPowerupButton>& d) {
    d.Inherit<UIPowerupBase>();
    d.Field("handTutorialObject", &MagnetPowerupButton::handTutorialObject);
    d.Field("playButton", &MagnetPowerupButton::playButton);
    d.Field("loadButton", &MagnetPowerupButton::loadButton);
    d.Field("ticketButton", &MagnetPowerupButton::ticketButton);
}

void MagnetPowerupButton::Awake() {
    UIPowerupBase::Awake();
    isFree = engine::Prefs::GetInt(kMagnetFreeKey, 0) == 0;
    if (handTutorialObject) {
        handTutorialObject->SetActive(isFree);
    }
    for (engine::GameObject* videoPart : {playButton.Get(), loadButton.Get(), ticketButton.Get()}) {
        if (videoPart != nullptr) {
            videoPart->SetActive(!isFree);
        }
    }
    if (isFree) {
        MakeUnlimited();
    } else {
        // Reported only for the paid variant, since the free one offers no video.
        AdShown.Invoke();
    }
}

void MagnetPowerupButton::OnButtonPressed() {
    if (!isFree) {
        UIPowerupBase::OnButtonPressed();
        return;
    }
    if (active) {
        HapticManager::PlayHaptic(engine::HapticPreset::Selection);
        OnAdCompleted();
    }
}

void MagnetPowerupButton::OnAdCompleted() {
    std::vector<GrinderDropoff*> grinders =
        engine::Engine::Current()->FindObjectsOfType<GrinderDropoff>(true);
    const PlayerController* player = PlayerController::Instance();
    if (player != nullptr && !grinders.empty()) {
        const engine::Vector3 at = player->GetTransform().Position();
        // The emptiness test above is what allows the result to be dereferenced. With grinders 12
        // and 5 units away the second is chosen; on a tie the first in the list wins.
        const auto nearest =
            std::min_element(grinders.begin(), grinders.end(), [at](GrinderDropoff* a, GrinderDropoff* b) {
                return engine::Vector3::Distance(a->GetTransform().Position(), at) <
                       engine::Vector3::Distance(b->GetTransform().Position(), at);
            });
        (*nearest)->MagnitizeAllPieces();
    }
    // Ends the free offer for the save. After a paid use it changes nothing that matters, as the
    // key was already non-zero.
    engine::Prefs::SetInt(kMagnetFreeKey, 1);
    Deactivate();
}

} // namespace game
