#pragma once

#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/control/PowerupOfferPanel.h"
#include "game/ui/UICanvasElement.h"

namespace game {

class ScriptablePowerup;

/// The rewarded powerup panel: one button per powerup, spawned as an offer or, for a powerup that
/// became active elsewhere, as its running display; and the magnet offer.
class UpgradeRVCanvas : public UICanvasElement, public PowerupOfferPanel {
public:
    /// A powerup and the button spawned for it.
    struct PowerupActive {
        engine::Ref<ScriptablePowerup> Powerup;
        engine::Ref<engine::GameObject> AttachedGameObject;
    };

    /// Editor-set: parent of the spawned buttons.
    engine::Ref<engine::Transform> spawnTransform;
    /// Editor-set: the magnet offer's button.
    engine::Ref<engine::Template> magnetPrefab;

    /// While true, activations of registered powerups spawn no button (a button granting its own).
    static bool ForceNoActivation() { return forceNoActivation; }
    static void SetForceNoActivation(bool force) { forceNoActivation = force; }

    void AddPowerup(ScriptablePowerup& powerup) override;
    void TryActivatePowerup(ScriptablePowerup& powerup) override;
    /// Shows the magnet offer unless one is up.
    void SpawnMagnetPowerup();

    /// The buttons up now, by powerup.
    const std::vector<PowerupActive>& PowerupActives() const { return powerupActives; }
    /// The magnet offer up now, or null.
    engine::GameObject* MagnetPowerupCurrent() const { return magnetPowerupCurrent.Get(); }

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<UpgradeRVCanvas>& d);

private:
    static inline bool forceNoActivation = false;

    engine::Ref<engine::GameObject> magnetPowerupCurrent;
    std::vector<PowerupActive> powerupActives;
    std::vector<std::pair<engine::Ref<ScriptablePowerup>, engine::EventHandle>> allPowerups;
};

} // namespace game
