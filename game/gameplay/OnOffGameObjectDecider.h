#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Mirrors, each time it is enabled, whether tracked objects are switched on onto other objects.
class OnOffGameObjectDecider : public engine::Behaviour {
public:
    /// One tracked object and the object that follows it.
    struct ObjectTracking {
        engine::Ref<engine::GameObject> objectToTrack;
        engine::Ref<engine::GameObject> objectToEnable;

        static void Declare(engine::Declaration<ObjectTracking>& d) {
            d.Field("objectToTrack", &ObjectTracking::objectToTrack);
            d.Field("objectToEnable", &ObjectTracking::objectToEnable);
        }
    };

    /// Editor-set: the pairs.
    std::vector<ObjectTracking> allObjectsToTrack;

    void OnEnable() override;

    static void Declare(engine::Declaration<OnOffGameObjectDecider>& d) {
        d.Field("allObjectsToTrack", &OnOffGameObjectDecider::allObjectsToTrack);
    }
};

} // namespace game
