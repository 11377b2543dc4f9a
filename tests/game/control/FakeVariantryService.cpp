/*
 * Lets a test publish remote values by hand: Arrive fills the configuration, raises the update
 * event and then completes the pending fetch, while Done supplies an already finished task.
 */
#include "tests/game/control/FakeVariantryService.h"

#include <nlohmann/json.hpp>

namespace game_fixtures {

void FakeVariantryService::Arrive(const std::map<std::string, double>& values) {
    config_.Hash = "test-" + std::to_string(values.size());
    config_.Parameters = Tarvik::Sdk::Configuration::Json::object();
    for (const auto& [key, value] : values) {
        // "I_" values go out as JSON integers, as the server sends them.
        if (key.rfind("I_", 0) == 0) {
            config_.Parameters[key] = static_cast<int>(value);
        } else {
            config_.Parameters[key] = value;
        }
    }
    // Raised after the parameters are filled, so listeners read the new values.
    configUpdated_.Invoke();
    fetched_.TrySetResult();
}

engine::Task<> FakeVariantryService::Done() {
    engine::TaskCompletionSource<> done;
    done.TrySetResult();
    return done.GetTask();
}

} // namespace game_fixtures
