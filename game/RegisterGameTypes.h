#pragma once

namespace game {

/// Registers every component and data-asset type of the game with the engine; call once at start-up,
/// before the first scene loads. Calling it again does nothing.
void RegisterGameTypes();

} // namespace game
