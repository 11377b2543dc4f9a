#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class FlyingNavigationController;

/// The driving view's button into the map view: hidden while the map is on, with a badge while a locked
/// zone can be unlocked.
class MapFlyButtonController : public engine::Behaviour {
public:
    /// Editor-set: the map view.
    engine::Ref<FlyingNavigationController> navigationController;
    /// Editor-set: the badge.
    engine::Ref<engine::GameObject> indicatorButton;

    /// True hides the button and holds it hidden; false releases it.
    void SetTutorial(bool status);
    /// The tutorial holds the button hidden.
    bool TutorialHeld() const { return tutorialActive; }
    /// Enters the map view.
    void OnButtonPressed();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<MapFlyButtonController>& d);

private:
    void ActivationChanged(bool mapActive);
    void NumberPurchaseableChanged(int number);

    bool tutorialActive = false;
    bool targetState = false;
    engine::EventHandle purchaseableHandle = 0;
};

} // namespace game
