#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class ConstructionModeTutorialArrowController;
class TileSectionActivationIndicator;

/// The construction scene's map view: the vehicle hidden and moved as the camera's focus, panned by
/// dragging, zones' pins tapped to select them, and the flight to a selected zone that leaves the map.
class FlyingNavigationController : public engine::Singleton<FlyingNavigationController> {
public:
    /// Tap and hold threshold in seconds.
    static constexpr float ClickTime = 0.2f;
    /// A press that moves less than this many pixels can still be a tap.
    static constexpr float kTapPixels = 20.0f;
    /// Layer of the pins' colliders.
    static constexpr int kPinLayer = 0;

    /// The new map-view state.
    engine::Event<bool> OnActivationStatusChanged;
    /// The map view is on.
    bool Active = true;
    /// Panning and tapping are ignored.
    bool IsMovementLocked = false;
    /// A camera shown once, the next time the map view is entered.
    engine::Ref<engine::VirtualCamera> CameraTutorial;
    /// Editor-set: the player's vehicle, hidden on the map and moved as its focus.
    engine::Ref<engine::GameObject> playerVehicleObject;
    /// Editor-set: panning keeps the vehicle's x and z inside this box.
    engine::Bounds flyingBounds;
    /// Editor-set: the map's guidance arrow.
    engine::Ref<ConstructionModeTutorialArrowController> tutorialArrow;

    /// The selected pin, or none.
    TileSectionActivationIndicator* CurrentSelection() const { return currentSelection.Get(); }
    /// Moves the selection: the old pin is told first, then the new one.
    void SetCurrentSelection(TileSectionActivationIndicator* selection);
    /// Enters or leaves the map view.
    void SetActiveStatus(bool status);
    /// Leaves the map view and flies the vehicle to the selected zone; nothing without a selection.
    void JumpToCurrentPositionAndActivate();
    /// Shows the requirement texts of the locked zone that is nearest to being unlockable; nothing while
    /// the construction tutorial runs.
    void RefreshDisplayState();
    /// False hides the guidance arrow; true shows it again when it has a target.
    void SetArrowTempActiveStatus(bool status);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<FlyingNavigationController>& d);

private:
    void HandleInput();
    void Press(engine::Vector3 position);
    void Hold(engine::Vector3 position);
    void Release();
    TileSectionActivationIndicator* PinUnder(engine::Vector3 position) const;
    TileSectionActivationIndicator* ArrowTarget() const;
    bool Ignored() const;
    engine::Routine StartAfterFrames();
    engine::Routine EndTutorialCamera(engine::Ref<engine::VirtualCamera> camera);

    engine::Vector3 mousePosition;
    engine::Vector3 mouseStartPosition;
    engine::Vector3 currentMovement;
    bool mouseDown = false;
    float timeMouseDown = 0.0f;
    engine::Ref<TileSectionActivationIndicator> currentSelection;
    float screenWidthValue = 0.0f;
};

} // namespace game
