#pragma once

#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/ui/AnimatedCanvasElement.h"

namespace game {

class ConstructionTileGroupManager;

/// The screen of an unlocked zone tapped on the map: one button that flies the vehicle there.
class SimpleZoneEntranceCanvas : public AnimatedCanvasElement {
public:
    /// The zone shown, or none.
    engine::Ref<ConstructionTileGroupManager> tileGroupManager;

    /// Shows a zone.
    void Initialize(ConstructionTileGroupManager* zone);
    /// Starts the button's press animation.
    void OnButtonPressed();
    /// The press animation's end: flies to the zone and closes.
    void OnButtonPressCompleted();

    void Deactivate() override;

    static void Declare(engine::Declaration<SimpleZoneEntranceCanvas>& d);
};

} // namespace game
