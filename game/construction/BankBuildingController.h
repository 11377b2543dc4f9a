#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "game/construction/ConstructionBuildingController.h"

namespace game {

/// The bank's building: asks for the bank's world label once, when the bank stands finished.
class BankBuildingController : public engine::Behaviour {
public:
    /// Editor-set: where the label floats.
    engine::Ref<engine::Transform> trackingTransform;
    /// Editor-set: the building of the same object.
    engine::Ref<ConstructionBuildingController> constructionBuilding;

    /// Shows the label the first time the bank is built.
    void OnBuilt(bool status);

    void Start() override;

    static void Declare(engine::Declaration<BankBuildingController>& d) {
        d.Field("trackingTransform", &BankBuildingController::trackingTransform);
        d.Field("constructionBuilding", &BankBuildingController::constructionBuilding);
    }

private:
    engine::EventHandle builtHandle = 0;
};

} // namespace game
