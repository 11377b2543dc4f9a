#pragma once

namespace engine {

/// Registers the screen component types and their enums for scene files and templates (once per
/// process; repeating it does nothing).
void RegisterUITypes();

} // namespace engine
