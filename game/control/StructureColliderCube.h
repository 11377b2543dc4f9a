#pragma once

namespace game {

/// A hit cube of a structure. Stand-in until structures are built: only the process-wide break tuning.
class StructureColliderCube {
public:
    /// Takes the break tuning from the remote variable, clamped to 0..2.
    static void SetBreakRemoteConfig();
    /// The break tuning in use.
    static int BreakSpeedConfig() { return breakSpeedConfig; }
    /// Back to the tuning of a process that has not heard from the store.
    static void ResetBreakRemoteConfig() { breakSpeedConfig = 0; }

private:
    static inline int breakSpeedConfig = 0;
};

} // namespace game
