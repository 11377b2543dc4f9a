#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Toggle.h"

namespace game {

/// The development panel: level, scene, currency and advertising switches. It only shows in a
/// development build whose panel is marked for development.
class DebugMenu : public engine::Behaviour {
public:
    /// What the money and gem switches add.
    static constexpr float kInfiniteAmount = 1e11f;

    /// Scene data: the no-ads toggle and the panel's development switch.
    engine::Ref<engine::Toggle> noAdsToggle;
    bool isDevelopmentBuild = false;
    /// Scene data: the panel of switches that the "D" button opens and closes.
    engine::Ref<engine::GameObject> switchesPanel;

    /// While true the ad manager shows no interstitial and grants rewarded videos at once.
    static bool DebugNoADS();
    static void SetDebugNoADS(bool on);

    /// Buttons and the toggle of the panel.
    void SetScene(std::string scene);
    void Skip();
    void InfMoney();
    void InfGems();
    void NoMoney();
    void NoGems();
    void ClearLevel();
    void RateMe();
    void NoAds(bool on);
    /// Opens or closes the panel of switches.
    void ShowSwitches(bool open);

    void Awake() override;

    static void Declare(engine::Declaration<DebugMenu>& d);
};

} // namespace game
