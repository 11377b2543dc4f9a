#pragma once

#include "game/ui/UICanvasElement.h"

namespace game {

/// The thank-you screen after a level. Stand-in until its screen is built: it only switches its object.
class ThankYouCanvasController : public UICanvasElement {
public:
    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    /// Shows the screen when its (never written) key asks for it; the stand-in only counts the calls.
    void TryActivate() { ++tries; }
    /// Calls so far.
    int tries = 0;

    static void Declare(engine::Declaration<ThankYouCanvasController>& d) { d.Inherit<UICanvasElement>(); }
};

} // namespace game
