/*
 * Prepares the kit to run against the simulated mediation SDK and keeps the analytics events it
 * tracks. The constructor resets the SDK, sets the screen and catalogue and subscribes to events,
 * so that events from the start itself are recorded. Tests then call StartAds and work through the
 * ads pointer, the SDK and the recorded events.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "kit/ads/max/MaxServiceProvider.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/sim/MediationSdk.h"
#include "tests/kit/quill/QuillTestSupport.h"

namespace mediation_test {

using namespace Tarvik::Sdk::MediationMax;
using TarvikGames::AnalyticsEvent;

/// A script that sets one thing.
template <typename Value>
sim::UnitScript Script(Value sim::UnitScript::*member, Value value) {
    // The other fields keep their defaults. Value is deduced from both arguments and must match
    // exactly, so an optional field needs std::optional<bool>(true) rather than plain true.
    sim::UnitScript script;
    script.*member = value;
    return script;
}

/// The kit with the mediation back end over the simulated SDK, answering within 10 ms.
class MediationTest : public quill_test::QuillTest {
protected:
    /// The kit's catalogue with the given records added (JSON members, each ending in a comma) and the
    /// given manifest (JSON; the packaged one when empty).
    explicit MediationTest(const std::string& extraRecords = "", const std::string& manifest = "") {
        sim::MediationSdk::Reset();
        MaxServiceProvider::Register();
        engine::Screen::SetSize(640, 1920);
        engine::Screen::SetDpi(320); // two pixels per density-independent unit
        UseOwnCatalog(R"({)" + extraRecords + R"(
  "sim-mediation-sdk": {"LatencySeconds": 0.01, "AutoCloseSeconds": 0, "RewardLabel": "gems", "RewardAmount": 5},
  "sdk-ads-interstitial-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0,
    "Ads": [{"AdUnitId": "is-a"}, {"AdUnitId": "is-b"}]},
  "sdk-ads-rewarded-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0, "Ads": [{"AdUnitId": "rv-c"}]},
  "sdk-ads-banner-waterfall": {"MaxWaterfallAttempts": 1, "ExtraLoadAttempts": 0, "Ads": [{"AdUnitId": "is-a"}],
    "DefaultBannerStyle": {"Position": 1, "BackgroundColor": "#FF0000FF"}}
})",
                      manifest);
        TarvikGames::AnalyticsEventTracker::EventTracked().Add(
            [this](const AnalyticsEvent& event) { tracked.push_back(event); });
        server.Answer(200, variantry_test::GoodAnswer());
    }
    ~MediationTest() override {
        // The kit is shut down first, while the SDK it was started with is still in place.
        TarvikGames::TarvikQuill::Shutdown();
        sim::MediationSdk::Reset();
    }
    void StartAds() {
        // The ads pointer is null until the kit has started, so tests call this before using it.
        StartKit();
        ads = TarvikGames::TarvikQuill::Ads();
    }
    int Tracked(const std::string& name, const std::string& adType) const {
        // An event without an ad_type counts as having an empty one.
        int count = 0;
        for (const AnalyticsEvent& event : tracked) {
            count += event.EventName == name && event.Parameters.value("ad_type", "") == adType ? 1 : 0;
        }
        return count;
    }
    const AnalyticsEvent* Last(const std::string& name) const {
        // Searches from the newest event back. The pointer refers into the tracked list, so it is
        // good only until another event is recorded; read it before running more frames.
        for (auto it = tracked.rbegin(); it != tracked.rend(); ++it) {
            if (it->EventName == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    sim::MediationSdk& sdk() { return sim::MediationSdk::Instance(); }
    Tarvik::Sdk::Ads::IAdverts* ads = nullptr;
    std::vector<AnalyticsEvent> tracked;
};

} // namespace mediation_test
