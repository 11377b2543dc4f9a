#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The large banners over play. Stand-in until its screen is built: the full-cargo banner, shown by the
/// animator's bool "Active".
class LargeNotificationCanvas : public UICanvasElement {
public:
    /// Scene data: the banners' animator.
    engine::Ref<engine::Animator> anim;

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    /// Shows or hides the full-cargo banner.
    void SetFullStatus(bool status) {
        fullStatus = status;
        if (anim) {
            anim->SetBool("Active", status);
        }
    }
    /// Whether the full-cargo banner is shown.
    bool FullStatus() const { return fullStatus; }

    static void Declare(engine::Declaration<LargeNotificationCanvas>& d) {
        d.Inherit<UICanvasElement>();
        d.Field("anim", &LargeNotificationCanvas::anim);
    }

private:
    bool fullStatus = false;
};

} // namespace game
