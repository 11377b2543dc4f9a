#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FullIAPPackPopup.h"

namespace game {

class ScriptableVehicle;
class UpgradeVehicleCanvas;

/// A roster vehicle on the garage's vehicle tab: its parts bar, its locked or unlocked look, and the
/// select and equip presses.
class VehicleUnlockButtonController : public engine::Behaviour {
public:
    /// A notch of the parts bar.
    engine::Ref<engine::Template> sliderIncrementPrefab;
    engine::Ref<engine::RectTransform> sliderNotchSpawnTransform;
    engine::Ref<engine::Image> fillSlider;
    engine::Ref<engine::Text> unlockText;
    engine::Ref<engine::Text> unlockedOnDayText;
    engine::Ref<engine::Image> barImage;
    std::shared_ptr<engine::Material> barImageUnlockedMaterial;
    engine::Ref<ScriptableVehicle> vehicle;
    engine::Ref<engine::GameObject> selectionOutline;
    engine::Ref<engine::GameObject> equippedParent;
    engine::Ref<engine::GameObject> equipParent;
    engine::Ref<engine::GameObject> unlockedParent;
    engine::Ref<engine::GameObject> lockedParent;
    /// Shown before the first part (or while the vehicle's offer is not granted).
    engine::Ref<engine::CanvasGroup> prePartGroup;
    engine::Ref<engine::CanvasGroup> postPartGroup;
    engine::Ref<engine::AudioSource> selectionWrapper;
    /// Trigger "Select".
    engine::Ref<engine::Animator> anim;
    /// The vehicle's silhouette.
    engine::Ref<engine::Image> backgroundLocked;
    engine::Ref<engine::Image> foregroundLocked;
    /// An offer shown on select, or none.
    engine::Ref<FullIAPPackPopup> iapPopup;

    /// True when the vehicle may be equipped.
    bool IsUnlocked() const { return isUnlocked; }
    /// The vehicle tab opened: equipped look, outline and locked look.
    void Initialize();
    /// Shows the offer when there is one and selects this vehicle.
    void OnSelectedButtonPressed();
    /// Equips the vehicle when it is unlocked and not equipped already.
    void OnEquippedButtonPressed();
    /// Shows or hides the outline.
    void SetSelectedStatus(bool selected);

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<VehicleUnlockButtonController>& d);

private:
    void ApplyPartCount(int count);
    void SetLockedStatus(bool locked);
    void SetEquippedLook(bool equipped);
    bool IsCurrent() const;
    UpgradeVehicleCanvas* Screen() const;

    bool isUnlocked = false;
    engine::Ref<ScriptableVehicle> subscribedVehicle;
    engine::EventHandle partsHandle = 0;
};

} // namespace game
