#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/UIPowerupBase.h"

namespace game {

/// The magnet offer: pulls every loose chunk of the level into the nearest grinder. The first one of a
/// save is free and never runs out; later ones cost a video and leave after 30 s.
class MagnetPowerupButton : public UIPowerupBase {
public:
    /// Seconds an offer stays.
    static constexpr float kAliveSeconds = 30.0f;
    /// Stored 1 once the free magnet was used.
    static constexpr const char* kMagnetFreeKey = "MagnetFree";

    /// Editor-set: the hand hint of the free offer, and the video offer's buttons.
    engine::Ref<engine::GameObject> handTutorialObject;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> loadButton;
    engine::Ref<engine::GameObject> ticketButton;

    /// True while the offer is the save's free one.
    bool IsFree() const { return isFree; }

    float TotalAliveTimer() const override { return kAliveSeconds; }
    void OnAdCompleted() override;
    void OnButtonPressed() override;

    void Awake() override;

    static void Declare(engine::Declaration<MagnetPowerupButton>& d);

private:
    bool isFree = false;
};

} // namespace game
