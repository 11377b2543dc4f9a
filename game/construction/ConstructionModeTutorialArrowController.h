#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"

namespace game {

class TileSectionActivationIndicator;

/// The map view's guidance arrow: hovers near the map's vehicle position, turned toward one zone pin, and
/// drops its pointer onto the pin once it is close or the pin is selected.
class ConstructionModeTutorialArrowController : public engine::Behaviour {
public:
    /// The arrow keeps at most this far from the vehicle, in units.
    static constexpr float kMaxOffset = 12.0f;
    /// Under this distance to the pin the pointer drops onto it.
    static constexpr float kPointDistance = 3.0f;
    /// The dropped pointer hovers this high over the pin.
    static constexpr float kPointHeight = 8.5f;

    /// The pin pointed at, or none.
    engine::Ref<TileSectionActivationIndicator> TileSectionActivationIndicatorTarget;
    /// Editor-set: the pointer child.
    engine::Ref<engine::Transform> pointTransform;
    /// Editor-set: the vehicle transform the arrow stays near.
    engine::Ref<engine::Transform> playerVehicleTransform;

    /// Points at the pin; the arrow is shown exactly when there is one.
    void SetTarget(TileSectionActivationIndicator* pin);

    void Update() override;

    static void Declare(engine::Declaration<ConstructionModeTutorialArrowController>& d);
};

} // namespace game
