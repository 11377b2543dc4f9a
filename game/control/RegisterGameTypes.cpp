/*
 * Ties the game's component and data classes to the text names they have in engine::Types. One
 * call to RegisterGameTypes does all the work: the engine's own types first, then the game's,
 * grouped into core, gameplay and screens. The function keeps no state of its own and returns no
 * result.
 */
#include "game/control/RegisterGameTypes.h"

#include "engine/serialization/Types.h"
#include "engine/types/EngineTypes.h"
#include "game/control/DestructableStructureController.h"
#include "game/control/FallingBuildingPiece.h"
#include "game/control/GameManager.h"
#include "game/control/IAPManager.h"
#include "game/control/MapController.h"
#include "game/control/PlayerController.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/ReviewUtility.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/ScriptableGameWorld.h"
#include "game/control/ScriptableLevelLayout.h"
#include "game/ui/ConstantCanvas.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/FullIAPPackPopup.h"
#include "game/ui/IdleIncomeCanvas.h"
#include "game/ui/LoadScreenControl.h"
#include "game/ui/PreGameCanvas.h"
#include "game/ui/SingleStarterPackFullScreenPopupController.h"
#include "game/ui/ThankYouCanvasController.h"
#include "game/ui/TutorialCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/UnlockBuildingCanvas.h"
#include "game/ui/UpgradeRVCanvas.h"
#include "game/ui/UpgradeVehicleCanvas.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

// A further class needs its header included above and one line in the matching group here.
void RegisterGameTypes() {
    using engine::Types;
    // Comes first, so the engine's types are known before any game type is registered.
    engine::RegisterEngineTypes();
    // Game core.
    Types::Register<GameManager>("GameManager");
    // The names in this list are string literals that repeat the class names exactly. Renaming a
    // class leaves its literal as it was.
    Types::Register<SceneLoadManager>("SceneLoadManager");
    Types::Register<ScriptableGameWorld>("ScriptableGameWorld");
    Types::Register<ScriptableLevelLayout>("ScriptableLevelLayout");
    Types::Register<IAPManager>("IAPManager");
    Types::Register<MapController>("MapController");
    // Its Declare is empty, so it is known by name but declares no fields.
    Types::Register<ReviewUtility>("ReviewUtility");
    // Gameplay and player.
    Types::Register<DestructableStructureController>("DestructableStructureController");
    Types::Register<FallingBuildingPiece>("FallingBuildingPiece");
    Types::Register<PlayerController>("PlayerController");
    // Its members are listed in its own Declare, where the arrow is a property; a new field there
    // needs no change here.
    Types::Register<PlayerTutorialController>("PlayerTutorialController");
    // Screens.
    Types::Register<UICanvasManager>("UICanvasManager");
    Types::Register<TutorialCanvas>("TutorialCanvas");
    Types::Register<CurrencyCanvas>("CurrencyCanvas");
    Types::Register<ConstantCanvas>("ConstantCanvas");
    Types::Register<FullIAPPackPopup>("FullIAPPackPopup");
    Types::Register<SingleStarterPackFullScreenPopupController>("SingleStarterPackFullScreenPopupController");
    Types::Register<LoadScreenControl>("LoadScreenControl");
    Types::Register<PreGameCanvas>("PreGameCanvas");
    Types::Register<WorldTaskCanvas>("WorldTaskCanvas");
    Types::Register<UnlockBuildingCanvas>("UnlockBuildingCanvas");
    Types::Register<UpgradeRVCanvas>("UpgradeRVCanvas");
    Types::Register<UpgradeVehicleCanvas>("UpgradeVehicleCanvas");
    Types::Register<IdleIncomeCanvas>("IdleIncomeCanvas");
    Types::Register<ThankYouCanvasController>("ThankYouCanvasController");
}

} // namespace game
