/*
 * Flips the settings panel and keeps a pause in the game manager while the panel is open. The
 * toggle passes itself as the owner of the pause, so the same object has to take it back, either
 * on the closing press or in OnDestroy.
 */
#include "game/ui/SettingsToggle.h"

#include "game/control/GameManager.h"
#include "game/ui/ScreenSupport.h"

namespace game {

void SettingsToggle::Declare(engine::Declaration<SettingsToggle>& d) {
    d.Field("anim", &SettingsToggle::anim);
    d.Operation("ToggleSettings", &SettingsToggle::ToggleSettings);
    d.Operation("OpenTermsOfService", &SettingsToggle::OpenTermsOfService);
    d.Operation("OpenPrivacyPolicy", &SettingsToggle::OpenPrivacyPolicy);
}

void SettingsToggle::ToggleSettings() {
    isEnabled = !isEnabled;
    // The flag and the animator change even without a game manager; only the pause is left out.
    ScreenSupport::SetBool(anim, "Active", isEnabled);
    if (GameManager* gameManager = GameManager::Instance()) {
        if (isEnabled) {
            gameManager->AddPause(this);
        } else {
            gameManager->RemovePause(this);
        }
    }
}

void SettingsToggle::OnDestroy() {
    // A panel that goes while open must not leave the game paused.
    if (isEnabled && GameManager::HasInstance()) {
        GameManager::Instance()->RemovePause(this);
    }
}

} // namespace game
