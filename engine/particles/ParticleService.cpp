/*
 * Has a frame stepper call Simulate on each system registered with it.
 */
#include "engine/particles/ParticleService.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleService::ParticleService(Engine& engine)
    : systems_(engine, FramePhase::AfterLateUpdate, 0, false, [](Component& system, float seconds) {
          // The unchecked cast requires that only ParticleSystem objects are added.
          static_cast<ParticleSystem&>(system).Simulate(seconds);
      }) {}

} // namespace engine
