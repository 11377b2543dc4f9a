#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ScriptablePaint.h"

namespace game {

class ConstructionTileLocation;

/// A paint on the building screen; choosing an owned one saves the selected tile again.
class SelectablePaintButton : public engine::Behaviour {
public:
    enum class PaintState { Locked = 0, Owned = 1, Selected = 2 };

    /// Editor-set: the paint; none is the default look.
    engine::Ref<ScriptablePaint> Paint;
    /// Editor-set: the select, selected and locked looks, and the tick.
    engine::Ref<engine::GameObject> selectButtonParent;
    engine::Ref<engine::GameObject> selectedButtonParent;
    engine::Ref<engine::GameObject> lockedButtonParent;
    engine::Ref<engine::GameObject> checkBoxCheck;
    /// Editor-set: picture and name; images greyed while locked.
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> displayText;
    std::vector<engine::Ref<engine::Image>> allDisplaySaturationImages;

    /// The button's state.
    PaintState State() const { return state; }

    /// Saves the selected tile again when the paint is owned.
    void OnButtonPressed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<SelectablePaintButton>& d);

private:
    void SetState(PaintState newState);

    engine::Ref<ConstructionTileLocation> currentLocation;
    engine::EventHandle selectionHandle = 0;
    PaintState state = PaintState::Owned;
};

} // namespace game
