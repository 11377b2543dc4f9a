#pragma once

namespace engine {

class Engine;

/// Plugs the platform services into an engine's frame (input edges advance at the start of each frame).
void InstallPlatformHooks(Engine& engine);

} // namespace engine
