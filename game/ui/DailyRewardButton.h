#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/ScriptablePowerup.h"
#include "game/control/ScriptableSkin.h"
#include "game/ui/DailyRewardPowerUpgradeController.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

/// One day of the seven-day reward chain: shows whether its day is still to come, claimable now or
/// claimed, and pays its reward when the player claims it on its day.
class DailyRewardButton : public engine::Behaviour {
public:
    /// What the day gives. A `Vehicle` day shows no picture and gives a vehicle part.
    enum class RewardType { Cash = 0, Powerup = 1, Double = 2, Skin = 3, Vehicle = 4 };

    /// Raised after the day was claimed.
    engine::Event<> OnClaimed;
    /// Scene data: the day's looks (still to come, claimable now, claimed).
    engine::Ref<engine::GameObject> futureButtonParent;
    engine::Ref<engine::GameObject> currentButtonParent;
    engine::Ref<engine::GameObject> unlockedButtonParent;
    /// Scene data: the day's index, 0 for day 1.
    int numberOn = 0;
    /// Scene data: the reward's kind.
    RewardType thisRewardType = RewardType::Cash;
    /// Scene data: the powerup pictures.
    engine::Ref<DailyRewardPowerUpgradeController> powerUpgradeController;
    engine::Ref<DailyRewardPowerUpgradeController> powerUpgradeDoubleController;
    /// Scene data: the reward pictures by kind.
    engine::Ref<engine::GameObject> skinDisplayParent;
    engine::Ref<engine::GameObject> powerUpDisplayParent;
    engine::Ref<engine::GameObject> powerUpDoubleDisplayParent;
    engine::Ref<engine::GameObject> cashDisplayParent;
    /// Scene data: the skin picture, the cash label and the day label.
    engine::Ref<engine::Image> skinDisplayImage;
    engine::Ref<engine::Text> cashDisplayValue;
    engine::Ref<engine::Text> dayDisplay;
    /// Scene data: the hand shown on the claimable day.
    engine::Ref<engine::GameObject> handObject;
    /// Scene data: bool "Clickable", trigger "Click".
    engine::Ref<engine::Animator> anim;
    /// Scene data: the claim sound.
    engine::Ref<AudioSourceWrapper> unlockWrapper;
    /// Scene data: share of the level's money value a cash day pays.
    float levelAmountMultiplierForCash = 1.0f;
    /// Scene data: gems a double day pays beside its powerup.
    int gemNumber = 1;
    /// Scene data: what the day gives by kind.
    engine::Ref<ScriptablePowerup> thisDoublePowerup;
    engine::Ref<ScriptablePowerup> thisPowerup;
    engine::Ref<ScriptableSkin> thisSkin;
    engine::Ref<ScriptableVehicle> thisVehicle;

    /// The claim: pays the day's reward when it is the claimable day.
    void OnButtonPressed();
    /// Shows the look for the chain's state.
    void RefreshState();
    /// Shows the day number and the reward's picture.
    void RefreshDisplayState();

    void Start() override;
    void OnEnable() override;

    static void Declare(engine::Declaration<DailyRewardButton>& d);

private:
    void Grant();
    /// The vehicle a `Vehicle` day gives a part of: its own while it takes one, else the first roster
    /// vehicle that does; null when none does.
    ScriptableVehicle* VehicleToGrant() const;
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
};

} // namespace game
