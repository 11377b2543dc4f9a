/*
 * Decides when ads may appear and wraps each full-screen show in a pause of game and sound. Start
 * subscribes to the kit's ad events, then takes remote values, owned offers and the kit's
 * readiness, each at once or through a callback. Facade reports go through OnMainThread to a
 * reaction, which puts most of its effects on the main-thread queue. ADTimer, the two showing
 * flags and the two reward flags tie the paths together: Update runs the timer down, shows and
 * closes refill it, and Completion waits for the flags before it reports a rewarded result.
 */
#include "game/control/ADManager.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/DVR.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/GameManager.h"
#include "game/control/IAPManager.h"
#include "game/control/IGameScreens.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "kit/quill/Config.h"
#include "kit/quill/TarvikQuill.h"

namespace game {

namespace {

using Tarvik::Sdk::Ads::IAdInfo;
using Tarvik::Sdk::Ads::IAdReward;

constexpr const char* kGeneralPlacement = "General";
constexpr const char* kDebugPlacement = "DEBUG";
constexpr const char* kBannerPlacement = "default";

// Subscribes a reaction to a facade event and keeps how to take it back off.
template <typename... Args>
void Listen(engine::Event<Args...>& event, typename engine::Event<Args...>::Handler handler,
            std::vector<std::function<void()>>& unsubscribe) {
    const engine::EventHandle handle = event.Add(std::move(handler));
    // The event is held by reference, so the removal may only run while the facade that owns the
    // event still exists; OnDestroy checks this first.
    unsubscribe.push_back([&event, handle] { event.Remove(handle); });
}

// A high-value ad first; else whether a normal one is ready.
template <typename Format>
bool Ready(Format& format, bool& isHighValue) {
    isHighValue = format.IsHighValueAdAvailable();
    return isHighValue || format.IsAdAvailable();
}

} // namespace

ADManager::ProcessState ADManager::process;

namespace {
const bool aDManagerRegistered =
    engine::ProcessStateRegistry::Register("ADManager", &ADManager::ResetProcessState);
} // namespace

void ADManager::Declare(engine::Declaration<ADManager>& d) {
    d.Field("noAdsIAPs", &ADManager::noAdsIAPs);
    d.Operation("DebugForceInterstitial", &ADManager::DebugForceInterstitial);
}

void ADManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    queue = engine::MainThreadQueue::Current();
    isNoAds = engine::Prefs::GetInt(ControlKeys::NoAds, 0) == 1;
}

void ADManager::Start() {
    // A second manager is on its way out; only the registered one listens.
    if (Instance() != this) {
        return;
    }
    // Subscribing comes first because ApplyRemoteValues and KitReady, which may run at once below,
    // can start the banner, and Banner needs ads to be set.
    Subscribe();
    ADTimer = aDTimerMax;
    if (TarvikGames::Mirrox::Config::Initialized()) {
        ApplyRemoteValues();
    } else {
        engine::Ref<ADManager> self(this);
        remoteHandle = TarvikGames::Mirrox::Config::AddOnInitialized([self] {
            if (ADManager* manager = self.Get()) {
                manager->ApplyRemoteValues();
            }
        });
    }
    if (IAPManager* iap = IAPManager::Instance()) {
        if (iap->ProductsReceived()) {
            CheckNoAds();
        } else {
            productsHandle = iap->OnProductsReceived.Add(this, [this] { CheckNoAds(); });
        }
    }
    process.sessionNumber = engine::Prefs::GetInt(ControlKeys::SessionNumber, 0);
    engine::Prefs::SetInt(ControlKeys::SessionNumber, process.sessionNumber + 1);
    TarvikGames::ITarvikQuillInitialization& bridge = TarvikGames::TarvikQuill::Bridge();
    if (bridge.IsInitialized()) {
        KitReady();
    } else {
        bridgeHandle = bridge.Initialized().Add(this, [this] { KitReady(); });
    }
}

void ADManager::Subscribe() {
    ads = TarvikGames::TarvikQuill::Ads();
    if (ads == nullptr) {
        engine::Log::Error("ADManager: the kit has not started; no ads are shown");
        return;
    }
    // Closes and failures count only for the show this manager is waiting for: a stray second report
    // of one show must not release, count or complete twice.
    auto whileShowing = [this](bool ADManager::*showing, void (ADManager::*reaction)()) {
        return [this, showing, reaction](const IAdInfo&) {
            // The flag is tested when the reaction runs on the main thread, not when the report
            // arrives, so a report from another thread is judged against the current state.
            OnMainThread([showing, reaction](ADManager& m) {
                if (m.*showing) {
                    (m.*reaction)();
                }
            });
        };
    };
    auto& interstitial = ads->Interstitial().Events();
    Listen(interstitial.AdHidden(),
           whileShowing(&ADManager::interstitialShowing, &ADManager::InterstitialClosed), unsubscribe);
    Listen(interstitial.AdShowFailed(),
           whileShowing(&ADManager::interstitialShowing, &ADManager::InterstitialShowFailed), unsubscribe);
    auto& rewarded = ads->Rewarded().Events();
    Listen(rewarded.AdHidden(), whileShowing(&ADManager::rewardedShowing, &ADManager::RewardedClosed),
           unsubscribe);
    Listen(rewarded.AdShowFailed(), whileShowing(&ADManager::rewardedShowing, &ADManager::RewardedShowFailed),
           unsubscribe);
    // Not filtered by rewardedShowing, since a reward may arrive after the close; RewardEarned
    // sorts these cases itself.
    Listen(
        rewarded.AdRewardEarned(),
        [this](const IAdInfo&, const IAdReward&) { OnMainThread([](ADManager& m) { m.RewardEarned(); }); },
        unsubscribe);
    Listen(
        rewarded.AdAvailabilityChanged(),
        [this](const IAdInfo&, bool available) {
            OnMainThread([available](ADManager& m) { m.RewardedAvailabilityChanged(available); });
        },
        unsubscribe);
}

void ADManager::OnMainThread(std::function<void(ADManager&)> reaction) {
    // The facade raises its events on the main thread; a report from elsewhere is moved there, so the
    // manager's state is only ever touched on the main thread.
    if (queue != nullptr && !queue->IsMainThread()) {
        Queue(std::move(reaction));
        return;
    }
    reaction(*this);
}

void ADManager::Queue(std::function<void(ADManager&)> reaction) {
    if (queue == nullptr) {
        return;
    }
    // The posted call can outlive the manager; the Ref turns it into a no-op then.
    queue->Post([self = engine::Ref<ADManager>(this), reaction = std::move(reaction)] {
        if (ADManager* manager = self.Get()) {
            reaction(*manager);
        }
    });
}

void ADManager::OnDestroy() {
    // If the kit has been shut down or restarted, the events behind these removals belong to a
    // facade that is no longer current, so they are left alone.
    if (ads != nullptr && TarvikGames::TarvikQuill::Ads() == ads) {
        for (const std::function<void()>& remove : unsubscribe) {
            remove();
        }
    }
    unsubscribe.clear();
    TarvikGames::Mirrox::Config::RemoveOnInitialized(remoteHandle);
    for (auto& [offer, handle] : offerHandles) {
        if (ScriptableIAP* iap = offer.Get()) {
            iap->OnUnlockStatusChanged.Remove(handle);
        }
    }
    offerHandles.clear();
}

void ADManager::ApplyRemoteValues() {
    TarvikGames::Mirrox::Config::RemoveOnInitialized(remoteHandle);
    remoteHandle = 0;
    const float interval = static_cast<float>(DVR::IS_INTERVAL());
    // Shifts the running timer by the change in interval so that time already waited still counts:
    // with 100 of 120 seconds left and a new interval of 90, it becomes 100 + 90 - 120 = 70. This
    // must happen before aDTimerMax is overwritten below.
    ADTimer += interval - aDTimerMax;
    process.bannersActive = DVR::BANNER_PRESENCE() == 1;
    aDTimerMax = interval;
    aDTimerResetOnRV = static_cast<float>(DVR::RV_COOLDOWN());
    InterstitialUnlockLevel = DVR::FIRST_IS();
    process.rvAdFillBarDelayTimer = DVR::RV_LOADING();
    if (engine::Prefs::GetInt(ControlKeys::ShownIS, 0) == 0) {
        ADTimer = static_cast<float>(DVR::FIRST_IS_DELAY());
    }
    if (process.bannersActive && TarvikGames::TarvikQuill::Bridge().IsInitialized()) {
        StartBanner();
    }
}

void ADManager::KitReady() {
    TarvikGames::TarvikQuill::Bridge().Initialized().Remove(bridgeHandle);
    bridgeHandle = 0;
    if (process.bannersActive) {
        StartBanner();
    }
}

void ADManager::StartBanner() {
    // Both the remote values and the kit's start may find the other one done; the banner starts once.
    if (bannerStarted) {
        return;
    }
    bannerStarted = true;
    StartRoutine(Banner());
}

engine::Routine ADManager::Banner() {
    co_await engine::WaitForSeconds(kBannerDelay);
    // No-ads may have been granted or the facade replaced during the delay, so both are checked
    // after it.
    if (isNoAds || ads == nullptr || TarvikGames::TarvikQuill::Ads() != ads) {
        co_return;
    }
    // Listening starts before LoadAd so that a quick load report is not missed. Each further load
    // report starts ShowBanner again.
    Listen(
        ads->Banner().Events().AdLoaded(),
        [this](const IAdInfo&) { OnMainThread([](ADManager& m) { m.StartRoutine(m.ShowBanner()); }); },
        unsubscribe);
    ads->Banner().LoadAd(kBannerPlacement);
}

engine::Routine ADManager::ShowBanner() {
    if (isNoAds || TarvikGames::TarvikQuill::Ads() != ads) {
        co_return;
    }
    ads->Banner().ShowAd();
    co_await engine::WaitForSeconds(kBannerMeasureDelay);
    if (TarvikGames::TarvikQuill::Ads() == ads) {
        bannerHeight = static_cast<float>(ads->Banner().GetAdRect().height);
    }
}

float ADManager::ReturnBannerHeight() const {
    return process.bannersActive ? bannerHeight : -1.0f;
}

void ADManager::CheckNoAds() {
    if (IAPManager* iap = IAPManager::Instance()) {
        iap->OnProductsReceived.Remove(productsHandle);
    }
    bool owned = false;
    if (noAdsIAPs) {
        for (const engine::Ref<ScriptableIAP>& offer : noAdsIAPs->AllIAPs) {
            owned = owned || (offer && offer->GetUnlockStatus());
        }
    }
    // A stored flag is enough even if no offer reports ownership, so an earlier grant stays in
    // force. GrantNoAds then also takes the banner down.
    if (owned || isNoAds) {
        isNoAds = true;
        GrantNoAds(true);
        return;
    }
    if (noAdsIAPs) {
        for (const engine::Ref<ScriptableIAP>& offer : noAdsIAPs->AllIAPs) {
            if (offer) {
                offerHandles.emplace_back(
                    offer, offer->OnUnlockStatusChanged.Add(
                               this, [this](ScriptableIAP*, bool unlocked) { GrantNoAds(unlocked); }));
            }
        }
    }
}

void ADManager::GrantNoAds(bool unlocked) {
    if (!unlocked) {
        return;
    }
    isNoAds = true;
    if (ads != nullptr && TarvikGames::TarvikQuill::Ads() == ads) {
        ads->Banner().HideAd();
        ads->Banner().DestroyAd();
    }
    engine::Prefs::SetInt(ControlKeys::NoAds, 1);
    engine::Prefs::Save();
    for (auto& [offer, handle] : offerHandles) {
        if (ScriptableIAP* iap = offer.Get()) {
            iap->OnUnlockStatusChanged.Remove(handle);
        }
    }
    offerHandles.clear();
}

void ADManager::Update() {
    // Unscaled time is used, so the wait goes on while game time is slowed or stopped. During an
    // interstitial the timer is held at its maximum, so the interval counts from the end of the
    // ad. Once at or below zero it stays there until something refills it.
    if (ADTimer > 0.0f) {
        ADTimer = interstitialShowing ? aDTimerMax : ADTimer - engine::Time::UnscaledDeltaTime();
    }
}

bool ADManager::OnInterstitialTrigger(bool isHardCheck) {
    if (DebugNoADS() || GameManager::LevelOnCurrent() < InterstitialUnlockLevel) {
        return false;
    }
    const float now = engine::Time::ScaledTime();
    // After a check at 10.0 a soft one at 10.3 is refused and one at 10.5 passes. The initial -1
    // lets a check at time 0 through, as -1 + 0.5 is below 0.
    if (!isHardCheck && now < lastISCheck + kSoftCheckInterval) {
        return false;
    }
    // Hard checks and checks refused further down also move this time, so they hold back the soft
    // checks that follow; a refusal by level or debug switch does not.
    lastISCheck = now;
    bool isHighValue = false;
    if (ADTimer > 0.0f || !allISBlockers.empty() || !IsInterstitialAvailable(isHighValue) || isNoAds ||
        !InterstitialsActive()) {
        return false;
    }
    return ShowInterstitial(kGeneralPlacement);
}

bool ADManager::ShowInterstitial(const std::string& placement) {
    if (isNoAds) {
        return false;
    }
    engine::Log::Info("{AD INFO} - Try Play IS");
    bool isHighValue = false;
    if (!IsInterstitialAvailable(isHighValue)) {
        engine::Log::Info("{AD INFO} - AD Not Ready");
        return false;
    }
    delayInterstitial = StartRoutine(BreakCountdown(placement));
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->TriggerDelayAD();
    }
    return true;
}

void ADManager::DebugForceInterstitial() {
    ShowInterstitial(kDebugPlacement);
}

engine::Routine ADManager::BreakCountdown(std::string placement) {
    // Refilled at the start of the countdown rather than at the show, so a new
    // OnInterstitialTrigger in the meantime is held off by the timer.
    ADTimer = aDTimerMax;
    co_await engine::WaitForSeconds(kBreakCountdown);
    engine::Log::Info("{AD INFO} - AD Available");
    // From here on the flag lets close and failure reports through, so it has to be set before
    // ShowAd; a failure reported from within that call would be ignored otherwise.
    interstitialShowing = true;
    if (engine::Prefs::GetInt(ControlKeys::ShownIS, 0) == 0) {
        engine::Prefs::SetInt(ControlKeys::ShownIS, 1);
    }
    if (GameManager* game = GameManager::Instance()) {
        game->AddPause(this);
    }
    engine::AudioListener::SetPause(true);
    delayInterstitial = {};
    bool isHighValue = false;
    // The ad was ready when the countdown began but may have expired since. With none to show, no
    // close report will come, so the pause, the sound and the flag are undone here.
    if (IsInterstitialAvailable(isHighValue)) {
        ads->Interstitial().ShowAd(placement);
    } else {
        if (GameManager* game = GameManager::Instance()) {
            game->RemovePause(this);
        }
        engine::AudioListener::SetPause(false);
        interstitialShowing = false;
    }
    StopVehicle();
}

void ADManager::StopVehicle() {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->ChangeHeading(GetTransform().Forward(), 0.0f);
    }
}

void ADManager::AddISBlocker(const void* owner) {
    if (std::find(allISBlockers.begin(), allISBlockers.end(), owner) == allISBlockers.end()) {
        allISBlockers.push_back(owner);
    }
}

void ADManager::RemoveISBlocker(const void* owner) {
    std::erase(allISBlockers, owner);
}

bool ADManager::IsInterstitialAvailable(bool& isHighValue) {
    Tarvik::Sdk::Ads::IAdverts* facade = TarvikGames::TarvikQuill::Ads();
    // Without a facade the assignment both clears isHighValue and serves as the false result.
    return facade != nullptr ? Ready(facade->Interstitial(), isHighValue) : (isHighValue = false);
}

bool ADManager::IsRewardedVideoAvailable(bool& isHighValue) {
    Tarvik::Sdk::Ads::IAdverts* facade = TarvikGames::TarvikQuill::Ads();
    return facade != nullptr ? Ready(facade->Rewarded(), isHighValue) : (isHighValue = false);
}

bool ADManager::TryPlayRewardedVideo(const std::string& placement) {
    engine::Log::Info("{AD INFO} - Try Play Video");
    // The video before this one has had its chance to pay.
    awaitingLateReward = false;
    lateReward = false;
    if (DebugNoADS()) {
        // The granted video passes through the same earn and close steps as a real one, so its
        // completion arrives the same way. rewardedShowing must be set first or RewardEarned would
        // reject the reward.
        rewardedShowing = true;
        earnedReward = false;
        RewardEarned();
        RewardedClosed();
        return true;
    }
    bool isHighValue = false;
    if (!IsRewardedVideoAvailable(isHighValue)) {
        return false;
    }
    GameAnalyticsEventManager::ADEvent(engine::AdAction::Show, engine::AdType::RewardedVideo, placement);
    // Both flags are set before ShowAd, because a failure reported inside that call only counts
    // while rewardedShowing is true.
    rewardedShowing = true;
    earnedReward = false;
    engine::Log::Info("{AD INFO} - Play Video");
    engine::AudioListener::SetPause(true);
    if (GameManager* game = GameManager::Instance()) {
        game->AddPause(this);
    }
    StopVehicle();
    // A show that fails at once reports it before ShowAd returns; the failure path ends it.
    TarvikGames::TarvikQuill::Ads()->Rewarded().ShowAd(placement);
    return true;
}

void ADManager::InterstitialClosed() {
    QueueRelease();
    // The showing flag falls only when this queued reaction runs, so until then Update keeps a
    // running timer full and a waiting Completion stays back.
    Queue([](ADManager& m) {
        m.InterstitialADClosed.Invoke();
        m.ADTimer = m.aDTimerMax;
        engine::AudioListener::SetPause(false);
        m.interstitialShowing = false;
        GameManager* game = GameManager::Instance();
        if (game == nullptr || game->IsConstructionZone) {
            return;
        }
        const int shown = engine::Prefs::GetInt(ControlKeys::NumShownIS, 0) + 1;
        engine::Prefs::SetInt(ControlKeys::NumShownIS, shown);
        // Equality ties the offer to one count: the close that raises it from 1 to 2 opens the
        // popup, and later closes do not.
        if (shown == kStarterPackInterstitial) {
            if (IGameScreens* screens = IGameScreens::Current()) {
                screens->TryActivateSingleStarterPackPopup();
            } else {
                engine::Log::Error("Null reference on closing the IS AD!");
            }
        }
        m.StopVehicle();
    });
}

void ADManager::InterstitialShowFailed() {
    QueueRelease();
    Queue([](ADManager& m) {
        engine::AudioListener::SetPause(false);
        m.interstitialShowing = false;
    });
}

void ADManager::RewardEarned() {
    // Only the video on screen, or the one just closed, pays; and each pays once.
    bool& earned = rewardedShowing ? earnedReward : lateReward;
    // While a video is up, the reward goes to earnedReward; after its close, to lateReward, and
    // only as long as Completion still waits for it. A second report finds the chosen flag already
    // true and is dropped.
    if ((!rewardedShowing && !awaitingLateReward) || earned) {
        engine::Log::Warning("{AD INFO} - A reward without a video to pay was ignored");
        return;
    }
    engine::Log::Info("{AD INFO} - User Earned Reward");
    engine::Prefs::SetInt(ControlKeys::NumRV, engine::Prefs::GetInt(ControlKeys::NumRV, 0) + 1);
    earned = true;
}

void ADManager::RewardedClosed() {
    engine::Log::Info("{AD INFO} - Reward AD Closed");
    QueueRelease();
    Queue([](ADManager&) { engine::AudioListener::SetPause(false); });
    Queue([](ADManager& m) { m.RewardedVideoStatusChanged.Invoke(false); });
    // The grace period opens only if no reward came before the close. Both this line and
    // QueueCompletion read earnedReward, so they must run before it is cleared below.
    awaitingLateReward = !earnedReward;
    lateReward = false;
    QueueCompletion(earnedReward);
    // Cleared at once rather than through the queue, so a second close report is dropped and a
    // reward that follows is treated as late.
    rewardedShowing = false;
    earnedReward = false;
}

// awaitingLateReward is still false from TryPlayRewardedVideo, so the completion queued here skips
// the grace period.
void ADManager::RewardedShowFailed() {
    engine::Log::Info("{AD INFO} - Reward Failed Show");
    Queue([](ADManager& m) { m.RewardedVideoStatusChanged.Invoke(false); });
    QueueRelease();
    Queue([](ADManager&) { engine::AudioListener::SetPause(false); });
    // The button that waits for this video must hear that it ended without a reward.
    QueueCompletion(false);
    rewardedShowing = false;
    earnedReward = false;
}

void ADManager::RewardedAvailabilityChanged(bool available) {
    engine::Log::Info(std::string("RV Status ") + (available ? "True" : "False"));
    Queue([available](ADManager& m) { m.RewardedVideoStatusChanged.Invoke(available); });
}

void ADManager::QueueRelease() {
    Queue([](ADManager& m) { m.StartRoutine(m.Release()); });
}

void ADManager::QueueCompletion(bool rewarded) {
    Queue([rewarded](ADManager& m) { m.StartRoutine(m.Completion(rewarded)); });
}

engine::Routine ADManager::Release() {
    co_await engine::WaitForEndOfFrame();
    if (GameManager* game = GameManager::Instance()) {
        game->RemovePause(this);
    }
}

engine::Routine ADManager::Completion(bool rewarded) {
    if (!rewarded) {
        // Real time keeps the grace at one second even if game time is stopped.
        const float until = engine::Time::RealtimeSinceStartup() + kLateRewardGrace;
        // Ends on a late reward, on the time limit, or when a new TryPlayRewardedVideo clears
        // awaitingLateReward. If the wait starts at 50.0, a reward at 50.4 pays, while at 51.2 the
        // wait is over and the result is false.
        while (awaitingLateReward && !lateReward && engine::Time::RealtimeSinceStartup() < until) {
            co_await engine::WaitForNextFrame();
        }
        rewarded = awaitingLateReward && lateReward;
        awaitingLateReward = false;
        lateReward = false;
    }
    if (rewarded) {
        ADTimer = aDTimerResetOnRV;
        // No interstitial follows a paid-out rewarded video.
        if (delayInterstitial) {
            StopRoutine(delayInterstitial);
            delayInterstitial = {};
        }
    }
    // Another show may have begun during the grace period; listeners hear the result only once the
    // screen is free.
    while (FullScreenADShowing()) {
        co_await engine::WaitForNextFrame();
    }
    RewardedVideoCompleted.Invoke(rewarded);
}

} // namespace game
