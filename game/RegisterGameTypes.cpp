/*
 * Ties the game's classes and enums to text names through the static Types::Register and
 * Enums::Register, with one explicit statement for each. RegisterGameTypes is the entry point: it
 * runs the engine's registration first, then its own in groups, and calls RegisterVehicleTypes and
 * RegisterResourceTypes partway through. An enum is given as a list that pairs texts with
 * enumerators, a class as a name alone. Nothing is returned or kept in this function, so its whole
 * effect lies in what those calls do.
 */
#include "game/RegisterGameTypes.h"

#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/types/EngineTypes.h"
#include "game/construction/BankBuildingController.h"
#include "game/construction/BuildingFader.h"
#include "game/construction/BuildingUpgradeController.h"
#include "game/construction/CameraPivotController.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/construction/ConstructionAnimationZone.h"
#include "game/construction/ConstructionBuildingController.h"
#include "game/construction/ConstructionModeTutorialArrowController.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/construction/CustomizeableTree.h"
#include "game/construction/DoveSpawner.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/HouseNumberCounter.h"
#include "game/construction/ObjectColorOnOff.h"
#include "game/construction/PathNetwork.h"
#include "game/construction/PopulationCounter.h"
#include "game/construction/RoamingCitizen.h"
#include "game/construction/RoamingPath.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/construction/ScriptableBuildingUpgrade.h"
#include "game/construction/ScriptableCustomTree.h"
#include "game/construction/ScriptableLockCondition.h"
#include "game/construction/ScriptablePaint.h"
#include "game/construction/TileSectionActivationIndicator.h"
#include "game/construction/TotalIdleIncomeValueIndicator.h"
#include "game/construction/VaccumTruckInteractionController.h"
#include "game/construction/WreckingBallAnimationRotationOverride.h"
#include "game/control/ADManager.h"
#include "game/control/AudioManager.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/CameraControl.h"
#include "game/control/ConfigurableTask.h"
#include "game/control/CurrencyManager.h"
#include "game/control/DailyRewardsManager.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayObjectParent.h"
#include "game/control/GameplayTask.h"
#include "game/control/GroundLevelNumberIndicator.h"
#include "game/control/HapticManager.h"
#include "game/control/IAPManager.h"
#include "game/control/MapController.h"
#include "game/control/MapSection.h"
#include "game/control/MapZoneSection.h"
#include "game/control/NotificationController.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/ReviewUtility.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/ScriptableGameWorld.h"
#include "game/control/ScriptableIAP.h"
#include "game/control/ScriptableIAPGroup.h"
#include "game/control/ScriptableLevelLayout.h"
#include "game/control/ScriptablePowerup.h"
#include "game/control/ScriptableSkin.h"
#include "game/control/SkinManager.h"
#include "game/control/StoreCatalog.h"
#include "game/control/TaskManager.h"
#include "game/control/VehiclePartLevelTable.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/control/WorldDisplaySection.h"
#include "game/control/WorldGameSaveController.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WorldMetaController.h"
#include "game/control/resources/ResourceTypes.h"
#include "game/gameplay/BonusChestController.h"
#include "game/gameplay/BuildingUpgradeAnimationController.h"
#include "game/gameplay/CollectableBlueprint.h"
#include "game/gameplay/CollectableGem.h"
#include "game/gameplay/CollectableQuestItem.h"
#include "game/gameplay/CollectableWrench.h"
#include "game/gameplay/CollectableZombie.h"
#include "game/gameplay/CompressableMeshItem.h"
#include "game/gameplay/ConveyerItem.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/DynamiteBox.h"
#include "game/gameplay/ExplodableItem.h"
#include "game/gameplay/Explosion.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/FindSpecialItemsController.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/GoldenRVSpawner.h"
#include "game/gameplay/GrassSpotActivator.h"
#include "game/gameplay/LevelBonusTaskController.h"
#include "game/gameplay/MeshLoadContainer.h"
#include "game/gameplay/OnEnableMovementBlocker.h"
#include "game/gameplay/OnOffGameObjectDecider.h"
#include "game/gameplay/OnOffMaterialStatusController.h"
#include "game/gameplay/PlayerTransportVehicle.h"
#include "game/gameplay/QuestgiverController.h"
#include "game/gameplay/RVGoldenInstanceSpawner.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/ScaleTargetObject.h"
#include "game/gameplay/ScriptableCurrency.h"
#include "game/gameplay/ScriptableMeshFragmentContainer.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/StructureTutorialTarget.h"
#include "game/gameplay/ThrowableBomb.h"
#include "game/gameplay/TrampleEnvironmentItem.h"
#include "game/gameplay/TutorialTextDisplayer.h"
#include "game/gameplay/WalkingZombie.h"
#include "game/gameplay/WorldGroundPlayerTrigger.h"
#include "game/gameplay/WreckingBallPurchaseAreaController.h"
#include "game/gameplay/ZoneUnlockDisplay.h"
#include "game/ui/ArrowPointer.h"
#include "game/ui/BuyDropoffCanvas.h"
#include "game/ui/BuyTrailerCanvas.h"
#include "game/ui/BuyWreckingBallCanvas.h"
#include "game/ui/CashIAPUIButton.h"
#include "game/ui/CashSubspotIAPController.h"
#include "game/ui/ConstantCanvas.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/CurrencyRVButton.h"
#include "game/ui/DailyRewardButton.h"
#include "game/ui/DailyRewardCanvasActivationButton.h"
#include "game/ui/DailyRewardPowerUpgradeController.h"
#include "game/ui/DailyRewardUIController.h"
#include "game/ui/DayPowerupButton.h"
#include "game/ui/DebugMenu.h"
#include "game/ui/FullIAPPackPopup.h"
#include "game/ui/FullScreenUIIAPPopup.h"
#include "game/ui/GemIAPUIButton.h"
#include "game/ui/IAPCanvasController.h"
#include "game/ui/IAPSavingsUIController.h"
#include "game/ui/IAPUIButton.h"
#include "game/ui/IdleIncomeCanvas.h"
#include "game/ui/InGameCanvas.h"
#include "game/ui/JoystickDisplay.h"
#include "game/ui/LargeNotificationCanvas.h"
#include "game/ui/LeaveBehindCanvas.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/MagnetPowerupButton.h"
#include "game/ui/NotEnoughGemsHand.h"
#include "game/ui/PickPowerupCanvas.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/RewardedADButton.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/SelectTaskCanvas.h"
#include "game/ui/SelectableTask.h"
#include "game/ui/SettingsToggle.h"
#include "game/ui/SimpleNoADsButton.h"
#include "game/ui/SingleStarterPackFullScreenPopupController.h"
#include "game/ui/TaskDisplay.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/TicketIAPUIButton.h"
#include "game/ui/TutorialCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UIPowerupButton.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UnlockBlueprintCanvas.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UnlockBuildingDisplay.h"
#include "game/ui/UnlockVehicleCanvas.h"
#include "game/ui/UpgradeParticleController.h"
#include "game/ui/UpgradeRVCanvas.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/VehicleStatBarController.h"
#include "game/ui/VehicleUnlockButtonController.h"
#include "game/ui/VehicleUpgradeButton.h"
#include "game/ui/WorldTaskCanvas.h"
#include "game/ui/canvas/BankCanvas.h"
#include "game/ui/canvas/BankTimerDisplay.h"
#include "game/ui/canvas/BuildingBlueprintButton.h"
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"
#include "game/ui/canvas/BuildingUpgradeButton.h"
#include "game/ui/canvas/CityHallCanvas.h"
#include "game/ui/canvas/ConstructionActiveCanvas.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"
#include "game/ui/canvas/ConstructionTimerDisplay.h"
#include "game/ui/canvas/GoldprintActivationCanvas.h"
#include "game/ui/canvas/MapFlyButtonController.h"
#include "game/ui/canvas/PageToggle.h"
#include "game/ui/canvas/PostConstructionCanvas.h"
#include "game/ui/canvas/PowerplantUpgradeCanvas.h"
#include "game/ui/canvas/SelectBlueprintConstructionCanvas.h"
#include "game/ui/canvas/SelectBuildingLayoutGroupOrganizationController.h"
#include "game/ui/canvas/SelectablePaintButton.h"
#include "game/ui/canvas/SelectableTreeButton.h"
#include "game/ui/canvas/SimpleZoneEntranceCanvas.h"
#include "game/ui/canvas/ZoneLockedCanvas.h"
#include "game/utility/CameraLookAt.h"
#include "game/utility/EnvironmentVariableSetter.h"
#include "game/utility/ResizeToViewFrustum.h"
#include "game/utility/SimpleAnimationCallbackHandler.h"
#include "game/vehicle/VehicleTypes.h"

namespace game {

// There is no once-only guard here, so a second call runs every registration again. The order of
// registration is the order of the statements, not the order in which static objects happen to be
// initialised. A new class needs its declaration included above and a line in this function;
// leaving the line out still compiles, because nothing here checks the list against the classes
// that exist.
void RegisterGameTypes() {
    using engine::Enums;
    using engine::Types;
    // Comes before the first game type, so the engine's own registration has finished when the
    // game's begins. Moving it down would change that for every group it passes.
    engine::RegisterEngineTypes();
    // Game core.
    Enums::Register<ScriptablePowerup::PowerupType>("PowerupType",
                                                    {{"Timer", ScriptablePowerup::PowerupType::Timer},
                                                     {"Day", ScriptablePowerup::PowerupType::Day},
                                                     {"Forever", ScriptablePowerup::PowerupType::Forever}});
    // A list of one pair: Ornament is the only text given for SkinType. A further kind of skin
    // needs an enumerator in ScriptableSkin and a pair here. The compiler reports a pair whose
    // enumerator is gone, but not an enumerator that has no pair.
    Enums::Register<ScriptableSkin::SkinType>("SkinType", {{"Ornament", ScriptableSkin::SkinType::Ornament}});
    // Enums nested in a class are registered under their short name, here ProductType and not
    // StoreCatalog::ProductType. A nested enum called ProductType in some other class would
    // therefore come in under the same text, although the template argument tells the two C++
    // types apart.
    Enums::Register<StoreCatalog::ProductType>("ProductType",
                                               {{"Consumable", StoreCatalog::ProductType::Consumable},
                                                {"NonConsumable", StoreCatalog::ProductType::NonConsumable},
                                                {"Subscription", StoreCatalog::ProductType::Subscription}});
    // From here on a class is named twice, once as the template argument and once as a string, and
    // the compiler checks only the first. A misspelt string builds without complaint and registers
    // the class under the wrong text. Renaming the class in C++ likewise leaves the string as it
    // was, so the registered name changes only when the string is edited too.
    Types::Register<GameManager>("GameManager");
    Types::Register<SceneLoadManager>("SceneLoadManager");
    Types::Register<ScriptableGameWorld>("ScriptableGameWorld");
    Types::Register<ScriptableLevelLayout>("ScriptableLevelLayout");
    Types::Register<IAPManager>("IAPManager");
    Types::Register<ADManager>("ADManager");
    Types::Register<CurrencyManager>("CurrencyManager");
    Types::Register<ScriptableCurrency>("ScriptableCurrency");
    // PowerupType, which this class declares, was registered at the top of the group; the same
    // goes for SkinType with ScriptableSkin and ProductType with StoreCatalog. Enum first and then
    // its class is the usual order in this function, with one exception among the construction
    // types.
    Types::Register<ScriptablePowerup>("ScriptablePowerup");
    Types::Register<ScriptableIAP>("ScriptableIAP");
    Types::Register<ScriptableIAPGroup>("ScriptableIAPGroup");
    Types::Register<ScriptableSkin>("ScriptableSkin");
    Types::Register<SkinManager>("SkinManager");
    Types::Register<StoreCatalog>("StoreCatalog");
    Types::Register<NotificationController>("NotificationController");
    Types::Register<TaskManager>("TaskManager");
    // Only the enum of GameplayTask is registered in this function; the class has no
    // Types::Register line of its own here. The enum can stand alone, since the call names nothing
    // but the enum type, its text and its pairs.
    Enums::Register<GameplayTask::TaskType>(
        "TaskType",
        {{"Normal", GameplayTask::TaskType::Normal}, {"CollectItem", GameplayTask::TaskType::CollectItem}});
    // The class that declares this enum, DestructableStructureController, is registered much
    // later, in the gameplay group. When an enumerator is added there, this distant list is the
    // one that needs the new pair.
    Enums::Register<DestructableStructureController::OverrideValueType>(
        "OverrideValueType",
        {{"None", DestructableStructureController::OverrideValueType::None},
         {"Amount", DestructableStructureController::OverrideValueType::Amount},
         {"PercentOfUpgrade", DestructableStructureController::OverrideValueType::PercentOfUpgrade}});
    // Settings, haptics, sound and cameras.
    Enums::Register<engine::HapticPreset>("HapticPreset",
                                          {{"Selection", engine::HapticPreset::Selection},
                                           {"Success", engine::HapticPreset::Success},
                                           {"Warning", engine::HapticPreset::Warning},
                                           {"Failure", engine::HapticPreset::Failure},
                                           {"LightImpact", engine::HapticPreset::LightImpact},
                                           {"MediumImpact", engine::HapticPreset::MediumImpact},
                                           {"HeavyImpact", engine::HapticPreset::HeavyImpact},
                                           {"RigidImpact", engine::HapticPreset::RigidImpact},
                                           {"SoftImpact", engine::HapticPreset::SoftImpact}});
    // HapticPreset, registered just above, comes from the engine namespace, while the other enums
    // in this function are nested in game classes. Its list therefore has to be kept in step with
    // an enum that is defined outside the game's own code.
    Types::Register<HapticManager>("HapticManager");
    Types::Register<AudioManager>("AudioManager");
    Types::Register<AudioSourceWrapper>("AudioSourceWrapper");
    Types::Register<CameraControl>("CameraControl");
    // Utilities on scene objects.
    Types::Register<CameraLookAt>("CameraLookAt");
    // The strings are bare class names, with neither the game namespace nor a folder: the class
    // from game/utility/ResizeToViewFrustum.h is just ResizeToViewFrustum. Two classes of the same
    // name in different namespaces would get the same string, so a new class needs a name not yet
    // used in this list.
    Types::Register<ResizeToViewFrustum>("ResizeToViewFrustum");
    Types::Register<SimpleAnimationCallbackHandler>("SimpleAnimationCallbackHandler");
    Types::Register<EnvironmentVariableSetter>("EnvironmentVariableSetter");
    // The groups do not follow the folders: this class and those after it, up to the end of the
    // group, have their headers in game/control, while the utilities before it come from
    // game/utility. To find a class in this function, search for its name instead of going by
    // folder.
    Types::Register<MapController>("MapController");
    Types::Register<MapSection>("MapSection");
    Types::Register<MapZoneSection>("MapZoneSection");
    Types::Register<GroundLevelNumberIndicator>("GroundLevelNumberIndicator");
    Types::Register<WorldDisplaySection>("WorldDisplaySection");
    Types::Register<ReviewUtility>("ReviewUtility");
    Types::Register<WorldMetaController>("WorldMetaController");
    // Rewards is plural in this class, while the screen classes DailyRewardButton and
    // DailyRewardUIController have the singular. The string has to be copied from the class letter
    // by letter, since a near miss is still a valid string.
    Types::Register<DailyRewardsManager>("DailyRewardsManager");
    Types::Register<WorldMetaConstructionManager>("WorldMetaConstructionManager");
    Types::Register<GameplayObjectParent>("GameplayObjectParent");
    // Construction mode.
    Enums::Register<ScriptableBlueprint::BlueprintType>(
        "BlueprintType", {{"Residential", ScriptableBlueprint::BlueprintType::Residential},
                          {"Commercial", ScriptableBlueprint::BlueprintType::Commercial},
                          {"Gold", ScriptableBlueprint::BlueprintType::Gold}});
    Types::Register<ScriptableBlueprint>("ScriptableBlueprint");
    Types::Register<ConstructionTileLocation>("ConstructionTileLocation");
    Types::Register<ConstructionAnimationZone>("ConstructionAnimationZone");
    Types::Register<ConstructionBuildingController>("ConstructionBuildingController");
    Types::Register<BankBuildingController>("BankBuildingController");
    // ScriptableBuildingUpgrade and BuildingUpgradeController, and in later groups
    // ScriptableUpgrade, BuildingUpgradeAnimationController and BuildingUpgradeButton, share much
    // of their wording but are five classes with five strings. Compare the whole name before
    // changing or removing one of these lines.
    Types::Register<ScriptableBuildingUpgrade>("ScriptableBuildingUpgrade");
    Types::Register<BuildingUpgradeController>("BuildingUpgradeController");
    Types::Register<WreckingBallAnimationRotationOverride>("WreckingBallAnimationRotationOverride");
    // Here the class comes first: ConstructionTileLocation is already registered when its enum
    // follows, whereas the other enums whose class is registered in this function precede it.
    // Since both orders occur, code that needs a class together with its enum is sure of having
    // both only once this function has returned.
    Enums::Register<ConstructionTileLocation::PostConstructionCanvasOverride>(
        "PostConstructionCanvasOverride",
        {{"Basic", ConstructionTileLocation::PostConstructionCanvasOverride::Basic},
         {"Powerplant", ConstructionTileLocation::PostConstructionCanvasOverride::Powerplant},
         {"Commercial", ConstructionTileLocation::PostConstructionCanvasOverride::Commercial},
         {"CityHall", ConstructionTileLocation::PostConstructionCanvasOverride::CityHall},
         {"Bank", ConstructionTileLocation::PostConstructionCanvasOverride::Bank}});
    // The pairs tie texts to enumerators, not to numbers. Reordering TileGroupState in its header
    // leaves this table right: the text Locked still gives TileGroupState::Locked, whatever its
    // value has become. For the same reason, Uninitialized standing last here says nothing about
    // its number.
    Enums::Register<ConstructionTileGroupManager::TileGroupState>(
        "TileGroupState",
        {{"Locked", ConstructionTileGroupManager::TileGroupState::Locked},
         {"PurchasedCleanUp", ConstructionTileGroupManager::TileGroupState::PurchasedCleanUp},
         {"CleanedConstruction", ConstructionTileGroupManager::TileGroupState::CleanedConstruction},
         {"Selected", ConstructionTileGroupManager::TileGroupState::Selected},
         {"Uninitialized", ConstructionTileGroupManager::TileGroupState::Uninitialized}});
    Types::Register<ConstructionTileGroupManager>("ConstructionTileGroupManager");
    Types::Register<ConstructionWorldManager>("ConstructionWorldManager");
    Types::Register<ConstructionWorldTutorialController>("ConstructionWorldTutorialController");
    Types::Register<ConstructionModeTutorialArrowController>("ConstructionModeTutorialArrowController");
    // City life and the city counters.
    Types::Register<RoamingCitizen>("RoamingCitizen");
    Types::Register<RoamingPath>("RoamingPath");
    Types::Register<PathNetwork>("PathNetwork");
    Types::Register<DoveSpawner>("DoveSpawner");
    Types::Register<PopulationCounter>("PopulationCounter");
    Types::Register<HouseNumberCounter>("HouseNumberCounter");
    Types::Register<TotalIdleIncomeValueIndicator>("TotalIdleIncomeValueIndicator");
    Types::Register<ScriptableCustomTree>("ScriptableCustomTree");
    Types::Register<ScriptablePaint>("ScriptablePaint");
    // Customizeable is how the class is spelled, and so is its string; the same goes for Vaccum in
    // VaccumTruckInteractionController below. The spelling is part of the registered name, so
    // altering it in the string alone would give the class a different name for anything that
    // refers to it by text.
    Types::Register<CustomizeableTree>("CustomizeableTree");
    Types::Register<CleanableGroundPiece>("CleanableGroundPiece");
    Types::Register<VaccumTruckInteractionController>("VaccumTruckInteractionController");
    Types::Register<ScriptableLockCondition>("ScriptableLockCondition");
    Types::Register<TileSectionActivationIndicator>("TileSectionActivationIndicator");
    Types::Register<ObjectColorOnOff>("ObjectColorOnOff");
    Types::Register<BuildingFader>("BuildingFader");
    Types::Register<CameraPivotController>("CameraPivotController");
    Types::Register<FlyingNavigationController>("FlyingNavigationController");
    // No header named after ScriptableUpgrade is included directly above, so its declaration
    // arrives through one of the other includes. Removing an include that looks unrelated can
    // therefore stop this line from compiling.
    Types::Register<ScriptableUpgrade>("ScriptableUpgrade");
    // Gameplay and player.
    Types::Register<VehiclePartLevelTable>("VehiclePartLevelTable");
    // VehiclePartLevelTable and VehicleUnlockManager are registered here directly, ahead of the
    // call to RegisterVehicleTypes further down. Their headers are in game/control and not in
    // game/vehicle, so a class with Vehicle in its name is not necessarily handled by that
    // function.
    Types::Register<VehicleUnlockManager>("VehicleUnlockManager");
    Types::Register<ZoneUnlockDisplay>("ZoneUnlockDisplay");
    // This is the class ConfigurableTask; the enum TaskType from the core group belongs to
    // GameplayTask, and neither registration mentions the other.
    Types::Register<ConfigurableTask>("ConfigurableTask");
    Types::Register<LevelBonusTaskController>("LevelBonusTaskController");
    Types::Register<DestructableStructureController>("DestructableStructureController");
    Types::Register<FallingBuildingPiece>("FallingBuildingPiece");
    Types::Register<OnOffMaterialStatusController>("OnOffMaterialStatusController");
    Types::Register<WalkingZombie>("WalkingZombie");
    Types::Register<CollectableZombie>("CollectableZombie");
    Types::Register<BonusChestController>("BonusChestController");
    Types::Register<QuestgiverController>("QuestgiverController");
    // World props and decorations.
    Types::Register<TrampleEnvironmentItem>("TrampleEnvironmentItem");
    Types::Register<BuildingUpgradeAnimationController>("BuildingUpgradeAnimationController");
    Types::Register<ScaleTargetObject>("ScaleTargetObject");
    Types::Register<OnOffGameObjectDecider>("OnOffGameObjectDecider");
    Types::Register<GrassSpotActivator>("GrassSpotActivator");
    Types::Register<OnEnableMovementBlocker>("OnEnableMovementBlocker");
    Types::Register<ConveyerItem>("ConveyerItem");
    Types::Register<StructureColliderCube>("StructureColliderCube");
    Types::Register<CompressableMeshItem>("CompressableMeshItem");
    Types::Register<MeshLoadContainer>("MeshLoadContainer");
    Types::Register<ScriptableMeshFragmentContainer>("ScriptableMeshFragmentContainer");
    Types::Register<WorldGroundPlayerTrigger>("WorldGroundPlayerTrigger");
    Types::Register<ExplodableItem>("ExplodableItem");
    // Explosion is a plain word, and its string carries no prefix that marks it as the game's.
    // Such short names are the likeliest to meet a namesake when a class is added, so check them
    // first.
    Types::Register<Explosion>("Explosion");
    Types::Register<DynamiteBox>("DynamiteBox");
    Types::Register<ThrowableBomb>("ThrowableBomb");
    Types::Register<WreckingBallPurchaseAreaController>("WreckingBallPurchaseAreaController");
    // ObjectiveManager and WorldGameSaveController come from game/control, though they stand among
    // classes from game/gameplay. Their place does not bind them to their neighbours: each
    // statement stands by itself and passes nothing on to the next.
    Types::Register<ObjectiveManager>("ObjectiveManager");
    Types::Register<WorldGameSaveController>("WorldGameSaveController");
    Types::Register<SaveableWorldGameplayItem>("SaveableWorldGameplayItem");
    Types::Register<RVZoneSaveController>("RVZoneSaveController");
    // RVGoldenInstanceSpawner and GoldenRVSpawner are two classes from two headers, not one class
    // under two names. Deleting one line as a duplicate of the other would drop a class from the
    // list.
    Types::Register<RVGoldenInstanceSpawner>("RVGoldenInstanceSpawner");
    Types::Register<PlayerTransportVehicle>("PlayerTransportVehicle");
    Types::Register<GoldenRVSpawner>("GoldenRVSpawner");
    Types::Register<FindSpecialItemsController>("FindSpecialItemsController");
    // The collectables are registered one by one, and CollectableZombie has its line in the
    // gameplay group above. There is no line for a plain Collectable in this function, so a new
    // collectable needs one of its own.
    Types::Register<CollectableWrench>("CollectableWrench");
    Types::Register<CollectableGem>("CollectableGem");
    Types::Register<CollectableBlueprint>("CollectableBlueprint");
    Types::Register<CollectableQuestItem>("CollectableQuestItem");
    // The braced list exists only until the end of this statement, so Register has to take what it
    // needs from it before returning. The texts themselves are string literals, which last for the
    // whole run of the program. This holds for the other enum lists in this function as well.
    Enums::Register<GameplayArrow::ArrowType>("ArrowType",
                                              {{"Green", GameplayArrow::ArrowType::Green},
                                               {"Blue", GameplayArrow::ArrowType::Blue},
                                               {"Yellow", GameplayArrow::ArrowType::Yellow},
                                               {"Wrench", GameplayArrow::ArrowType::Wrench},
                                               {"TaskWhite", GameplayArrow::ArrowType::TaskWhite}});
    Types::Register<GameplayArrow>("GameplayArrow");
    Types::Register<TutorialTextDisplayer>("TutorialTextDisplayer");
    Types::Register<StructureTutorialTarget>("StructureTutorialTarget");
    // Two further registration functions run at this point, after the gameplay classes above and
    // before PlayerTutorialController and the screens. They take no arguments and nothing they
    // might return is used, so their place in the sequence is the only tie to the lines around
    // them.
    RegisterVehicleTypes();
    RegisterResourceTypes();
    Types::Register<PlayerTutorialController>("PlayerTutorialController");
    // Screens.
    Types::Register<UICanvasManager>("UICanvasManager");
    Types::Register<TutorialCanvas>("TutorialCanvas");
    Types::Register<CurrencyCanvas>("CurrencyCanvas");
    Types::Register<NotEnoughGemsHand>("NotEnoughGemsHand");
    Types::Register<JoystickDisplay>("JoystickDisplay");
    // The enum repeats the name of its class: the registered text is RewardedADButtonStatus, not
    // just Status. Rewarded and WaitingRewarded are two complete texts for two enumerators;
    // neither is a short form of the other.
    Enums::Register<RewardedADButton::RewardedADButtonStatus>(
        "RewardedADButtonStatus",
        {{"Basic", RewardedADButton::RewardedADButtonStatus::Basic},
         {"Rewarded", RewardedADButton::RewardedADButtonStatus::Rewarded},
         {"WaitingRewarded", RewardedADButton::RewardedADButtonStatus::WaitingRewarded},
         {"NoConnection", RewardedADButton::RewardedADButtonStatus::NoConnection}});
    Types::Register<RewardedADButton>("RewardedADButton");
    // CurrencyPayoutType belongs to CurrencyRVButton, not to CurrencyCanvas or CurrencyManager.
    // Its text Percent is not the PercentOfUpgrade of OverrideValueType: the two stand for
    // enumerators of different enums and cannot replace each other.
    Enums::Register<CurrencyRVButton::CurrencyPayoutType>(
        "CurrencyPayoutType", {{"Value", CurrencyRVButton::CurrencyPayoutType::Value},
                               {"Percent", CurrencyRVButton::CurrencyPayoutType::Percent}});
    Types::Register<CurrencyRVButton>("CurrencyRVButton");
    Types::Register<ConstantCanvas>("ConstantCanvas");
    Types::Register<FullIAPPackPopup>("FullIAPPackPopup");
    Types::Register<SingleStarterPackFullScreenPopupController>("SingleStarterPackFullScreenPopupController");
    Types::Register<LoadScreenControl>("LoadScreenControl");
    Types::Register<PreGameCanvas>("PreGameCanvas");
    Types::Register<WorldTaskCanvas>("WorldTaskCanvas");
    Types::Register<TaskDisplay>("TaskDisplay");
    Types::Register<LeaveBehindCanvas>("LeaveBehindCanvas");
    Types::Register<SettingsToggle>("SettingsToggle");
    Types::Register<DebugMenu>("DebugMenu");
    Types::Register<LargeNotificationCanvas>("LargeNotificationCanvas");
    Types::Register<InGameCanvas>("InGameCanvas");
    Types::Register<UIProgressBar>("UIProgressBar");
    Types::Register<ScreenParts>("ScreenParts");
    // Select and Selectable both occur as prefixes among the screens and are easily swapped:
    // SelectTaskCanvas but SelectableTask, SelectBlueprintConstructionCanvas but
    // SelectablePaintButton. A swap in the template argument fails to compile, while one in the
    // string goes unnoticed by the compiler.
    Types::Register<SelectTaskCanvas>("SelectTaskCanvas");
    Types::Register<SelectableTask>("SelectableTask");
    Types::Register<UnlockBlueprintCanvas>("UnlockBlueprintCanvas");
    Types::Register<UnlockBuildingCanvas>("UnlockBuildingCanvas");
    Types::Register<UnlockBuildingDisplay>("UnlockBuildingDisplay");
    Types::Register<UnlockVehicleCanvas>("UnlockVehicleCanvas");
    Types::Register<BuyDropoffCanvas>("BuyDropoffCanvas");
    Types::Register<BuyTrailerCanvas>("BuyTrailerCanvas");
    Types::Register<BuyWreckingBallCanvas>("BuyWreckingBallCanvas");
    Types::Register<UpgradeRVCanvas>("UpgradeRVCanvas");
    Types::Register<UIPowerupButton>("UIPowerupButton");
    Types::Register<MagnetPowerupButton>("MagnetPowerupButton");
    // Day is also a text of PowerupType, but registration makes no link between that enumerator
    // and DayPowerupButton; changing one leaves the other as it is.
    Types::Register<DayPowerupButton>("DayPowerupButton");
    Types::Register<PickPowerupCanvas>("PickPowerupCanvas");
    Types::Register<UpgradeVehicleCanvas>("UpgradeVehicleCanvas");
    Types::Register<VehicleUpgradeButton>("VehicleUpgradeButton");
    Types::Register<VehicleUnlockButtonController>("VehicleUnlockButtonController");
    Types::Register<VehicleStatBarController>("VehicleStatBarController");
    Types::Register<UpgradeParticleController>("UpgradeParticleController");
    Types::Register<IdleIncomeCanvas>("IdleIncomeCanvas");
    // The texts Powerup, Skin and Vehicle are enumerator names of this enum and nothing more. They
    // do not refer to ScriptablePowerup, ScriptableSkin or a vehicle class, so renaming one of
    // those classes leaves this list unchanged.
    Enums::Register<DailyRewardButton::RewardType>("RewardType",
                                                   {{"Cash", DailyRewardButton::RewardType::Cash},
                                                    {"Powerup", DailyRewardButton::RewardType::Powerup},
                                                    {"Double", DailyRewardButton::RewardType::Double},
                                                    {"Skin", DailyRewardButton::RewardType::Skin},
                                                    {"Vehicle", DailyRewardButton::RewardType::Vehicle}});
    Types::Register<DailyRewardButton>("DailyRewardButton");
    // The name has PowerUpgrade in it, not the Powerup of the button classes above. A
    // case-sensitive search for Powerup misses this line, while one that ignores case finds it.
    Types::Register<DailyRewardPowerUpgradeController>("DailyRewardPowerUpgradeController");
    Types::Register<DailyRewardCanvasActivationButton>("DailyRewardCanvasActivationButton");
    Types::Register<DailyRewardUIController>("DailyRewardUIController");
    // Timer and None also occur in other lists, Timer in PowerupType and None in
    // OverrideValueType. A text thus has a meaning only together with its enum: Timer in this list
    // stands for IAPUIButton::DeactivationType::Timer, and in the other for
    // ScriptablePowerup::PowerupType::Timer.
    Enums::Register<IAPUIButton::DeactivationType>(
        "DeactivationType", {{"ParentDeactivate", IAPUIButton::DeactivationType::ParentDeactivate},
                             {"Timer", IAPUIButton::DeactivationType::Timer},
                             {"None", IAPUIButton::DeactivationType::None}});
    Types::Register<IAPUIButton>("IAPUIButton");
    // The cash, gem and ticket buttons each have a line beside that of IAPUIButton. A registration
    // names exactly one class, so the line for IAPUIButton does not stand in for the others, and
    // another such button would need its own.
    Types::Register<CashIAPUIButton>("CashIAPUIButton");
    Types::Register<GemIAPUIButton>("GemIAPUIButton");
    Types::Register<TicketIAPUIButton>("TicketIAPUIButton");
    Types::Register<IAPCanvasController>("IAPCanvasController");
    Types::Register<ArrowPointer>("ArrowPointer");
    Types::Register<SimpleNoADsButton>("SimpleNoADsButton");
    Types::Register<CashSubspotIAPController>("CashSubspotIAPController");
    // UI and IAP run together in this name, which gives two capital I's in a row: UIIAP.
    // FullIAPPackPopup and SingleStarterPackFullScreenPopupController, registered earlier among
    // the screens, are different classes in spite of the shared words.
    Types::Register<FullScreenUIIAPPopup>("FullScreenUIIAPPopup");
    Types::Register<IAPSavingsUIController>("IAPSavingsUIController");
    Types::Register<ThankYouCanvasController>("ThankYouCanvasController");
    Types::Register<SelectBlueprintConstructionCanvas>("SelectBlueprintConstructionCanvas");
    Types::Register<BuildingBlueprintButton>("BuildingBlueprintButton");
    Types::Register<SelectBuildingLayoutGroupOrganizationController>(
        "SelectBuildingLayoutGroupOrganizationController");
    Types::Register<PageToggle>("PageToggle");
    Types::Register<BuildingUpgradeButton>("BuildingUpgradeButton");
    Types::Register<SelectablePaintButton>("SelectablePaintButton");
    Types::Register<SelectableTreeButton>("SelectableTreeButton");
    Types::Register<GoldprintActivationCanvas>("GoldprintActivationCanvas");
    Types::Register<ConstructionActiveCanvas>("ConstructionActiveCanvas");
    // PostConstructionCanvas is a class, while PostConstructionCanvasOverride in the construction
    // group is an enum of ConstructionTileLocation. The texts of that enum, such as CityHall and
    // Bank, are not the class names CityHallCanvas and BankCanvas registered below, so an edit to
    // one set does not carry over to the other.
    Types::Register<PostConstructionCanvas>("PostConstructionCanvas");
    Types::Register<BuildingPostConstructionCanvas>("BuildingPostConstructionCanvas");
    Types::Register<PowerplantUpgradeCanvas>("PowerplantUpgradeCanvas");
    Types::Register<CityHallCanvas>("CityHallCanvas");
    Types::Register<BankCanvas>("BankCanvas");
    Types::Register<ConstructionModeTutorialDisplayCanvas>("ConstructionModeTutorialDisplayCanvas");
    // Canvas and Display mark different classes: ConstructionTimerCanvas here and
    // ConstructionTimerDisplay further down each have a line.
    // ConstructionModeTutorialDisplayCanvas above has both words in its name and is a single
    // class.
    Types::Register<ConstructionTimerCanvas>("ConstructionTimerCanvas");
    Types::Register<ZoneLockedCanvas>("ZoneLockedCanvas");
    Types::Register<SimpleZoneEntranceCanvas>("SimpleZoneEntranceCanvas");
    Types::Register<MapFlyButtonController>("MapFlyButtonController");
    Types::Register<ConstructionTimerDisplay>("ConstructionTimerDisplay");
    // The list ends without a closing step: there is no count, no check and no call that completes
    // the registration, so further lines can follow this one without any other change in the
    // function.
    Types::Register<BankTimerDisplay>("BankTimerDisplay");
}

} // namespace game
