#pragma once

namespace engine {

/// Registers every engine component type with its editor-set fields, and their enums, for scene files,
/// templates and Instantiate: bodies and colliders, renderers and meshes, animators, sounds, particles,
/// cameras, splines, navigation agents and the screen components (once per process; repeating it does
/// nothing).
void RegisterEngineTypes();

} // namespace engine
