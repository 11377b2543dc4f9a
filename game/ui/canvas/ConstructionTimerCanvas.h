#pragma once

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/control/IndividualTimer.h"
#include "game/ui/UICanvasElement.h"

namespace game {

class BankTimerDisplay;
class ConstructionTimerDisplay;

/// The holder of the construction scene's world labels; spawns them on request.
class ConstructionTimerCanvas : public UICanvasElement {
public:
    /// Editor-set: the label templates.
    engine::Ref<engine::Template> timerDisplayObject;
    engine::Ref<engine::Template> bankDisplayObject;

    /// A build countdown over the point.
    ConstructionTimerDisplay* SpawnTimer(std::shared_ptr<IndividualTimer> timer,
                                         engine::Transform* trackingTransform);
    /// The bank's label over the point.
    BankTimerDisplay* SpawnBankDisplayObject(engine::Transform* targetTransform);
    /// A development aid: a registered timer of that many seconds with its label.
    ConstructionTimerDisplay* DebugSpawnTimer(int timerSeconds, engine::Transform* trackingTransform);

    void Activate() override { SwitchOn(); }
    void Deactivate() override { SwitchOff(); }

    static void Declare(engine::Declaration<ConstructionTimerCanvas>& d) {
        d.Inherit<UICanvasElement>();
        d.Field("timerDisplayObject", &ConstructionTimerCanvas::timerDisplayObject);
        d.Field("bankDisplayObject", &ConstructionTimerCanvas::bankDisplayObject);
    }
};

} // namespace game
