/*
 * Registers the vehicle classes, along with the cash, rubble and drop-off classes they work with,
 * under string names in the engine's type registry. It is one flat list of calls that share no
 * state and pass nothing to each other.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/serialization/Types.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/CashPile.h"
#include "game/gameplay/CollectableCash.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/gameplay/DropoffTruckController.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/WorldSpaceRubblePileCollectionSpotController.h"
#include "game/vehicle/BigMoneyCashDroneController.h"
#include "game/vehicle/BomberVehicleController.h"
#include "game/vehicle/CashDroneSpawnController.h"
#include "game/vehicle/CollectableVehiclePart.h"
#include "game/vehicle/ExcavatorVehicleController.h"
#include "game/vehicle/FollowingCartController.h"
#include "game/vehicle/GameplayGarageController.h"
#include "game/vehicle/HotRodVehicle.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerDestructionController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/PowerupManager.h"
#include "game/vehicle/ScriptableUpgrade.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/ScriptableVehiclePart.h"
#include "game/vehicle/UnlockableVehicleDisplay.h"
#include "game/vehicle/VechicleGraphicsController.h"
#include "game/vehicle/WorldFollowTrailerTrigger.h"
#include "game/vehicle/WorldUpgradeTrigger.h"

namespace game {

// Each string repeats the C++ class name, but the compiler does not compare the two, so renaming a
// class leaves its registered name unchanged until the string is edited as well. A new class needs
// its header included above and its own line here. Nested structs such as RendererDetails and
// VehicleUpgradeDetailSection are not listed, since they are declared as fields of the classes
// that own them.
void RegisterVehicleTypes() {
    using engine::Types;
    Types::Register<PlayerController>("PlayerController");
    Types::Register<PowerupManager>("PowerupManager");
    Types::Register<PlayerInputController>("PlayerInputController");
    Types::Register<PlayerVehicleMovementController>("PlayerVehicleMovementController");
    Types::Register<PlayerDestructionController>("PlayerDestructionController");
    Types::Register<PlayerAnimationController>("PlayerAnimationController");
    Types::Register<PlayerFadeController>("PlayerFadeController");
    Types::Register<PlayerInteractionController>("PlayerInteractionController");
    Types::Register<PlayerResourceController>("PlayerResourceController");
    // The name carries the same spelling as the class; correcting it in one place only would make
    // the two differ.
    Types::Register<VechicleGraphicsController>("VechicleGraphicsController");
    Types::Register<HotRodVehicle>("HotRodVehicle");
    // This class and the six after it come from the gameplay headers rather than the vehicle ones.
    // RubblePile is also the type that a vehicle model's Piles refer to.
    Types::Register<RubblePile>("RubblePile");
    Types::Register<CollectablePiece>("CollectablePiece");
    Types::Register<GrinderDropoff>("GrinderDropoff");
    Types::Register<CashPile>("CashPile");
    Types::Register<CollectableCash>("CollectableCash");
    Types::Register<CashAddUp>("CashAddUp");
    Types::Register<WorldSpaceRubblePileCollectionSpotController>(
        "WorldSpaceRubblePileCollectionSpotController");
    // The next three are data assets derived from ScriptableObject, not behaviours on a game
    // object, yet they are registered through the same call.
    Types::Register<ScriptableVehicle>("ScriptableVehicle");
    Types::Register<ScriptableVehiclePart>("ScriptableVehiclePart");
    Types::Register<ScriptableUpgrade>("ScriptableUpgrade");
    Types::Register<PlayerUpgradeController>("PlayerUpgradeController");
    Types::Register<CollectableVehiclePart>("CollectableVehiclePart");
    Types::Register<BomberVehicleController>("BomberVehicleController");
    Types::Register<ExcavatorVehicleController>("ExcavatorVehicleController");
    Types::Register<WorldUpgradeTrigger>("WorldUpgradeTrigger");
    Types::Register<GameplayGarageController>("GameplayGarageController");
    // Registered apart from ScriptableVehicle, which it refers to only through its vehicle field.
    Types::Register<UnlockableVehicleDisplay>("UnlockableVehicleDisplay");
    Types::Register<CashDroneSpawnController>("CashDroneSpawnController");
    Types::Register<BigMoneyCashDroneController>("BigMoneyCashDroneController");
    Types::Register<DropoffTruckController>("DropoffTruckController");
    Types::Register<FollowingCartController>("FollowingCartController");
    Types::Register<WorldFollowTrailerTrigger>("WorldFollowTrailerTrigger");
}

} // namespace game
