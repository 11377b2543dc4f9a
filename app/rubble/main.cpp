// rubble: boots the engine and runs it. Headless runs use a fixed step so they are reproducible.

#include <cstdio>
#include <string>
#include <vector>

#include "app/rubble/HeadlessOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformHooks.h"

int main(int argc, char** argv) {
    const app::HeadlessOptions options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "rubble: %s\nusage: rubble --headless [--frames N]\n", options.error.c_str());
        return 2;
    }
    if (!options.headless) {
        std::fprintf(stderr, "rubble: only headless runs exist so far; use --headless\n");
        return 2;
    }

    constexpr float kStep = 1.0f / 60.0f;
    engine::ManualClock clock;
    engine::Engine engine(&clock);
    engine::InstallPlatformHooks(engine);
    engine::Log::Info("rubble: engine booted, running " + std::to_string(options.frames) + " frames");
    for (int frame = 0; frame < options.frames; ++frame) {
        clock.Advance(kStep);
        engine.Frame(kStep);
    }
    engine.SendApplicationQuit();
    engine::Application::NotifyQuitting();
    engine::Log::Info("rubble: ran " + std::to_string(engine::Time::FrameCount()) + " frames, " +
                      std::to_string(engine::Time::ScaledTime()) + " s of game time");
    return 0;
}
