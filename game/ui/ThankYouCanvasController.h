#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// A one-time screen that pays gems for the construction play time found under its stored key, then
/// clears every build timer.
class ThankYouCanvasController : public UICanvasElement {
public:
    /// Editor-set: stored play time to gems.
    engine::AnimationCurve payoutCurve;
    /// Editor-set: where the gem burst starts.
    engine::Ref<engine::Transform> payoutTransform;
    /// Editor-set: the amount label.
    engine::Ref<engine::Text> displayText;

    /// Opens the screen when more than 10 of play time are stored.
    void TryActivate();
    /// Pays, closes and clears the key and the build timers.
    void OnPayoutButtonPressed();
    /// Gems the button pays.
    int NumGems() const { return numGems; }

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<ThankYouCanvasController>& d);

private:
    int numGems = 0;
};

} // namespace game
