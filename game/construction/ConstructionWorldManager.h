#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ScriptableCustomTree.h"
#include "game/control/IndividualTimer.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace engine {
class Material;
} // namespace engine

namespace game {

class ConstructionModeTutorialDisplayCanvas;

/// The hub of the construction scene: its zones and tiles, the selected tile and the screen of its
/// status, the city's totals (finished tiles, income per hour of the rents, empty tiles), the tree style,
/// and the power plant's upgrades acting on the running timers.
class ConstructionWorldManager : public engine::Singleton<ConstructionWorldManager> {
public:
    /// One renting timer counted in the income total, with the income it is counted at.
    struct TimerReference {
        IndividualTimer* Timer = nullptr;
        float LastCheckedValue = 0.0f;
    };

    /// What each power plant level takes off a new build or cooldown and adds to a new rent's income.
    static constexpr float kPowerplantStep = 0.05f;

    /// The selected tile (null on deselection).
    engine::Event<ConstructionTileLocation*> OnSelectedTileLocationChanged;
    /// The new tree style.
    engine::Event<ScriptableCustomTree*> OnCustomTreeChanged;
    /// The new count of finished tiles.
    engine::Event<int> OnNumFinishedTilesChanged;
    /// The new income per hour of all rents.
    engine::Event<float> OnTotalIdleIncomeChanged;
    /// A soft interstitial request on leaving a tile. Stand-in until the ad manager lands, which then
    /// takes the request itself.
    engine::Event<bool> OnInterstitialTrigger;

    /// Editor-set: every zone of the scene.
    std::vector<engine::Ref<ConstructionTileGroupManager>> AllTiles;
    /// Editor-set: remaining build seconds to a gem price.
    engine::AnimationCurve CostCurve;
    /// Editor-set: the power plant's upgrades (read through the accessors below).
    engine::Ref<ScriptableUpgrade> powerplantBuildSpeed;
    engine::Ref<ScriptableUpgrade> powerplantCooldown;
    engine::Ref<ScriptableUpgrade> powerplantTotalIncome;
    /// Editor-set: the prompt box.
    engine::Ref<ConstructionModeTutorialDisplayCanvas> TutorialDisplayCanvas;
    /// Editor-set: the tree styles; the first is the default.
    std::vector<engine::Ref<ScriptableCustomTree>> AllTrees;
    /// Editor-set: the citizens finished tiles send out.
    std::vector<engine::Ref<engine::Template>> AllPeople;
    /// Editor-set: the material of the unlit look of locked zones.
    std::shared_ptr<engine::Material> OffMaterial;
    /// Editor-set: the burst at each object a bought building upgrade switches on.
    engine::Ref<engine::Template> UpgradeEffectPrefab;

    /// The chosen tree style.
    engine::Ref<ScriptableCustomTree> ActiveTree;
    /// Every tile, zone by zone.
    std::vector<engine::Ref<ConstructionTileLocation>> AllTileLocations;

    /// The power plant's build speed upgrade.
    ScriptableUpgrade* PowerplantBuildSpeed() const { return powerplantBuildSpeed.Get(); }
    /// The power plant's cooldown upgrade.
    ScriptableUpgrade* PowerplantCooldown() const { return powerplantCooldown.Get(); }
    /// The power plant's income upgrade.
    ScriptableUpgrade* PowerplantTotalIncome() const { return powerplantTotalIncome.Get(); }
    /// The level of one of the power plant's upgrades; 0 without a manager or the upgrade.
    static int PowerplantLevel(ScriptableUpgrade* (ConstructionWorldManager::*upgrade)() const);
    /// The selected tile, or null.
    ConstructionTileLocation* CurrentSelectedTileLocation() const {
        return currentSelectedTileLocation.Get();
    }
    /// Number of tiles.
    int NumTiles() const { return static_cast<int>(AllTileLocations.size()); }
    /// Tiles completed since the scene loaded.
    int NumTilesFinished() const { return numTilesFinished; }
    /// Income per hour of all counted rents.
    float TotalIdleIncome() const { return totalIdleIncome; }
    /// Empty tiles of the zones that are not locked, at the last count.
    int NumTilesPreBuild() const { return numTilesPreBuild; }

    /// Selects a tile, or deselects with null; the tile's screen opens.
    void SetSelectedTileLocation(ConstructionTileLocation* tile);
    /// Deselects when the tile is the selected one.
    void TryDeselectTile(ConstructionTileLocation* tile);
    /// True when the tile is the selected one.
    bool IsActiveTile(const ConstructionTileLocation* tile) const;
    /// Deselects the selected tile; with triggerAd also asks for an interstitial.
    void DeselectTile(bool triggerAd);
    /// Shows or hides every zone's pin.
    void SetTilePinStatus(bool status);
    /// Counts the empty tiles of the zones that are not locked and stores the count.
    void RecheckTiles();
    /// Buys an unowned tree style for gems and selects it.
    void TryBuyTree(ScriptableCustomTree* tree);
    /// Selects a tree style and stores it.
    void SetSelectedTree(ScriptableCustomTree* tree);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionWorldManager>& d);

private:
    void SetNumTilesFinished(int value);
    void SetTotalIdleIncome(float value);
    void TileStatusChanged(ConstructionTileLocation::TileStatus status, ConstructionTileLocation* tile);
    void CurrentTileStatusChanged(ConstructionTileLocation::TileStatus status);
    void RentingTimerChanged(IndividualTimer* timer);
    void IdleIncomeChanged(float amount, IndividualTimer* timer);
    void ShortenTimers(IndividualTimer::TimerType type);
    void RaiseIncomeMultipliers();
    engine::Routine RecountAfterLoad();

    engine::Ref<ConstructionTileLocation> currentSelectedTileLocation;
    engine::EventHandle selectedStatusHandle = 0;
    std::vector<TimerReference> allTimerReferences;
    std::vector<engine::EventHandle> upgradeHandles;
    int numTilesFinished = 0;
    float totalIdleIncome = 0.0f;
    int numTilesPreBuild = 0;
    bool hasInitialized = false;
};

} // namespace game
