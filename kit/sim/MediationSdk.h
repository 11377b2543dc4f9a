#pragma once

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "kit/sim/MediationAdInfo.h"
#include "kit/sim/SdkCallback.h"
#include "kit/sim/SimMediationSdkConfig.h"
#include "kit/sim/SimWorker.h"

namespace sim {

/// The ad formats of the simulated SDK.
enum class AdFormat { Interstitial, Rewarded, Banner };
/// Where the simulated SDK puts a banner.
enum class BannerPosition { TopCenter, BottomCenter };

/// What the SDK reports once it has started.
struct SdkConfiguration {
    bool ConsentGiven = false;
    std::string UserId;
};

/// A reward as the SDK grants it.
struct SdkReward {
    std::string Label;
    int Amount = 0;
};

/// A banner's layout in density-independent units, y from the top of the screen.
struct BannerLayout {
    float x = 0, y = 0, width = 0, height = 0;
};

/// A banner as the SDK holds it.
struct BannerState {
    BannerPosition Position = BannerPosition::BottomCenter;
    engine::Color BackgroundColor{0, 0, 0, 0};
    std::string Placement;
    std::string CustomData;
    std::map<std::string, std::string> ExtraParameters;
    bool Visible = false;
    bool Loaded = false;
};

/// What a test makes one ad unit do.
struct UnitScript {
    /// Forces fill (true) or no fill (false) instead of the fill rate.
    std::optional<bool> Fill;
    /// The load never answers (only to show that the game goes on without ads).
    bool HangLoad = false;
    /// The show fails with a display-failed report.
    bool FailShow = false;
    /// The SDK's load call throws.
    bool ThrowOnLoad = false;
    /// The SDK's show call throws.
    bool ThrowOnShow = false;
};

/// The callbacks of one format. They come on the SDK's own thread.
struct FormatCallbacks {
    SdkCallback<const std::string&, const MediationAdInfo&> OnAdLoaded;
    SdkCallback<const std::string&, const MediationErrorInfo&> OnAdLoadFailed;
    SdkCallback<const std::string&, const MediationAdInfo&> OnAdDisplayed;
    SdkCallback<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnAdDisplayFailed;
    SdkCallback<const std::string&, const MediationAdInfo&> OnAdHidden;
    SdkCallback<const std::string&, const MediationAdInfo&> OnAdClicked;
    SdkCallback<const std::string&, const MediationAdInfo&> OnAdRevenuePaid;
    SdkCallback<const std::string&, const SdkReward&, const MediationAdInfo&> OnAdReceivedReward;
};

/// A simulated ad-mediation SDK: one process-wide state (started once, consent, user id, extra
/// parameters, ad units), loads and shows per ad unit with the configured fill rate and latency, answers
/// every request on its own thread, and lays banners out in density-independent units. Any thread.
class MediationSdk {
public:
    /// The SDK.
    static MediationSdk& Instance();
    /// Forgets every state, callback and script, and stops answering what is in flight (tests).
    static void Reset();
    /// Stops answering for good: answers not yet given are dropped (the program's end).
    void Stop();

    /// Takes the behaviour settings.
    void Configure(const SimMediationSdkConfig& config);
    /// Scripts one ad unit.
    void SetScript(const std::string& adUnitId, UnitScript script);

    void SetHasUserConsent(bool consent);
    bool HasUserConsent() const;
    void SetUserId(const std::string& userId);
    std::string UserId() const;
    /// Sets a global extra parameter.
    void SetExtraParameter(const std::string& key, const std::string& value);
    std::string ExtraParameter(const std::string& key) const;
    /// Starts the SDK for the ad units; only the first call's units count. OnSdkInitialized follows every
    /// call, once the SDK has started.
    void InitializeSdk(const std::vector<std::string>& adUnitIds);
    bool IsInitialized() const;
    /// How often InitializeSdk was called, and the ad units of the first call.
    int InitializeCalls() const;
    std::vector<std::string> InitializedAdUnits() const;
    /// Raised once the SDK has started.
    SdkCallback<const SdkConfiguration&> OnSdkInitialized;

    /// Loads an interstitial or rewarded ad of the unit: OnAdLoaded or OnAdLoadFailed follows.
    void LoadAd(AdFormat format, const std::string& adUnitId);
    /// True while a loaded ad of the unit waits to be shown.
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
    void SetAdExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                             const std::string& value);
    std::string AdExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key) const;
    /// Sets an object the next loads of the unit take into their auction (banners: before the banner is
    /// created).
    void SetLocalExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                std::any value);
    /// The local extra parameter the unit's last load went out with; empty when it had none.
    std::any LocalExtraParameterOfLastLoad(AdFormat format, const std::string& adUnitId,
                                           const std::string& key) const;
    /// Shows the loaded ad: OnAdDisplayed (then, when the viewer closes it, the reward and OnAdHidden) or
    /// OnAdDisplayFailed.
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement,
                const std::string& customData);
    /// The custom data the unit's last show carried.
    std::string LastShowCustomData(const std::string& adUnitId) const;
    /// The viewer clicks the ad on screen.
    void ClickAd(AdFormat format, const std::string& adUnitId);
    /// The viewer closes the ad on screen (rewarded: the reward first).
    void CloseAd(AdFormat format, const std::string& adUnitId);

    /// Creates the unit's banner, hidden, and starts its load.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    /// The banner's layout; zero without a banner.
    BannerLayout GetBannerLayout(const std::string& adUnitId) const;
    /// Pixels per density-independent unit.
    float ScreenDensity() const;
    /// The unit's banner, if any.
    std::optional<BannerState> Banner(const std::string& adUnitId) const;
    /// The viewer clicks the banner.
    void ClickBanner(const std::string& adUnitId);

    /// The callbacks of a format.
    FormatCallbacks& Callbacks(AdFormat format);
    /// Waits until every answer that is due has been given (tests).
    void WaitIdle();

private:
    MediationSdk();
    struct Unit {
        bool loading = false;
        bool ready = false;
        bool showing = false;
        std::string placement;
        std::string customData;
        std::map<std::string, std::string> extraParameters;
        std::map<std::string, std::any> localExtras;
        std::map<std::string, std::any> localExtrasOfLastLoad;
    };
    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    bool Fills(const std::string& adUnitId);
    MediationAdInfo InfoOf(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    void Load(AdFormat format, const std::string& adUnitId);

    mutable std::mutex mutex_;
    SimMediationSdkConfig config_;
    std::map<std::string, UnitScript> scripts_;
    bool consent_ = false;
    std::string userId_;
    std::map<std::string, std::string> extraParameters_;
    int initializeCalls_ = 0;
    bool initialized_ = false;
    std::vector<std::string> adUnits_;
    std::map<std::pair<AdFormat, std::string>, Unit> units_;
    std::map<std::string, BannerState> banners_;
    std::mt19937 random_{7};
    FormatCallbacks callbacks_[3];
    std::unique_ptr<SimWorker> worker_;
};

} // namespace sim
