#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptableIAPGroup.h"
#include "kit/quill/IAdverts.h"

namespace game {

/// The game's one gate to advertising: paces interstitials behind a five-second break countdown, pauses
/// the game while a full-screen ad is up, runs rewarded videos and reports their outcome, shows the
/// banner and keeps the no-ads flag. Every ad goes through the kit's advertising facade. Persistent.
class ADManager : public engine::Singleton<ADManager> {
public:
    /// Game seconds between two soft interstitial checks.
    static constexpr float kSoftCheckInterval = 0.5f;
    /// Game seconds of the break notice before an interstitial.
    static constexpr float kBreakCountdown = 5.0f;
    /// Seconds before the banner is first asked for.
    static constexpr float kBannerDelay = 1.0f;
    /// Seconds from a banner's show to its measurement (its layout settles first).
    static constexpr float kBannerMeasureDelay = 0.5f;
    /// The closed interstitial whose count opens the starter pack offer.
    static constexpr int kStarterPackInterstitial = 2;
    /// Real seconds after a rewarded video closed in which its reward still pays: networks may report
    /// the reward just after the close.
    static constexpr float kLateRewardGrace = 1.0f;

    /// An interstitial has closed.
    engine::Event<> InterstitialADClosed;
    /// The rewarded video's availability changed.
    engine::Event<bool> RewardedVideoStatusChanged;
    /// A rewarded video has ended, with (true) or without its reward; raised once no full-screen ad is up.
    engine::Event<bool> RewardedVideoCompleted;
    /// Scene data: the offers whose grant removes ads.
    engine::Ref<ScriptableIAPGroup> noAdsIAPs;

    /// Lowest level at which interstitials may show.
    int InterstitialUnlockLevel = 1;
    /// Seconds left before the next interstitial may show.
    float ADTimer = 0.0f;
    /// An interstitial is up (from the end of its countdown until it closes).
    bool InterstitialShowing() const { return interstitialShowing; }
    /// A rewarded video is up.
    bool RewardedShowing() const { return rewardedShowing; }
    /// The running rewarded video has reported its reward.
    bool EarnedReward() const { return earnedReward; }
    /// An interstitial or a rewarded video is up.
    bool FullScreenADShowing() const { return interstitialShowing || rewardedShowing; }

    /// Process starts before this one; 0 until the manager starts.
    static int SessionNumber() { return process.sessionNumber; }
    /// Seconds a rewarded offer's fill bar takes to fill.
    static double RVADFillBarDelayTimer() { return process.rvAdFillBarDelayTimer; }
    /// Global interstitial switch; nothing turns it off.
    static bool InterstitialsActive() { return process.interstitialsActive; }
    /// A banner is wanted; false until the remote values arrive.
    static bool BannersActive() { return process.bannersActive; }
    /// The debug panel's no-ads switch: no interstitial, and rewarded videos are granted at once.
    static bool DebugNoADS() { return process.debugNoAds; }
    static void SetDebugNoADS(bool on) { process.debugNoAds = on; }

    /// Asks for an interstitial at a natural break; a soft check is throttled to one per 0.5 game
    /// seconds. True when the break countdown started.
    bool OnInterstitialTrigger(bool isHardCheck);
    /// Starts the break countdown without the pacing rules; refused under no-ads or without a ready ad.
    bool ShowInterstitial(const std::string& placement);
    /// ShowInterstitial at the placement "DEBUG".
    void DebugForceInterstitial();
    /// While any owner is registered no interstitial passes the gate; an owner counts once.
    void AddISBlocker(const void* owner);
    void RemoveISBlocker(const void* owner);
    /// Owners registered as interstitial blockers.
    int ISBlockerCount() const { return static_cast<int>(allISBlockers.size()); }
    /// True when an interstitial is ready; isHighValue tells whether it is a high-value one.
    bool IsInterstitialAvailable(bool& isHighValue);
    /// True when a rewarded video is ready; isHighValue tells whether it is a high-value one.
    bool IsRewardedVideoAvailable(bool& isHighValue);
    /// Plays a rewarded video; subscribe to RewardedVideoCompleted first. True when a completion will
    /// follow (a video started, or the debug switch grants it); false when no video was ready.
    bool TryPlayRewardedVideo(const std::string& placement);
    /// True once a no-ads offer is owned.
    bool AreNoAdsUnlocked() const { return isNoAds; }
    /// Height in pixels of the shown banner while banners are active, else -1.
    float ReturnBannerHeight() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ADManager>& d);

    /// Back to the start of a process (tests).
    static void ResetProcessState() { process = ProcessState(); }

private:
    struct ProcessState {
        int sessionNumber = 0;
        double rvAdFillBarDelayTimer = 1.0;
        bool interstitialsActive = true;
        bool bannersActive = false;
        bool debugNoAds = false;
    };

    /// Runs the reaction on the main thread: now when already there, else in the next frame, and only
    /// while this manager lives.
    void OnMainThread(std::function<void(ADManager&)> reaction);
    /// Runs the reaction in the next frame while this manager lives.
    void Queue(std::function<void(ADManager&)> reaction);
    void Subscribe();
    void ApplyRemoteValues();
    void KitReady();
    void StartBanner();
    void CheckNoAds();
    void GrantNoAds(bool unlocked);
    void InterstitialClosed();
    void InterstitialShowFailed();
    void RewardEarned();
    void RewardedClosed();
    void RewardedShowFailed();
    void RewardedAvailabilityChanged(bool available);
    void StopVehicle();
    void QueueRelease();
    void QueueCompletion(bool rewarded);
    engine::Routine BreakCountdown(std::string placement);
    engine::Routine Release();
    engine::Routine Completion(bool rewarded);
    engine::Routine Banner();
    engine::Routine ShowBanner();

    static ProcessState process;

    bool interstitialShowing = false;
    bool rewardedShowing = false;
    bool earnedReward = false;
    // The closed video whose reward may still come, and whether it came.
    bool awaitingLateReward = false;
    bool lateReward = false;
    float aDTimerMax = 120.0f;
    float aDTimerResetOnRV = 200.0f;
    float lastISCheck = -1.0f;
    engine::RoutineHandle delayInterstitial;
    bool isNoAds = false;
    float bannerHeight = -1.0f;
    std::vector<const void*> allISBlockers;

    std::shared_ptr<engine::MainThreadQueue> queue;
    Tarvik::Sdk::Ads::IAdverts* ads = nullptr;
    std::vector<std::function<void()>> unsubscribe;
    engine::EventHandle remoteHandle = 0;
    engine::EventHandle bridgeHandle = 0;
    engine::EventHandle productsHandle = 0;
    bool bannerStarted = false;
    std::vector<std::pair<engine::Ref<ScriptableIAP>, engine::EventHandle>> offerHandles;
};

} // namespace game
