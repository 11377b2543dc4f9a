/*
 * Enters the component types for pools, mesh baking, pooled effects and tracking in the engine's
 * type table, each under a string equal to its class name.
 */
#include "game/control/resources/ResourceTypes.h"

#include "engine/serialization/Types.h"
#include "game/control/resources/DustandDebrisController.h"
#include "game/control/resources/GameObjectReferenceManager.h"
#include "game/control/resources/ParticleSystemStopActionCallback.h"
#include "game/control/resources/PhysicsMeshBaker.h"
#include "game/control/resources/ResourceManagedAnimatedObject.h"
#include "game/control/resources/ResourceManagedParticleSystem.h"
#include "game/control/resources/ResourceManager.h"
#include "game/control/resources/TrackGameObject.h"

namespace game {

void RegisterResourceTypes() {
    using engine::Types;
    // The names are literals, independent of the C++ identifiers: renaming a class leaves its
    // registered name as it was.
    Types::Register<ResourceManager>("ResourceManager");
    Types::Register<GameObjectReferenceManager>("GameObjectReferenceManager");
    Types::Register<PhysicsMeshBaker>("PhysicsMeshBaker");
    Types::Register<DustandDebrisController>("DustandDebrisController");
    Types::Register<ResourceManagedAnimatedObject>("ResourceManagedAnimatedObject");
    Types::Register<ResourceManagedParticleSystem>("ResourceManagedParticleSystem");
    Types::Register<ParticleSystemStopActionCallback>("ParticleSystemStopActionCallback");
    Types::Register<TrackGameObject>("TrackGameObject");
}

} // namespace game
