#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Keeps its object at a tracked transform plus an offset (and a child's world position when one is
/// set), after the frame's regular work; without the tracked transform it may switch itself off.
class TrackGameObject : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> trackedObject;
    engine::Vector3 offset;
    engine::Ref<engine::Transform> childObject;
    bool destroyWithParent = false;

    void LateUpdate() override;

    static void Declare(engine::Declaration<TrackGameObject>& d) {
        d.Field("trackedObject", &TrackGameObject::trackedObject);
        d.Field("offset", &TrackGameObject::offset);
        d.Field("childObject", &TrackGameObject::childObject);
        d.Field("destroyWithParent", &TrackGameObject::destroyWithParent);
    }
};

} // namespace game
