#pragma once

#include <map>
#include <string>

#include "game/control/ADManager.h"
#include "kit/sim/MediationSdk.h"
#include "tests/game/control/GameFixture.h"

namespace ads_test {

/// A level played with the kit's mediation back end over the simulated SDK. Once the first ads have
/// loaded, the SDK answers within 10 ms and the viewer closes ads only when the test says so.
class AdsTest : public game_fixtures::GameTest {
protected:
    AdsTest();
    ~AdsTest() override;

    /// Boots the level with the remote values and waits until the world runs and an interstitial and a
    /// rewarded video are ready.
    void PlayLevel(int level, const std::map<std::string, double>& remote = {});
    /// Runs frames of a quarter second until that much unscaled time has passed.
    void RunSeconds(float seconds);
    /// Waits for the full-screen ad of the format to be on screen, then the viewer closes it.
    void ViewerCloses(sim::AdFormat format);
    /// Waits until the format has an ad ready again.
    bool ReadyAgain(sim::AdFormat format);

    sim::MediationSdk& sdk() { return sim::MediationSdk::Instance(); }
    game::ADManager* ads = nullptr;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int interstitialsClosed = 0;
    int rewardedClosed = 0;
};

} // namespace ads_test
