#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Keeps facing a target and stretches with the distance to it: twice as far, twice as large.
class ScaleTargetObject : public engine::Behaviour {
public:
    /// Editor-set: what the object faces.
    engine::Ref<engine::Transform> targetTransform;

    /// Distance and local scale at creation.
    float BaseDistance() const { return baseDistance; }
    engine::Vector3 BaseScaler() const { return baseScaler; }

    void Awake() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<ScaleTargetObject>& d) {
        d.Field("targetTransform", &ScaleTargetObject::targetTransform);
    }

private:
    float baseDistance = 0.0f;
    engine::Vector3 baseScaler = engine::Vector3::One();
};

} // namespace game
