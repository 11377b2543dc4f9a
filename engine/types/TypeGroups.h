#pragma once

// The groups RegisterEngineTypes registers, one per subsystem.

namespace engine {

void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterCameraTypes();
void RegisterMotionTypes();
void RegisterEffectTypes();

} // namespace engine
