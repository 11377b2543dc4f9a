#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptableBlueprint.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The announcement of a collected blueprint: its picture, name, income and stars. Its animation's end
/// closes it and leaves the day panel a new-blueprint badge.
class UnlockBlueprintCanvas : public UICanvasElement {
public:
    /// Scene data: the picture, the name and income labels, the stars in order.
    engine::Ref<engine::Image> bpDisplayImage;
    engine::Ref<engine::Text> displayNameText;
    engine::Ref<engine::Text> valuePerHourText;
    std::vector<engine::Ref<engine::GameObject>> allStars;

    /// Shows the blueprint.
    void Initialize(ScriptableBlueprint* blueprint);
    /// The animation has ended.
    void OnExitAnimationCompleted();

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<UnlockBlueprintCanvas>& d);
};

} // namespace game
