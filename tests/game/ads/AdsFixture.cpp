/*
 * Boots a level on the simulated mediation SDK and lets a test act as the viewer. The order in
 * PlayLevel matters: the level and remote values are stored before Boot, the SDK is reconfigured
 * once both formats have loaded, and the show counters are attached last. ViewerCloses compares
 * those counters with its own to tell a new ad from one already closed.
 */
#include "tests/game/ads/AdsFixture.h"

#include "engine/prefs/Prefs.h"
#include "game/control/SceneLoadManager.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/quill/TarvikQuill.h"

namespace ads_test {

namespace {

// The packaged waterfalls' units.
const char* const kInterstitialUnits[] = {"rubble-interstitial-high", "rubble-interstitial-main"};
const char* const kRewardedUnits[] = {"rubble-rewarded-high", "rubble-rewarded-main"};

// Before the kit offers its ads facade this reports not ready, so it can be polled during
// start-up.
bool Ready(sim::AdFormat format) {
    Tarvik::Sdk::Ads::IAdverts* facade = TarvikGames::TarvikQuill::Ads();
    if (facade == nullptr) {
        return false;
    }
    return format == sim::AdFormat::Interstitial ? facade->Interstitial().IsAdAvailable()
                                                 : facade->Rewarded().IsAdAvailable();
}

} // namespace

AdsTest::AdsTest() {
    sim::MediationSdk::Reset();
    Tarvik::Sdk::MediationMax::MaxServiceProvider::Register();
}

AdsTest::~AdsTest() {
    sim::MediationSdk::Reset();
}

void AdsTest::PlayLevel(int level, const std::map<std::string, double>& remote) {
    engine::Prefs::SetInt("LevelOnCurrent", level);
    ArriveRemoteStore(remote);
    Boot();
    ASSERT_TRUE(RunUntil(
        [] { return game::GameManager::Instance() != nullptr && !game::SceneLoadManager::HasInstance(); },
        3000));
    ASSERT_TRUE(RunUntilReal([] {
        return TarvikGames::TarvikQuill::Bridge().IsInitialized() && Ready(sim::AdFormat::Interstitial) &&
               Ready(sim::AdFormat::Rewarded);
    }));
    sim::SimMediationSdkConfig fast;
    fast.LatencySeconds = 0.01f;
    fast.AutoCloseSeconds = 0;
    sdk().Configure(fast);
    ads = game::ADManager::Instance();
    ASSERT_NE(ads, nullptr);
    Tarvik::Sdk::Ads::IAdverts* facade = TarvikGames::TarvikQuill::Ads();
    facade->Interstitial().Events().AdShown().Add(
        [this](const Tarvik::Sdk::Ads::IAdInfo&) { ++interstitialsShown; });
    facade->Rewarded().Events().AdShown().Add([this](const Tarvik::Sdk::Ads::IAdInfo&) { ++rewardedShown; });
}

void AdsTest::RunSeconds(float seconds) {
    constexpr float kStep = 0.25f;
    // Rounds up to whole steps: 5.1 s runs 21 steps, which is 5.25 s.
    for (float passed = 0.0f; passed < seconds; passed += kStep) {
        RunFrames(1, kStep);
    }
}

void AdsTest::ViewerCloses(sim::AdFormat format) {
    const bool interstitial = format == sim::AdFormat::Interstitial;
    int& shown = interstitial ? interstitialsShown : rewardedShown;
    int& closed = interstitial ? interstitialsClosed : rewardedClosed;
    // After one closed ad both counts are 1, so this waits until a second show makes it 2 > 1.
    ASSERT_TRUE(RunUntilReal([&] { return shown > closed; }));
    ++closed;
    // The test does not know which unit of the waterfall filled the show, so the close goes to
    // each of them.
    for (const char* unit : format == sim::AdFormat::Interstitial ? kInterstitialUnits : kRewardedUnits) {
        sdk().CloseAd(format, unit);
    }
}

bool AdsTest::ReadyAgain(sim::AdFormat format) {
    return RunUntilReal([format] { return Ready(format); });
}

} // namespace ads_test
