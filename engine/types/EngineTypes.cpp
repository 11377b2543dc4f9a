/*
 * Runs the registration function of every subsystem group in turn, physics first and UI last.
 */
#include "engine/types/EngineTypes.h"

#include "engine/types/TypeGroups.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterCameraTypes();
    RegisterMotionTypes();
    RegisterEffectTypes();
    RegisterUITypes();
}

} // namespace engine
