#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The settings button: opens and closes the settings panel, and pauses the game while it is open.
class SettingsToggle : public engine::Behaviour {
public:
    /// Scene data: the panel's animator (bool "Active").
    engine::Ref<engine::Animator> anim;

    /// True while the panel is open.
    bool IsOpen() const { return isEnabled; }
    /// The button: flips the panel and the pause.
    void ToggleSettings();
    /// Buttons of the panel; this game opens nothing for them.
    void OpenTermsOfService() {}
    void OpenPrivacyPolicy() {}

    void OnDestroy() override;

    static void Declare(engine::Declaration<SettingsToggle>& d);

private:
    bool isEnabled = false;
};

} // namespace game
