/*
 * Tries ad units in order through nested cycles and passes until one loads, awaiting each attempt
 * before starting the next. Config is taken by value, so the coroutine keeps its own copy while
 * suspended.
 */
#include "kit/quill/AdWaterfall.h"

#include <algorithm>

#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

engine::Task<std::optional<AdPlacementConfig>> AdWaterfall::Load(AdWaterfallConfig config, Loader loader,
                                                                 std::weak_ptr<const void> alive) {
    const int passes = std::max(1, config.MaxWaterfallAttempts);
    // With the defaults of 2 extra cycles and 3 passes, each unit gets up to 3 * 3 = 9 attempts,
    // with two 5-second waits between cycles.
    for (int cycle = 0; cycle <= std::max(0, config.ExtraLoadAttempts); ++cycle) {
        if (cycle > 0) {
            co_await engine::Delay(config.ExtraLoadDelay);
        }
        for (int pass = 0; pass < passes; ++pass) {
            for (const AdPlacementConfig& ad : config.Ads) {
                // The owner can go away during any await, so this is checked again before each
                // loader call.
                if (alive.expired()) {
                    co_return std::nullopt;
                }
                bool loaded = false;
                try {
                    loaded = co_await loader(ad.AdUnitId);
                } catch (const std::exception& error) {
                    // Loaded is still false after a throw, so the loop moves on to the next unit.
                    engine::Log::Error("Loading the ad unit " + ad.AdUnitId +
                                       " failed: " + Tarvik::Sdk::Foundation::ExceptionText(error));
                }
                if (loaded) {
                    co_return ad;
                }
            }
        }
    }
    co_return std::nullopt;
}

} // namespace TarvikGames
