#include "engine/platform/PlatformHooks.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace engine {

void InstallPlatformHooks(Engine& engine) {
    // Before every other frame-start hook: everything in the frame reads this frame's input.
    engine.AddHook(FramePhase::FrameStart, -1000, [] { Input::NewFrame(); });
}

} // namespace engine
