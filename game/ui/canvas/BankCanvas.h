#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardedADButton.h"
#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

/// The bank's screen: the idle income waiting in all buildings against the bank's capacity, paid out as
/// coins, or twice that after a rewarded video.
class BankCanvas : public TileCanvasElement {
public:
    /// Seconds between reads of the waiting income.
    static constexpr float kRecheckSeconds = 1.0f;

    /// Editor-set: "$waiting/capacity" and where the coins start.
    engine::Ref<engine::Text> totalValueInSafe;
    engine::Ref<engine::RectTransform> cashSpawnTransform;
    /// Editor-set: shown while the bank is full; covers shown while nothing is waiting.
    std::vector<engine::Ref<engine::GameObject>> fullObjects;
    std::vector<engine::Ref<engine::GameObject>> deactiveButtonParents;
    /// Editor-set: the double-by-video button, the fill, the collect button's animator (trigger "Press"),
    /// the tutorial hand.
    engine::Ref<RewardedADButton> adButton;
    engine::Ref<engine::Slider> fillSlider;
    engine::Ref<engine::Animator> collectButtonAnimator;
    engine::Ref<engine::GameObject> tutorialHandAnimator;

    /// The income waiting at the last read.
    float RewardValue() const { return rewardValue; }

    /// Opens with a fresh read and follows the bank's capacity.
    void Activate() override;
    /// Closes; the bank pays nothing more.
    void Deactivate() override;
    /// Shows or hides the tutorial hand.
    void SetTutorialStatus(bool status);
    /// Pays what is waiting.
    void OnCollectButtonPressed();
    /// Presses the video button when something is waiting.
    void OnRVButtonPressed();
    /// The video button's press animation has ended.
    void OnRVButtonPressedCompleted();
    /// The video's reward: pays twice what is waiting.
    void OnCollectMultiplierCompleted();

    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BankCanvas>& d);

private:
    void Refresh();
    /// Pays the amount waiting now, times the factor; false when nothing is waiting or the screen is shut.
    bool PayOut(float factor, const char* itemID);
    void DropCapacitySubscription();

    engine::EventHandle capacityHandle = 0;
    float lastShownValue = 0.0f;
    float rewardValue = 0.0f;
    float totalCapacity = 0.0f;
    float delayRecheck = kRecheckSeconds;
    bool isOpen = false;
};

} // namespace game
