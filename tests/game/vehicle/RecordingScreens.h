#pragma once

#include <string>
#include <vector>

#include "tests/game/control/StubScreens.h"

namespace vehicle_fixtures {

/// The scene's screens as the vehicles and explosives reach them: records the cash payouts and the bomb
/// notice, and registers itself when it wakes.
class RecordingScreens : public game_fixtures::StubScreens {
public:
    struct Payout {
        float amount;
        std::string source;
    };
    std::vector<Payout> payouts;
    bool bombStatus = false;

    void Awake() override { SetCurrent(this); }
    void SpawnCash(float payout, engine::Vector3, const std::string& source) override {
        payouts.push_back({payout, source});
    }
    void SetBombStatus(bool status) override { bombStatus = status; }
};

} // namespace vehicle_fixtures
