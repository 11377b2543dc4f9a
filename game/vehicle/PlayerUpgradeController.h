#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

/// The player's upgrades: the power upgrade shared by every vehicle and the roster vehicles' own. Plays
/// the purchase sound, and at each level win locks in the power levels that rewarded videos granted.
class PlayerUpgradeController : public engine::Behaviour {
public:
    /// One object of a vehicle model switched on for a range of star values.
    struct UpgradeDetails {
        /// The part of the model shown for this range.
        engine::Ref<engine::GameObject> ActiveObject;
        /// True: test the range; false: test the single value.
        bool useLevelRange = false;
        /// The single value.
        int activeLevel = 0;
        /// From x (inclusive) to y (exclusive).
        engine::Vector2Int activeRange;
        /// Last status applied.
        bool currentStatus = false;
        /// A status has been applied at least once.
        bool hasInitialized = false;

        /// The range or the single value holds for the level.
        bool IsInActiveRange(int level) const;
        /// Switches the object to the status unless that status is applied already.
        void SetActive(bool status);

        static void Declare(engine::Declaration<UpgradeDetails>& d);
    };

    /// The player's power upgrade.
    engine::Ref<ScriptableUpgrade> PowerUpgrade;
    /// Played once per bought level.
    engine::Ref<engine::AudioSource> upgradeSoundWrapper;

    /// The power upgrade, then every roster vehicle's upgrades in roster order (built at start).
    const std::vector<engine::Ref<ScriptableUpgrade>>& AllUpgrades() const { return allUpgrades; }
    /// The unlocked roster vehicles' upgrades (built at start).
    const std::vector<engine::Ref<ScriptableUpgrade>>& AllUpgradesActive() const { return allUpgradesActive; }
    /// Level win: the power levels granted by rewarded videos join "LockedAdditionalPower" (flushed).
    void ApplyUpgradeLevel();
    /// Shows every upgrade's looks on the current vehicle model.
    void ReapplyUpgradeLevels();

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<PlayerUpgradeController>& d);

private:
    void OnUpgrade(ScriptableUpgrade* upgrade, int level);

    std::vector<engine::Ref<ScriptableUpgrade>> allUpgrades;
    std::vector<engine::Ref<ScriptableUpgrade>> allUpgradesActive;
    std::vector<engine::EventHandle> upgradeHandles;
    engine::EventHandle graphicHandle = 0;
};

} // namespace game
